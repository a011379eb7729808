/*
 * Builds the options menu and its shorter challenge variant, and routes each row's tap to the
 * panel that row opens. Registered templates turn an entry table into two parallel lists on the
 * panel, row data and row objects, which Init later joins by index. Taps run callbacks that reach
 * the panel through a handle and call one of its button methods, which go on to PanelFactory or a
 * hook. The HUD reaches both menus through slots filled during static initialisation.
 */
#include "ui/OptionsPanel.h"

#include <map>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/io/Templates.h"
#include "platform/ui/RectTransform.h"
#include "ui/GameSettingsPanel.h"
#include "ui/GraphicsSettingsPanel.h"
#include "ui/HudHooks.h"
#include "ui/LanguageSelectPanelScript.h"
#include "ui/LocalNotificationSwitches.h"
#include "ui/MediaPanel.h"
#include "ui/NotificationsSettingsPanel.h"
#include "ui/NumbersSettingsPanel.h"
#include "ui/OptionSelector.h"
#include "ui/OptionsMenuHooks.h"
#include "ui/PanelBuildInfo.h"
#include "ui/PanelTemplates.h"
#include "ui/ServicesPanel.h"
#include "ui/ServicesPanelHooks.h"
#include "ui/SettingsTemplates.h"
#include "ui/UiAudio.h"

namespace {
constexpr const char* kLog = "UI";
// Shared by both entry tables and the test in Init, so the row that is hidden on a computer is
// found by the same id it was built with.
constexpr const char* kNotificationEntry = "NOTIFICATION_OPTIONS";
}  // namespace

// Only logs, so a tap whose hook has no owner leaves the menu as it was. The text must not be
// null, since a std::string is built from it.
void OptionsMenuHooks::Missing(const char* what) {
  platform::LogWarning(kLog, std::string(what) + " is not available");
}

// ---- OptionsButtonListItem ----

// ---- OptionsPanel ----

void OptionsPanel::Start() {
  PanelScript::Start();
  Init();
}

// Binds each row object to the data at the same index, stopping at the shorter list. Visibility is
// settled first, then the layout is redone, and the text lines are filled last.
void OptionsPanel::Init() {
  const bool onComputer = ServicesPanelHooks::Get().isGooglePlayGamesPC();
  for (size_t i = 0; i < optionsListInfo.size() && i < optionsList.size(); ++i) {
    OptionsButtonListItem* row = optionsList[i].Get();
    if (row == nullptr) continue;
    const OptionsPanelItemInfo& entry = optionsListInfo[i];
    if (entry.optionsLabelId == kNotificationEntry && onComputer) {
      row->gameObject()->SetActive(false);
      continue;
    }
    // Set explicitly so that a row hidden by an earlier run comes back when the condition no
    // longer holds.
    row->gameObject()->SetActive(true);
    row->Init(entry);
  }
  if (platform::GameObject* button = supportCodeButton.Get()) button->SetActive(false);
  SettingsTemplates::Relayout(gameObject());
  UpdateLanguage(LocalizationModel::currentLanguage);
}

// Rebuilds the support code and version lines whole, as label, colon and coloured value. The
// language passed in picks the font; the string lookup isn't given it.
void OptionsPanel::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  auto line = [&](RichTextLabel* text, const char* id, const std::string& value) {
    if (text == nullptr) return;
    // Only the font needs the model instance. Without one the text is still written, in whatever
    // font the label already has.
    if (LocalizationModel::instance != nullptr) {
      LocalizationModel::instance->SetFont(text, language, false, true);
    }
    text->SetText(LocalizationModel::GetLocalizedString(id) + ": " +
                  ZVConst::COLOR_BLUE_OPTIONS_PANEL + value + "</color>");
  };
  line(supportCodeText.Get(), "SUPPORT_CODE", OptionsMenuHooks::Get().supportCode());
  line(versionText.Get(), "OPTIONS_PANEL_VERSION_PREFIX", PanelBuildInfo::Get().appVersion());
}

void OptionsPanel::AccountButtonPressed() {
  OptionsMenuHooks::Get().showAccountPanel(false);
}

void OptionsPanel::LanguageButtonPressed() {
  // The factory's result is checked because the selection can only be marked on a panel that was
  // really created.
  if (LanguageSelectPanelScript* panel = PanelFactory::CreateLanguageSelectPanel()) {
    panel->UpdateSelectedLanguageUI();
  }
}

void OptionsPanel::GameSettomgsButtonPressed() {
  PanelFactory::CreateGameSettingsPanel();
}

void OptionsPanel::GraphicsButtonPressed() {
  PanelFactory::CreateGraphicsSettingsPanel();
}

