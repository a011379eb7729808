/*
 * Opens the sword master's panel and adds a story button to the edit-profile panel it derives
 * from. CreatePlayerPanel asks for the template path registered at the end, whose builder attaches
 * the script and wires its handles; Init then fills in the texts. Awake connects the button and
 * OnDestroy drops that connection. A static initializer also gives the tutorial hooks a way to
 * open the panel.
 */
#include "profile/PlayerPanelScript.h"

#include <memory>
#include <utility>

#include "data/LocalizationModel.h"
#include "heroes/LoreBookScript.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "tutorials/TutorialScreenHooks.h"
#include "ui/PanelTemplates.h"
#include "ui/UiAudio.h"
#include "ui/ZVInputFieldScript.h"

void PlayerPanelScript::Awake() {
  SmallEditPlayerPanelScript::Awake();
  if (platform::Button* button = storyButton.Get()) {
    storyClick_ = button->onClick.Connect([this] { StoryButtonHandler(); });
  }
}

void PlayerPanelScript::OnDestroy() {
  // The click handler captures a raw this, so the connection must not outlive the panel.
  storyClick_.Disconnect();
  SmallEditPlayerPanelScript::OnDestroy();
}

void PlayerPanelScript::Init() {
  SetTitle("PLAYER");
  SetDescription("STORY_SNIPPET");
  SetYesButtonText("SAVE");
  if (ZVInputFieldScript* field = displayNameInputField.Get()) {
    field->Init("NAME", "", LocalizationModel::GetLocalizedString(kSwordMasterId), true);
  }
  // The story button's caption is set only in UpdateLanguage, so Init has to call it once for the
  // current language.
  UpdateLanguage(LocalizationModel::currentLanguage);
}

void PlayerPanelScript::UpdateLanguage(Language language) {
  SmallEditPlayerPanelScript::UpdateLanguage(language);
  RichTextLabel* caption = storyButtonText.Get();
  if (caption == nullptr) return;
  if (LocalizationModel* localization = LocalizationModel::instance) {
    localization->SetFontAndText(caption, language, "STORY");
  } else {
    // Without a localization instance the caption still gets its text, but its font is left alone.
    caption->SetText(LocalizationModel::GetLocalizedString("STORY", language));
  }
}

void PlayerPanelScript::StoryButtonHandler() {
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
  PanelFactory::CreateLoreBookPanel(kSwordMasterId);
}

namespace {

// The new game's intro asks for the name here; its action runs once, however the panel goes.
const bool kIntroNamePanel = [] {
  TutorialScreenHooks::Get().createPlayerPanel = [](TutorialScreenHooks::Action closed) {
    auto pending = std::make_shared<TutorialScreenHooks::Action>(std::move(closed));
    PanelFactory::CreatePlayerPanel([pending](PanelScript*) {
      // The callback is copied for both yes and close, and the copies share one pending action.
      // The first call swaps it for null before running it, so a save followed by a close, or a
      // call from inside the action, finds nothing left to run.
      if (TutorialScreenHooks::Action action = std::exchange(*pending, nullptr)) action();
    });
  };
  return true;
}();

}  // namespace

PlayerPanelScript* PanelFactory::CreatePlayerPanel(PanelCallback closeButtonDelegate) {
  Options options{.path = "Prefabs/PlayerPanel"};
  if (closeButtonDelegate) {
    // Copy first, then move: in the other order yes would receive a delegate already moved from.
    options.yes = closeButtonDelegate;
    options.close = std::move(closeButtonDelegate);
  }
  return Open<PlayerPanelScript>(std::move(options), [](PlayerPanelScript& panel) {
    panel.Init();
    PlaceEditPlayerPanel(panel);
  });
}

namespace {

platform::GameObject* BuildPlayerPanel(platform::GameObject* parent) {
  // Awake reads storyButton once to connect the click, so it is held back until the handles below
  // are set.
  platform::DeferAwakeScope defer;
  platform::GameObject* root = platform::GameObject::Create("PlayerPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<PlayerPanelScript>();
  EditPlayerPanelTemplate::Build(root, panel, 0.1f);
  platform::GameObject* story =
      PanelTemplates::AddButton(panel->panelGO.Get(), "StoryButton", {0, -0.95f, -0.1f},
                                {2.4f, 0.6f}, {0.3f, 0.45f, 0.7f, 1});
  panel->storyButton = story->GetComponent<platform::Button>();
  panel->storyButtonText = story->GetComponentInChildren<RichTextLabel>();
  return root;
}

const platform::TemplateRegistration kPlayerPanel("Prefabs/PlayerPanel", BuildPlayerPanel);

}  // namespace
