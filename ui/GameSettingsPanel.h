#pragma once
// The sound and music volumes and the switches of how the game plays itself: fairy videos,
// raid retry, the upgrades after a prestige, the welcome screen, the milestone HUD, automatic
// selling of common equipment and the automatic activations that bonuses unlock. Every choice
// is stored at once, except automatic selling: the server keeps that one, so the panel collects
// it and sends it when it closes.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "ui/OptionSelector.h"
#include "ui/OptionsController.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"

class GameSettingsPanel : public PanelScript {
 public:
  platform::Handle<OptionSliderButton> soundSliderbutton;
  platform::Handle<OptionSliderButton> musicSliderButton;
  platform::Handle<OptionSelectorButton> fairySelectorButton;
  platform::Handle<OptionSelectorButton> raidRetryButton;
  platform::Handle<OptionSelectorButton> upgradeAllHelpersButton;
  platform::Handle<OptionSelectorButton> upgradeAllSpellsButton;
  platform::Handle<OptionSelectorButton> welcomePanelButton;
  platform::Handle<OptionSelectorButton> milestoneHUD;
  platform::Handle<OptionSelectorButton> fullThrottleMulticastButton;
  platform::Handle<OptionSelectorButton> autoSellCommonEquipmentButton;
  platform::Handle<OptionSelectorButton> autoThunderVolleyQTEButton;
  platform::Handle<OptionSelectorButton> autoClanPlayerQTEButton;
  platform::Handle<OptionSelectorButton> autoHelperOrbQTEButton;
  platform::Handle<OptionSelectorButton> autoPetZipQTEButton;
  platform::Handle<OptionSelectorButton> autoPetGoldQTEButton;
  platform::Handle<OptionSelectorButton> autoTapTwilightFairyQTEButton;
  platform::Handle<OptionSelectorButton> autoActivateForbiddenContractQTEButton;
  platform::Handle<OptionSelectorButton> autoActivateRoyalContractQTEButton;
  platform::Handle<OptionSelectorButton> autoActivateGoldGunQTEButton;
  platform::Handle<OptionSelectorButton> autoActivateGoldenMissileButton;
  platform::Handle<OptionSelectorButton> autoTapFairyButton;
  platform::Handle<OptionSelectorButton> autoActivateFrenzyButton;
  platform::Handle<platform::GameObject> soundMuteIcon;
  platform::Handle<platform::GameObject> musicMuteIcon;
  std::vector<std::string> onOffLabels{"ON", "OFF"};
  // The server configuration chosen here, sent at close.
  OptionsController::ConfigMap configChanges;

  bool isPlayerCheap() const;
  // Sends the collected configuration first when it differs from the stored one.
  void PerformClose() override;

  bool isAwaitingServer() const { return awaitingServer_; }

 protected:
  void Start() override;

 private:
  void SetUpRows();
  void CloseNow();
  bool awaitingServer_ = false;
};

namespace PanelFactory {
// "Prefabs/OptionsPanel/GameSettingsPanelPrefab", titled "GAME_SETTINGS_PANEL_TITLE".
GameSettingsPanel* CreateGameSettingsPanel();
}  // namespace PanelFactory
