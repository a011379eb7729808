#pragma once
// The media panel of the options menu: the game's community pages and the rating prompt. Each
// entry of the template binds one operation below.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/ScrollView.h"
#include "ui/OptionsButtonListItem.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"

class MediaPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/OptionsPanel/MediaSettingsPanelPrefab";

  // Set by the template.
  std::vector<OptionsPanelItemInfo> optionsListInfo;
  std::vector<platform::Handle<OptionsButtonListItem>> optionsList;
  // Its widgets take touches through whichever camera shows them, the HUD's included, so the
  // list needs no camera of its own.
  platform::Handle<platform::ScrollView> scrollCanvas;
  // The rating entry: shown only while telemetry is there to open the prompt (may be absent).
  platform::Handle<platform::GameObject> rateGameButton;

  void OnFacebookButtonPressed();
  void OnTwitterPressed();
  void OnInstagramPressed();
  void OnRedditButtonPressed();
  void OnDiscordButtonPressed();
  void OnWebsiteButtonPressed();
  void OnRateGameButtonPressed();

 protected:
  void Start() override;
};

namespace PanelFactory {
// "Prefabs/OptionsPanel/MediaSettingsPanelPrefab", title "MEDIA_PANEL_TITLE".
MediaPanel* CreateMediaSettingsPanel();
}  // namespace PanelFactory
