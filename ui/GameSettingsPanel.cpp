/*
 * Fills the rows of the game settings panel from the options store and writes the player's choices
 * back. The template builder at the end creates the objects and puts their handles into the panel;
 * Start then gives each available row its label, current value and callback, and hides rows the
 * player has not unlocked. Most callbacks store at once, but automatic selling is gathered in
 * configChanges. PerformClose compares that map with the store and, if something differs, sends it
 * and waits for the reply before closing. Callbacks reach the panel through a handle, since it may
 * be gone when they run.
 */
#include "ui/GameSettingsPanel.h"

#include <map>

#include "foundation/ZVConst.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/io/Templates.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "ui/GameSettingsHooks.h"
#include "ui/PanelModel.h"
#include "ui/SettingsRows.h"
#include "ui/SettingsTemplates.h"

namespace {

constexpr const char* kLog = "UI";
// Below this a volume counts as silent and shows its mute icon.
constexpr float kMuteBelow = 0.01f;

using Row = platform::Handle<OptionSelectorButton> GameSettingsPanel::*;
using O = OptionsController;

// The automatic activations: each needs a bonus, and several rows may share one.
struct BonusRow {
  // The member pointers let one table serve both BuildGameSettings, which creates the row objects,
  // and SetUpRows, which fills and shows them. A new automatic activation therefore needs a handle
  // in the panel, an option with its setter, and one entry here.
  Row row;
  const char* name;
  const char* labelId;
  bool OptionsController::*option;
  void (OptionsController::*setter)(bool);
  const char* bonus;
};

using P = GameSettingsPanel;
// The first three entries name the same bonus, so they appear and disappear together. The order
// here is also the order in which the builder adds these rows.
const BonusRow kBonusRows[] = {
    {&P::autoThunderVolleyQTEButton, "autoThunderVolleyQTEButton", "AUTO_THUNDER_VOLLEY",
     &O::autoThunderVolleyQTE, &O::SetAutoThunderVolleyQTE, "AutoActivateWarlordQTE"},
    {&P::autoClanPlayerQTEButton, "autoClanPlayerQTEButton", "AUTO_COORDINATED_ASSAULT",
     &O::autoClanPlayerQTE, &O::SetAutoClanPlayerQTE, "AutoActivateWarlordQTE"},
    {&P::autoHelperOrbQTEButton, "autoHelperOrbQTEButton", "AUTO_ANCESTRAL_AWAKENING",
     &O::autoHelperOrbQTE, &O::SetAutoHelperOrbQTE, "AutoActivateWarlordQTE"},
    {&P::autoPetZipQTEButton, "autoPetZipQTEButton", "AUTO_PET_ZIP", &O::autoPetFlashZipQTE,
     &O::SetAutoPetFlashZipQTE, "AutoActivatePetBossQTE"},
    {&P::autoPetGoldQTEButton, "autoPetGoldQTEButton", "AUTO_PET_Gold", &O::autoPetGoldQTE,
     &O::SetAutoPetGoldQTE, "AutoActivatePetGoldQTE"},
    {&P::autoTapTwilightFairyQTEButton, "autoTapTwilightFairyQTEButton",
     "AUTO_TAP_TWILIGHT_FAIRY", &O::autoTapTwilightFairyQTE, &O::SetAutoTapTwilightFairyQTE,
     "AutoActivateTwilightFairyQTE"},
    {&P::autoActivateForbiddenContractQTEButton, "autoActivateForbiddenContractQTEButton",
     "AUTO_ACTIVATE_FORBIDDEN_CONTRACT_QTE", &O::autoActivateForbiddenContractQTE,
     &O::SetAutoActivateForbiddenContractQTE, "AutoActivateForbiddenContractQTE"},
    {&P::autoActivateRoyalContractQTEButton, "autoActivateRoyalContractQTEButton",
     "AUTO_ACTIVATE_ROYAL_CONTRACT_QTE", &O::autoActivateRoyalContractQTE,
     &O::SetAutoActivateRoyalContractQTE, "AutoActivateRoyalContractQTE"},
    {&P::autoActivateGoldGunQTEButton, "autoActivateGoldGunQTEButton",
     "AUTO_ACTIVATE_GOLD_GUN_QTE", &O::autoActivateGoldGunQTE, &O::SetAutoActivateGoldGunQTE,
     "AutoActivateGoldGunQTE"},
    {&P::autoActivateGoldenMissileButton, "autoActivateGoldenMissileButton",
     "AUTO_ACTIVATE_GOLDEN_MISSILE", &O::autoActivateGoldenMissileSkill,
     &O::SetAutoActivateGoldenMissileSkill, "AutoActivateGoldenMissileSkill"},
};

// An empty handle is ignored, so a panel built without a mute icon still works.
void ShowObject(const platform::Handle<platform::GameObject>& object, bool shown) {
  if (platform::GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

// The hook answers true by default, so with no shop connected the fairy and welcome rows are
// locked.
bool GameSettingsPanel::isPlayerCheap() const {
  return GameSettingsHooks::Get().isPlayerCheap();
}

void GameSettingsPanel::Start() {
  PanelScript::Start();
  SetUpRows();
}

// Runs once from Start, after the template builder has set the handles. Without an options store
// it returns early and the rows stay as they were built. Visibility is decided here only, so an
// unlock gained while the panel is open does not show until the panel is created again.
void GameSettingsPanel::SetUpRows() {
  OptionsController* o = SettingsRows::StoreFor("the game settings");
  if (o == nullptr) return;
  GameSettingsHooks& game = GameSettingsHooks::Get();
  // Row callbacks capture this handle instead of a plain pointer and test it before they touch the
  // panel. The store is likewise looked up again on each call, not captured from here.
  platform::Handle<GameSettingsPanel> self(this);
  using SettingsRows::SetUpOnOff;
  using SettingsRows::Show;

  // The icon follows the slider while it moves, and the volume is stored in the same call. The
  // comparison is strict: 0.005 shows the mute icon, while exactly 0.01 does not.
  if (OptionSliderButton* sound = soundSliderbutton.Get()) {
    sound->Init("SOUND", o->optionVolume, [self](float value) {
      if (auto* panel = self.Get()) ShowObject(panel->soundMuteIcon, value < kMuteBelow);
      if (auto* options = OptionsController::instance()) options->SetSFXVolume(value);
    });
  }
  // The callback answers changes of the slider, so the icon's first state is set here from the
  // stored volume.
  ShowObject(soundMuteIcon, o->optionVolume < kMuteBelow);
  if (OptionSliderButton* music = musicSliderButton.Get()) {
    music->Init("MUSIC", o->optionMusic(), [self](float value) {
      if (auto* panel = self.Get()) ShowObject(panel->musicMuteIcon, value < kMuteBelow);
      if (auto* options = OptionsController::instance()) options->SetGameMusicVolume(value);
    });
  }
  ShowObject(musicMuteIcon, o->optionMusic() < kMuteBelow);

  const bool cheap = isPlayerCheap();
  if (OptionSelectorButton* fairy = fairySelectorButton.Get()) {
    // Position 0 is ON, matching the order of onOffLabels. Reordering the labels would turn the
    // meaning of every `position == 0` test around.
    fairy->Init("FAIRY_ADS", onOffLabels, SettingsRows::PositionOf(game.fairyVideoOn()),
                [self](int position) {
                  bool on = position == 0;
                  if (auto* panel = self.Get()) {
                    if (auto* row = panel->fairySelectorButton.Get()) {
                      row->ChangeIcon(on ? "optionsFairyEnabled" : "optionsFairyDisabled");
                    }
                  }
                  GameSettingsHooks::Get().setFairyVideoOn(on);
                });
    // Without VIP points the switch is the game's to set; the row shows the stored value.
    if (cheap) {
      // Locking comes after Init, and the icon is set to the enabled picture whatever the row's
      // value is.
      fairy->SetEnable(false);
      fairy->ChangeIcon("optionsFairyEnabled");
    }
  }
  SetUpOnOff(raidRetryButton.Get(), "RAID_RETRY_OPTION", o->raidRetryEnabled,
             [](O& s, bool on) { s.SetRaidRetry(on); });
  // Both conditions must hold: the server can switch the feature off for everybody, and challenge
  // mode has no such row.
  Show(raidRetryButton, ServerVarsModel::raidRetryEnabled && !ZVConst::IsInChallengeMode());
  // The store keeps this one as an "off" flag, so the value is negated when read: a stored false
  // shows as ON. The setter takes the plain "on" value, so the callback does not negate. The
  // spells and welcome rows work the same way.
  SetUpOnOff(upgradeAllHelpersButton.Get(), "PRESTIGE_UPGRADE_HELPERS", !o->upgradeAllHelpersOff,
             [](O& s, bool on) { s.SetUpgradeAllHelpers(on); });
  Show(upgradeAllHelpersButton, game.canUpgradeAllHelpers());
  SetUpOnOff(upgradeAllSpellsButton.Get(), "PRESTIGE_UPGRADE_Spells", !o->upgradeAllSpellsOff,
             [](O& s, bool on) { s.SetUpgradeAllSpells(on); });
  Show(upgradeAllSpellsButton, game.isAutoLevelSpellsAndZezadEvudizUnlocked());
  if (OptionSelectorButton* welcome = welcomePanelButton.Get()) {
    welcome->Init("WELCOME_SCREEN", onOffLabels, SettingsRows::PositionOf(!o->welcomeScreenOff),
                  [self](int position) {
                    bool on = position == 0;
                    if (auto* panel = self.Get()) {
                      if (auto* row = panel->welcomePanelButton.Get()) {
                        row->ChangeIcon(on ? "optionsWelcomeEnabled" : "optionsWelcomeDisabled");
                      }
                    }
                    if (auto* options = OptionsController::instance()) options->SetWelcomeScreen(on);
                  });
    if (cheap) {
      welcome->SetEnable(false);
      welcome->ChangeIcon("optionsWelcomeEnabled");
    }
  }
  SetUpOnOff(milestoneHUD.Get(), "MILESTONE_HUD", o->milestoneHudEnabled,
             [](O& s, bool on) { s.SetMilestoneHud(on); });
  // The row is given its label and callback only when unlocked, so a locked player cannot put an
  // entry into configChanges.
  if (game.isAutoLevelPassiveSkillUnlocked()) {
    if (OptionSelectorButton* sell = autoSellCommonEquipmentButton.Get()) {
      const PlayerConfigId id = PlayerConfigId::AutoSellCommonEquipment;
      sell->Init("AUTO_SELL_COMMON_EQUIPMENT", onOffLabels,
                 SettingsRows::PositionOf(o->GetConfigSettingEnabled(id)), [self, id](int position) {
                   // Nothing is stored yet. Switching twice overwrites the same key, so the map
                   // holds the last choice for PerformClose to compare.
                   if (auto* panel = self.Get()) panel->configChanges[id] = position == 0;
                 });
    }
    Show(autoSellCommonEquipmentButton, true);
  } else {
    Show(autoSellCommonEquipmentButton, false);
  }
  SetUpOnOff(fullThrottleMulticastButton.Get(), "FULL_THROTTLE_MULTICAST", o->fullThrottleMulticast,
             [](O& s, bool on) { s.SetFullThrottleMulticast(on); });
  Show(fullThrottleMulticastButton, true);
  for (const BonusRow& bonus : kBonusRows) {
    // The setter is copied into the callback, which outlives this loop and needs nothing else from
    // the table entry.
    auto setter = bonus.setter;
    SetUpOnOff((this->*bonus.row).Get(), bonus.labelId, o->*bonus.option,
               [setter](O& s, bool on) { (s.*setter)(on); });
  }
  // One bonus decides several rows; it is asked once.
  std::map<std::string, bool, std::less<>> held;
  // With the ten rows above, hasBonus is asked eight times, because three rows share the first
  // bonus and take the remembered answer. The transparent comparison lets find take the plain C
  // string without building a std::string.
  for (const BonusRow& bonus : kBonusRows) {
    auto found = held.find(bonus.bonus);
    if (found == held.end()) found = held.emplace(bonus.bonus, game.hasBonus(bonus.bonus)).first;
    Show(this->*bonus.row, found->second);
  }
  SetUpOnOff(autoTapFairyButton.Get(), "AUTO_TAP_FAIRY", o->autoTapFairy,
             [](O& s, bool on) { s.SetAutoTapFairyQTE(on); });
  Show(autoTapFairyButton, game.isAutoTapFairyUnlocked());
  SetUpOnOff(autoActivateFrenzyButton.Get(), "AUTO_ACTIVATE_FRENZY", o->autoActivateFrenzy,
             [](O& s, bool on) { s.SetAutoActivateFrenzy(on); });
  Show(autoActivateFrenzyButton, game.hasBonus("AutoActivateFrenzy"));
  // Comes last, because the rows hidden and shown above decide how much room the list needs.
  SettingsTemplates::Relayout(gameObject());
}

// Goes straight to the base class. Calling the override from the server's reply would compare and
// possibly send again.
void GameSettingsPanel::CloseNow() {
  PanelScript::PerformClose();
}

// A failed send keeps the panel open with the player's choice, so closing again retries; the
// player may also switch the row back, which closes at once.
void GameSettingsPanel::PerformClose() {
  if (awaitingServer_) return;  // the first close's reply decides
  OptionsController* o = OptionsController::instance();
  bool changed = false;
  if (o != nullptr) {
    // Only a real difference is worth a request. If the stored value is off and the player
    // switches on and then off again, the map holds off, nothing differs and the panel closes at
    // once.
    for (const auto& [id, enabled] : configChanges) {
      if (enabled != o->GetConfigSettingEnabled(id)) changed = true;
    }
  } else if (!configChanges.empty()) {
    // Without a store `changed` stays false, so the panel still closes and the choice is dropped
    // with this error.
    platform::LogError(kLog, "game settings: no options store to send the configuration with");
  }
  if (!changed) {
    CloseNow();
    return;
  }
  // Set before the request goes out, so that a reply arriving during the call can still clear it.
  awaitingServer_ = true;
  platform::Handle<GameSettingsPanel> self(this);
  // The rows can still be switched while the request is under way. The reply must store what the
  // server was sent, not what the map holds by then, so a copy travels with the callback.
  OptionsController::ConfigMap sent = configChanges;
  o->SaveConfigToServer(sent, [self, sent](const ServerResponse& response) {
    GameSettingsPanel* panel = self.Get();
    // Cleared on success and on failure alike; if it stayed set after a refusal, PerformClose
    // would return early for good.
    if (panel != nullptr) panel->awaitingServer_ = false;
    if (response.IsSuccess) {
      // The server took it: it holds even when the panel went meanwhile.
      if (OptionsController* options = OptionsController::instance()) {
        for (const auto& [id, enabled] : sent) options->SetConfigSettingEnabled(id, enabled);
      }
      if (panel != nullptr) panel->CloseNow();
      return;
    }
    platform::LogWarning(kLog, "game settings: the server refused the configuration (" +
                                   response.ErrorCode + "); the panel stays open");
    if (PanelModel* panels = PanelModel::instance()) {
      panels->CreateGenericErrorPanel(response.ErrorCode);
    }
  });
}

GameSettingsPanel* PanelFactory::CreateGameSettingsPanel() {
  return Open<GameSettingsPanel>({.path = "Prefabs/OptionsPanel/GameSettingsPanelPrefab",
                                  .title = "GAME_SETTINGS_PANEL_TITLE"});
}

namespace {

using platform::GameObject;

// Creates the panel's objects and fills its handles; the labels and values come later, in
// SetUpRows. A root that cannot be created gives null.
GameObject* BuildGameSettings(GameObject* parent) {
  // This scope lasts until the function returns, so it covers the time in which the panel
  // component exists with handles still empty.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("GameSettingsPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<GameSettingsPanel>();
  GameObject* content = SettingsTemplates::BuildFrame(root, panel).content;
  // One variable receives both icons. It must be copied into the panel before the second
  // AddSliderRow call overwrites it.
  GameObject* mute = nullptr;
  panel->soundSliderbutton = SettingsTemplates::AddSliderRow(content, "soundSliderbutton", &mute);
  panel->soundMuteIcon = mute;
  panel->musicSliderButton = SettingsTemplates::AddSliderRow(content, "musicSliderButton", &mute);
  panel->musicMuteIcon = mute;
  const std::pair<Row, const char*> rows[] = {
      {&P::fairySelectorButton, "fairySelectorButton"},
      {&P::raidRetryButton, "raidRetryButton"},
      {&P::upgradeAllHelpersButton, "upgradeAllHelpersButton"},
      {&P::upgradeAllSpellsButton, "upgradeAllSpellsButton"},
      {&P::welcomePanelButton, "welcomePanelButton"},
      {&P::milestoneHUD, "milestoneHUD"},
      {&P::fullThrottleMulticastButton, "fullThrottleMulticastButton"},
      {&P::autoSellCommonEquipmentButton, "autoSellCommonEquipmentButton"},
  };
  for (const auto& [field, name] : rows) {
    panel->*field = SettingsTemplates::AddSelectorRow(content, name, name);
  }
  // These rows follow the fixed ones and come from the same table that SetUpRows walks, so both
  // sides agree on which handles exist.
  for (const BonusRow& bonus : kBonusRows) {
    panel->*bonus.row = SettingsTemplates::AddSelectorRow(content, bonus.name, bonus.name);
  }
  panel->autoTapFairyButton =
      SettingsTemplates::AddSelectorRow(content, "autoTapFairyButton", "autoTapFairyButton");
  panel->autoActivateFrenzyButton = SettingsTemplates::AddSelectorRow(
      content, "autoActivateFrenzyButton", "autoActivateFrenzyButton");
  // The fairy and welcome rows show their own icons.
  panel->fairySelectorButton->ChangeIcon("optionsFairyEnabled");
  panel->welcomePanelButton->ChangeIcon("optionsWelcomeEnabled");
  return root;
}

// Registers the builder during static initialization under the path that CreateGameSettingsPanel
// opens. The two strings must stay equal.
const platform::TemplateRegistration kGameSettings("Prefabs/OptionsPanel/GameSettingsPanelPrefab",
                                                   BuildGameSettings);

}  // namespace
