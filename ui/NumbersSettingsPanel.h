#pragma once
// ON/OFF switches of how numbers show: scientific notation (which saves and restarts the game,
// so every number is formatted anew), level rounding, the Gorak counter animation and one
// switch per kind of floating damage or gold text. Each choice is stored at once.
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/ui/ScrollView.h"
#include "ui/OptionSelector.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"

class NumbersSettingsPanel : public PanelScript {
 public:
  platform::Handle<platform::ScrollView> scrollCanvas;
  std::vector<std::string> onOffLabels{"ON", "OFF"};
  platform::Handle<OptionSelectorButton> scientificNotation;
  platform::Handle<OptionSelectorButton> roundingLevels;
  platform::Handle<OptionSelectorButton> gorakCounterAnimation;
  platform::Handle<OptionSelectorButton> coinText;
  platform::Handle<OptionSelectorButton> x10GoldText;
  platform::Handle<OptionSelectorButton> jackpotGoldStatus;
  platform::Handle<OptionSelectorButton> zezadEvudizDamageText;
  platform::Handle<OptionSelectorButton> clanShipDamageText;
  platform::Handle<OptionSelectorButton> petDamageText;
  platform::Handle<OptionSelectorButton> shadowCloneDamageText;
  platform::Handle<OptionSelectorButton> heavenlyStrikeDamageText;
  platform::Handle<OptionSelectorButton> daggerDamageText;
  platform::Handle<OptionSelectorButton> goldGunDamageText;
  platform::Handle<OptionSelectorButton> specialAttackDamageText;
  platform::Handle<OptionSelectorButton> raidTapDamageText;
  platform::Handle<OptionSelectorButton> raidCardDamageText;
  platform::Handle<OptionSelectorButton> showAfflictionStacksText;

 protected:
  void Start() override;

 private:
  void SetUpRows();
};

namespace PanelFactory {
// "Prefabs/OptionsPanel/NumbersSettingsPanelPrefab", titled "NUMBERS_PANEL_TITLE".
NumbersSettingsPanel* CreateNumbersSettingsPanel();
}  // namespace PanelFactory
