/*
 * Builds and runs the last confirmation before a raid is surrendered. Build creates the frame, the
 * tick box and its label in code and registers them under the prefab path that the factory
 * function opens. The yes button merely closes the dialog and returns to the raid, while the no
 * button is the one that surrenders. One flag, flipped by the tick box, drives the tick, the no
 * button and its sprite through UpdateState, and the no handler checks that flag again before it
 * calls the delegate.
 */
#include "raid/modes/master/ui/RaidRetireLastChancePanelScript.h"

#include <utility>

#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "ui/PanelFactory.h"
#include "ui/PanelTemplates.h"

namespace {

using platform::GameObject;
using platform::Handle;

// Fills the handles that the script's methods use later. The tick is a child of the check box, so
// it moves with it, and it is a separate object that can be hidden alone.
GameObject* Build(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("RaidRetireLastChancePanel", parent);
  if (!root) return nullptr;
  auto* panel = root->AddComponent<RaidRetireLastChancePanelScript>();
  PanelTemplates::Parts parts;
  parts.size = {5.0f, 4.6f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  GameObject* check = PanelTemplates::AddButton(box, "Checkbox", {-2.0f, -0.9f, -0.1f}, {0.45f, 0.45f},
                                                {0.9f, 0.9f, 0.9f, 1});
  panel->checkboxSelection = Handle<platform::Button>(check->GetComponent<platform::Button>());
  GameObject* mark = PanelTemplates::AddLabel(check, "Tick", {0, 0, -0.05f}, {0.4f, 0.4f}, 0.3f);
  if (auto* l = mark->GetComponent<RichTextLabel>()) l->SetText("X");
  panel->checkmark = Handle<GameObject>(mark);
  panel->checkboxDescription = Handle<RichTextLabel>(
      PanelTemplates::AddLabel(box, "CheckboxDescription", {0.3f, -0.9f, -0.1f}, {4.0f, 0.5f}, 0.15f)
          ->GetComponent<RichTextLabel>());
  // Keeps the no button's sprite for UpdateState to swap. If the frame has no such button or
  // sprite, the handle stays empty and UpdateState skips it.
  if (platform::Button* no = panel->noButton.Get()) {
    if (auto* sprite = no->gameObject()->GetComponent<platform::Sprite>())
      panel->noButtonSprite = Handle<platform::Sprite>(sprite);
  }
  return root;
}

// This path must match the one passed to Open below, or the dialog is not found.
const platform::TemplateRegistration kTemplate("Prefabs/RaidRetireLastChancePanel", Build);

}  // namespace

void RaidRetireLastChancePanelScript::Start() {
  PanelScript::Start();
  SetYesButtonText("RETURN_TO_RAID");
  SetNoButtonText("SURRENDER");
  if (platform::Button* b = checkboxSelection.Get())
    checkbox_ = b->onClick.Connect([this] { ToggleConfirmation(); });
  // Applied once at the start, so that the surrender button is already off before the first tick.
  UpdateState();
  UpdateLanguage(LocalizationModel::currentLanguage);
}

void RaidRetireLastChancePanelScript::OnDestroy() {
  // The connected lambda holds a bare this, so it must not outlive the script.
  checkbox_.Disconnect();
  PanelScript::OnDestroy();
}

void RaidRetireLastChancePanelScript::ToggleConfirmation() {
  isConfirmationSelected = !isConfirmationSelected;
  UpdateState();
}

// Derives all three visuals from the flag, so calling it repeatedly does no harm.
void RaidRetireLastChancePanelScript::UpdateState() {
  if (GameObject* mark = checkmark.Get()) mark->SetActive(isConfirmationSelected);
  if (platform::Button* no = noButton.Get()) no->interactable = isConfirmationSelected;
  if (platform::Sprite* sprite = noButtonSprite.Get())
    sprite->SetSprite(isConfirmationSelected ? "buttonRed" : "buttonDisable-9slice");
}

void RaidRetireLastChancePanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  if (RichTextLabel* label = checkboxDescription.Get())
    label->SetText(LocalizationModel::GetLocalizedString("CLAN_RAID_LAST_CHANCE_CHECKBOX_DESCRIPTION"));
}

void RaidRetireLastChancePanelScript::YesButtonHandler() {
  PlayClickSound();
  DestroyPanel();
}

void RaidRetireLastChancePanelScript::NoButtonHandler() {
  // Never a surrender while the box is unticked, whatever reaches the button, and only one:
  // a second press before the dialog is gone sends nothing more.
  if (!isConfirmationSelected || !surrenderDelegate) return;
  // The delegate is moved to a local because the panel that owns it is closed before the call. The
  // member is then cleared explicitly, since a moved-from std::function has no specified content
  // and the guard above tests it.
  std::function<void()> surrender = std::move(surrenderDelegate);
  surrenderDelegate = nullptr;
  PlayClickSound();
  DestroyPanel();
  if (surrender) surrender();
}

RaidRetireLastChancePanelScript* PanelFactory::CreateLastChanceRaidRetireConfirmationPanel(
    const std::string& title, const std::string& description, std::function<void()> surrender) {
  // The lambda refers to the parameter by reference, so it has to run before this function
  // returns.
  return Open<RaidRetireLastChancePanelScript>(
      {.path = "Prefabs/RaidRetireLastChancePanel", .title = title, .description = description},
      [&](RaidRetireLastChancePanelScript& panel) { panel.surrenderDelegate = std::move(surrender); });
}
