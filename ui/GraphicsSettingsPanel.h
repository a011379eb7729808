#pragma once
// ON/OFF switches of how the battle is drawn: animation quality, frame rate, floating texts,
// screen shake, raid bars and flashes, hero projectiles, one-coin mode, the build guide and the
// stage transition. Each choice is stored at once.
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "ui/OptionSelector.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"

class GraphicsSettingsPanel : public PanelScript {
 public:
  std::vector<std::string> onOffLabels{"ON", "OFF"};
  platform::Handle<OptionSelectorButton> highQualityAnimation;
  platform::Handle<OptionSelectorButton> highQualityFramerate;
  platform::Handle<OptionSelectorButton> stageEnterBossText;
  platform::Handle<OptionSelectorButton> multiSpawnText;
  platform::Handle<OptionSelectorButton> splashText;
  platform::Handle<OptionSelectorButton> screenShake;
  platform::Handle<OptionSelectorButton> raidHealthbar;
  platform::Handle<OptionSelectorButton> raidPartFlash;
  platform::Handle<OptionSelectorButton> heroProjectiles;
  platform::Handle<OptionSelectorButton> oneCoinMode;
  platform::Handle<OptionSelectorButton> buildGuide;
  platform::Handle<OptionSelectorButton> stageTransition;

 protected:
  void Start() override;

 private:
  void SetUpRows();
};

namespace PanelFactory {
// "Prefabs/OptionsPanel/GraphicsSettingsPanelPrefab", titled "GRAPHICS_PANEL_TITLE".
GraphicsSettingsPanel* CreateGraphicsSettingsPanel();
}  // namespace PanelFactory
