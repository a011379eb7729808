#pragma once
// The services panel of the options menu: player support (the help centre, the update history,
// the game state exported for support), deleting the account and the player's API link. Each
// entry of the template binds one operation below.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/core/Event.h"
#include "ui/CircleCountScript.h"
#include "ui/OptionsButtonListItem.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"

class ServicesPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/OptionsPanel/ServiceSettingsPanelPrefab";

  // Set by the template.
  std::vector<OptionsPanelItemInfo> optionsListInfo;
  std::vector<platform::Handle<OptionsButtonListItem>> optionsList;
  platform::Handle<platform::GameObject> apiButton;  // may be absent
  platform::SpriteCollection* optionsCollection = nullptr;
  // The entries that open panels of owners above the interface: shown only while the owner is
  // there to open them (ServicesPanelHooks). Either may be absent.
  platform::Handle<platform::GameObject> updateHistoryButton;
  platform::Handle<platform::GameObject> deleteAccountButton;
  // The support entry's count of unread support replies, shown above 0.
  platform::Handle<CircleCountScript> supportCircleCount;
  void SetUnreadSupportMessageCount(int count);

  void SupportButtonPressed();
  void OpenHelpshiftURL();
  void UpdateHistoryButtonPressed();
  void ExportButtonPressed();
  void DeleteAccountPressed();
  void APILinkPressed();

  // The confirmed steps; they need no panel, so they finish when the panel went meanwhile.
  static void SendAccountDeletion();
  static void SendAPILinkRequest();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Connection unread_;
};

namespace PanelFactory {
// "Prefabs/OptionsPanel/ServiceSettingsPanelPrefab", title "SERVICES_PANEL_TITLE".
ServicesPanel* CreateServiceSettingsPanel();
}  // namespace PanelFactory
