/*
 * Builds the language panel in code and answers its taps. BuildLanguagePanel is registered under
 * the panel's template path, which CreateLanguageSelectPanel opens; it fills the panel's handles
 * first, and Awake then connects the clicks to them. A pick goes to LocalizationModel and closes
 * the panel, while the switch flips a flag that lives in the model and is only mirrored by the
 * tick. Awake does not mark the current language, so the opener has to call
 * UpdateSelectedLanguageUI.
 */
#include "ui/LanguageSelectPanelScript.h"

#include <array>
#include <string_view>
#include <vector>

#include "data/LocalizationModel.h"
#include "data/LocalizedText.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "ui/PanelTemplates.h"
#include "ui/SettingsTemplates.h"
#include "ui/UiAudio.h"

LanguageSelectPanelScript* PanelFactory::CreateLanguageSelectPanel() {
  return Open<LanguageSelectPanelScript>(
      {.path = LanguageSelectPanelScript::kTemplatePath, .title = "LANGUAGE"});
}

void LanguageSelectPanelScript::Awake() {
  PanelScript::Awake();
  for (const auto& handle : buttons) {
    LanguageButtonUIItem* button = handle.Get();
    if (button == nullptr) continue;
    const Language language = button->language;
    // The handler captures this, so its connection is kept in languageClicks_ and dropped in
    // OnDestroy.
    languageClicks_.push_back(button->onClick.Connect([this, language] {
      UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
      SetLanguage(language);
    }));
  }
  if (platform::Button* button = forceKeyDisplayButton.Get()) {
    forceKeyClick_ = button->onClick.Connect([this] {
      UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
      OnForceKeyDisplayClick();
    });
  }
  // The template leaves the tick active; this brings it in line with the flag before the first
  // tap.
  ShowForceKeyDisplayCheckMark();
}

void LanguageSelectPanelScript::OnDestroy() {
  PanelScript::OnDestroy();
  languageClicks_.clear();
  forceKeyClick_.Disconnect();
}

// Picking the current language again still applies and stores it: the tables are rebuilt.
void LanguageSelectPanelScript::SetLanguage(Language language) {
  LocalizationModel::SetLanguage(language);
  DestroyPanel();
}

// Only darkens a button and never restores one, so it counts on a single current language during
// the panel's life; a pick closes the panel. When the current language has no button, the loop
// ends without touching anything.
void LanguageSelectPanelScript::UpdateSelectedLanguageUI() {
  for (const auto& handle : buttons) {
    LanguageButtonUIItem* button = handle.Get();
    if (button == nullptr || button->language != LocalizationModel::currentLanguage) continue;
    if (platform::Sprite* background = button->background.Get()) {
      background->SetColor(kSelectedColor);
    }
    if (platform::GameObject* tick = checkmark.Get()) {
      // Only the height is taken over. Tick and buttons share the parent "Languages", so their
      // local positions can be compared directly.
      platform::Vector3 at = tick->transform()->localPosition();
      tick->transform()->SetLocalPosition({at.x, button->transform()->localPosition().y, at.z});
    }
    return;
  }
}

void LanguageSelectPanelScript::OnForceKeyDisplayClick() {
  LocalizationModel::ToggleForceKeyDisplay();
  ShowForceKeyDisplayCheckMark();
}

void LanguageSelectPanelScript::ShowForceKeyDisplayCheckMark() {
  if (platform::GameObject* mark = forceKeyDisplayCheckMark.Get()) {
    mark->SetActive(LocalizationModel::ForceKeyDisplay);
  }
}

namespace {

using platform::GameObject;
using platform::Vector3;

constexpr const char* kUiCollection = "UICollection";
// With buttons 0.38 high this leaves a gap of 0.06 between rows, so their hit areas do not
// overlap.
constexpr float kRowStep = 0.44f;

// Each language under its own name, so a player who cannot read the current one finds theirs.
constexpr std::array<std::string_view, LanguageNames::kCount> kOwnNames = {
    "English", "繁體中文", "简体中文", "日本語",  "한국어",  "Dansk",   "Nederlands", "Français",
    "Deutsch", "Italiano", "Norsk",    "Русский", "Español", "Svenska", "Türkçe",     "Português"};

// Reuses a sprite already on the object, and returns it so that the caller can set the size.
platform::Sprite* UiSprite(GameObject* object, const char* frame) {
  auto* sprite = object->GetComponent<platform::Sprite>();
  if (sprite == nullptr) sprite = object->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(kUiCollection), frame);
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return sprite;
}