void OptionsPanel::NumbersButtonPressed() {
  PanelFactory::CreateNumbersSettingsPanel();
}

// Takes a snapshot of every switch before the panel opens and reports only net changes from the
// callback. A kind that was on and ends up off gives one event with false; one flipped twice gives
// none.
void OptionsPanel::NotificationsButtonPressed() {
  std::map<LocalNotificationType, bool> before;
  for (const auto& entry : GetEnumTable<LocalNotificationType>().entries) {
    if (entry.value == LocalNotificationType::None) continue;
    before[entry.value] = LocalNotificationSwitches::IsNotificationEnabled(entry.value);
  }
  // The map is captured by value because the local one ends with this method, while the callback
  // may run later.
  PanelFactory::CreateNotificationsSettingsPanel([before](PanelScript*) {
    for (const auto& entry : GetEnumTable<LocalNotificationType>().entries) {
      auto found = before.find(entry.value);
      // Kinds left out of the snapshot, such as None, have no earlier state to compare and are
      // passed over.
      if (found == before.end()) continue;
      bool now = LocalNotificationSwitches::IsNotificationEnabled(entry.value);
      if (now != found->second) {
        OptionsMenuHooks::Get().addLocalNotificationToggleEvent(entry.value, now);
      }
    }
  });
}

void OptionsPanel::ServicesButtonPressed() {
  PanelFactory::CreateServiceSettingsPanel();
}

void OptionsPanel::MediaButtonPressed() {
  PanelFactory::CreateMediaSettingsPanel();
}

// ---- factories ----

OptionsPanel* PanelFactory::CreateOptionsPanel() {
  // The path must match the string of the template registration below exactly, as that is what
  // ties this call to BuildMenu.
  return Open<OptionsPanel>({.path = "Prefabs/OptionsPanel/OptionsPanel", .title = "OPTIONS"});
}

OptionsPanel* PanelFactory::CreateATOptionsPanel() {
  return Open<OptionsPanel>(
      {.path = "Prefabs/OptionsPanel/OptionsPanelATVariant", .title = "OPTIONS"});
}

// ---- templates ----

namespace {

using platform::GameObject;
using Operation = void (OptionsPanel::*)();

// One menu row before it is built. The operation is a member pointer, so the tables can be
// constexpr and name no particular panel.
struct Entry {
  const char* labelId;
  const char* icon;
  Operation operation;
};

// The challenge menu leaves out the account and the services: their flows restart the game,
// which would leave the challenge.
constexpr Entry kMainEntries[] = {
    {"ACCOUNT", "optionsAccount", &OptionsPanel::AccountButtonPressed},
    {"LANGUAGE", "optionsLanguage", &OptionsPanel::LanguageButtonPressed},
    {"GAME_SETTINGS_PANEL_TITLE", "optionsGame", &OptionsPanel::GameSettomgsButtonPressed},
    {"GRAPHICS_PANEL_TITLE", "optionsGraphics", &OptionsPanel::GraphicsButtonPressed},
    {"NUMBERS_PANEL_TITLE", "optionsNumbers", &OptionsPanel::NumbersButtonPressed},
    {kNotificationEntry, "optionsNotifications", &OptionsPanel::NotificationsButtonPressed},
    {"SERVICES_PANEL_TITLE", "optionsServices", &OptionsPanel::ServicesButtonPressed},
    {"MEDIA_PANEL_TITLE", "optionsMedia", &OptionsPanel::MediaButtonPressed},
};
// Table order is row order, and indices differ between the menus: LANGUAGE is row 1 in the main
// one and row 0 here.
constexpr Entry kChallengeEntries[] = {
    {"LANGUAGE", "optionsLanguage", &OptionsPanel::LanguageButtonPressed},
    {"GAME_SETTINGS_PANEL_TITLE", "optionsGame", &OptionsPanel::GameSettomgsButtonPressed},
    {"GRAPHICS_PANEL_TITLE", "optionsGraphics", &OptionsPanel::GraphicsButtonPressed},
    {"NUMBERS_PANEL_TITLE", "optionsNumbers", &OptionsPanel::NumbersButtonPressed},
    {kNotificationEntry, "optionsNotifications", &OptionsPanel::NotificationsButtonPressed},
    {"MEDIA_PANEL_TITLE", "optionsMedia", &OptionsPanel::MediaButtonPressed},
};

// Builds a row without its icon frame, text or callback: BuildMenu sets the frame, and Init hands
// over the rest. Rect, sprite and hit area share one size, so the whole drawn button takes taps.
OptionsButtonListItem* AddEntryRow(GameObject* content, int index) {
  using SettingsTemplates::kRowWidth;
  constexpr float kHeight = 0.74f;
  GameObject* row = GameObject::Create("OptionsButton" + std::to_string(index), content);
  auto* rect = row->AddComponent<platform::RectTransform>();
  rect->sizeDelta = {kRowWidth, kHeight};
  auto* item = row->AddComponent<OptionsButtonListItem>();
  auto* sprite = row->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(SettingsTemplates::kUiCollection),
                    "buttonBlue");
  sprite->size = {kRowWidth, kHeight};
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  auto* button = row->AddComponent<platform::Button>();
  button->hitSize = {kRowWidth, kHeight};
  item->touchable = button;
  GameObject* icon = GameObject::Create("Icon", row);
  icon->transform()->SetLocalPosition({-kRowWidth / 2 + 0.45f, 0, -0.05f});
  auto* iconSprite = icon->AddComponent<platform::Sprite>();
  iconSprite->size = {0.52f, 0.52f};
  iconSprite->showName = false;
  iconSprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  item->icon = iconSprite;
  item->label = PanelTemplates::AddLabel(row, "Label", {0.3f, 0, -0.05f}, {3.6f, kHeight}, 0.28f)
                    ->GetComponent<RichTextLabel>();
  platform::Label* text = item->label->label();
  text->alignment = platform::TextAnchor::MiddleLeft;
  // Long translations shrink from 0.28 down to 0.16 to fit the fixed label box.
  text->enableAutoSizing = true;
  text->fontSizeMin = 0.16f;
  text->fontSizeMax = 0.28f;
  return item;
}

