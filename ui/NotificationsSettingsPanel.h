#pragma once
// The switches of the local notifications: a master switch that sets every kind, and one switch
// per kind (some govern several notification types). A kind switched off turns the master off;
// switching one on leaves the master as it is. Each choice is stored at once.
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/ui/ScrollView.h"
#include "ui/OptionSelector.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"

class NotificationsSettingsPanel : public PanelScript {
 public:
  platform::Handle<platform::ScrollView> scrollCanvas;
  platform::Handle<OptionSelectorButton> allNotifications;
  platform::Handle<OptionSelectorButton> specialNotifications;
  platform::Handle<OptionSelectorButton> tournamentStart;
  platform::Handle<OptionSelectorButton> atStart;
  platform::Handle<OptionSelectorButton> silentMarch;
  platform::Handle<OptionSelectorButton> eventStart;
  platform::Handle<OptionSelectorButton> eggCollection;
  platform::Handle<OptionSelectorButton> raidAttacksAvailable;
  platform::Handle<OptionSelectorButton> adChestRefreshed;
  platform::Handle<OptionSelectorButton> raidAttacksIncomplete;
  platform::Handle<OptionSelectorButton> tournamentNotJoined;
  platform::Handle<OptionSelectorButton> atNotJoined;
  platform::Handle<OptionSelectorButton> soloRaidNotJoined;
  platform::Handle<OptionSelectorButton> heroGoldFarmed;
  platform::Handle<OptionSelectorButton> gorakTakeoverInfo;
  platform::Handle<OptionSelectorButton> clanInactivityWarning;
  platform::Handle<OptionSelectorButton> bearShopReset;
  std::vector<std::string> onOffLabels{"ON", "OFF"};

  void UpdateAllNotificationsSelector();
  void UpdateButtonsInfo();

 protected:
  void Start() override;

 private:
  void SetUpRows();
};

namespace PanelFactory {
// "Prefabs/OptionsPanel/NotificationsSettingsPrefab", titled "NOTIFICATION_OPTIONS"; `onClose`
// joins the panel's close callbacks.
NotificationsSettingsPanel* CreateNotificationsSettingsPanel(PanelCallback onClose = {});
}  // namespace PanelFactory