// The offered languages in a column in the order of the priority list, the tick left of them, and the
// string-id switch below.
GameObject* BuildLanguagePanel(GameObject* parent) {
  // Holds back Awake until the builder returns. Run at AddComponent, it would find no buttons and
  // no switch to connect.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("LanguageSelectPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<LanguageSelectPanelScript>();
  // Laid out in the settings panels' units, so shown at their scale beside them.
  // Only the languages with texts of their own are offered; the box is as tall as their rows.
  const std::vector<Language> order = LocalizationModel::OfferedPriorityList();
  // There is one step fewer than rows, and the subtraction is unsigned, so at least one language
  // must be offered. For two languages rows is 0.44, height 2.84 and top 0.42: the buttons lie at
  // 0.42 and -0.02, and the switch at 0.42 - 0.44 - 0.85 = -0.87.
  const float rows = kRowStep * static_cast<float>(order.size() - 1);
  const float height = 2.4f + rows;
  // Keeps the first row 1.0 below the upper edge, however many rows there are.
  const float top = height / 2 - 1.0f;
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = {5.0f, height};
  parts.yesButton = false;
  parts.description = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  panel->languageTitleText = panel->title;
  GameObject* box = panel->panelGO.Get();

  GameObject* list = GameObject::Create("Languages", box);
  list->transform()->SetLocalPosition({0, 0, -0.1f});
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Language language = order[i];
    const std::string_view name = LanguageNames::Name(language);
    GameObject* object = GameObject::Create(std::string(name), list);
    object->transform()->SetLocalPosition({0.3f, top - kRowStep * static_cast<float>(i), 0});
    platform::Sprite* background = UiSprite(object, "buttonBlue");
    background->size = {3.4f, 0.38f};
    auto* button = object->AddComponent<LanguageButtonUIItem>();
    button->hitSize = background->size;
    button->language = language;
    button->background = background;
    auto* caption = PanelTemplates::AddLabel(object, "Text", {0, 0, -0.1f}, {3.2f, 0.38f}, 0.22f)
                        ->GetComponent<RichTextLabel>();
    // Indexed by the enumeration's value, so kOwnNames must stay in the order of Language,
    // whatever the order of the rows.
    caption->SetText(std::string(kOwnNames[static_cast<std::size_t>(language)]));
    panel->buttons.emplace_back(button);
  }
  GameObject* tick = GameObject::Create("Checkmark", list);
  // Starts beside the first row; later only its height changes.
  tick->transform()->SetLocalPosition({-1.75f, top, -0.1f});
  UiSprite(tick, "checkMark")->size = {0.34f, 0.34f};
  panel->checkmark = tick;

  const float switchY = top - rows - 0.85f;
  GameObject* forceKey = GameObject::Create("ForceKeyDisplay", box);
  forceKey->transform()->SetLocalPosition({-1.5f, switchY, -0.1f});
  platform::Sprite* box2 = UiSprite(forceKey, "checkBox");
  box2->size = {0.4f, 0.4f};
  auto* forceButton = forceKey->AddComponent<platform::Button>();
  // Slightly larger than the drawn box of 0.4, so a near miss still hits.
  forceButton->hitSize = {0.5f, 0.5f};
  panel->forceKeyDisplayButton = forceButton;
  GameObject* mark = GameObject::Create("CheckMark", forceKey);
  mark->transform()->SetLocalPosition({0, 0, -0.05f});
  UiSprite(mark, "checkMark")->size = {0.34f, 0.34f};
  panel->forceKeyDisplayCheckMark = mark;
  GameObject* caption = PanelTemplates::AddLabel(box, "ForceKeyDisplayText", {0.45f, switchY, -0.1f},
                                                 {3.3f, 0.4f}, 0.22f);
  if (platform::Label* drawn = caption->GetComponent<RichTextLabel>()->label()) {
    drawn->alignment = platform::TextAnchor::MiddleLeft;
  }
  // Unlike the language names, which are fixed texts, this caption is given by its string id.
  caption->AddComponent<LocalizedText>()->stringID = "SHOW_STRING_IDS";
  return root;
}

const platform::TemplateRegistration kLanguagePanel(LanguageSelectPanelScript::kTemplatePath,
                                                    BuildLanguagePanel);

}  // namespace