template <size_t N>
GameObject* BuildMenu(GameObject* parent, const char* name, const Entry (&entries)[N]) {
  // Lives until the function returns, so it spans all the wiring below, including the lists and
  // text fields that Init reads.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create(name, parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<OptionsPanel>();
  SettingsTemplates::Frame frame = SettingsTemplates::BuildFrame(root, panel, 3.45f, -3.0f);
  // The callbacks hold this handle instead of a raw pointer, so a call after the panel is gone
  // finds null and does nothing.
  platform::Handle<OptionsPanel> self(panel);
  for (size_t i = 0; i < N; ++i) {
    OptionsPanelItemInfo info;
    info.optionsLabelId = entries[i].labelId;
    Operation operation = entries[i].operation;
    info.onOptionSelected.push_back([self, operation] {
      if (OptionsPanel* menu = self.Get()) (menu->*operation)();
    });
    panel->optionsListInfo.push_back(std::move(info));
    OptionsButtonListItem* row = AddEntryRow(frame.content, static_cast<int>(i));
    row->icon->SetSprite(platform::SpriteCollection::Get(SettingsTemplates::kOptionsCollection),
                         entries[i].icon);
    // Data and row are appended in the same pass, which keeps their indices equal as Init
    // requires.
    panel->optionsList.emplace_back(row);
  }
  // The support code line sits beside its button, so it shows while the button stays hidden.
  GameObject* box = frame.box;
  GameObject* button = GameObject::Create("SupportCodeButton", box);
  button->transform()->SetLocalPosition({0, -3.5f, -0.1f});
  button->AddComponent<platform::Button>()->hitSize = {4.6f, 0.45f};
  panel->supportCodeButton = button;
  panel->supportCodeText =
      PanelTemplates::AddLabel(box, "SupportCodeText", {0, -3.5f, -0.1f}, {4.6f, 0.45f}, 0.24f)
          ->GetComponent<RichTextLabel>();
  // Placed one line height under the support code: -3.5 - 0.45 = -3.95, so the two boxes touch
  // without overlapping.
  panel->versionText =
      PanelTemplates::AddLabel(box, "VersionText", {0, -3.95f, -0.1f}, {4.6f, 0.45f}, 0.24f)
          ->GetComponent<RichTextLabel>();
  return root;
}

const platform::TemplateRegistration kMenu("Prefabs/OptionsPanel/OptionsPanel",
                                           [](GameObject* parent) {
                                             return BuildMenu(parent, "OptionsPanel", kMainEntries);
                                           });
const platform::TemplateRegistration kChallengeMenu(
    "Prefabs/OptionsPanel/OptionsPanelATVariant", [](GameObject* parent) {
      return BuildMenu(parent, "OptionsPanelATVariant", kChallengeEntries);
    });

// The HUD's options button opens the menu for the whole process.
const bool kHudFilled = [] {
  // Runs once, during static initialisation; the constant exists to trigger it. The slots hold
  // lambdas that create a panel only when called and drop the returned pointer.
  HudHooks& hud = HudHooks::Get();
  hud.createOptionsPanel = [] { PanelFactory::CreateOptionsPanel(); };
  hud.createATOptionsPanel = [] { PanelFactory::CreateATOptionsPanel(); };
  return true;
}();

}  // namespace
