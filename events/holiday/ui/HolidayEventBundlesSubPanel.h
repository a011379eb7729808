#pragma once
// The holiday event's bundle page: the bundles of the event's own shop in one block, their
// expiry checked every second, a dot while a free bundle waits and a text once none is left.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "shop/EventShopModel.h"
#include "ui/RichTextLabel.h"

class PortableShopSectionBundleImageScript;

class HolidayEventBundlesSubPanel : public platform::Component {
 public:
  platform::Handle<platform::GameObject> shopContent;
  platform::Handle<platform::GameObject> notificationPing;
  platform::Handle<platform::GameObject> emptyShopDisplay;
  platform::Handle<RichTextLabel> emptyShopText;
  // Made at run time; none until the shop has products.
  platform::Handle<PortableShopSectionBundleImageScript> shopSection;

  void RefreshText();
  // Only the holiday event's own shop counts.
  void OnStoreRefreshed(const EventShopModel::Key& key);
  void RefreshStoreUI();
  void RefreshNotificationPing();
  void CheckExpirations();
  void CheckAndRunEmptyStore();
  static HolidayEventBundlesSubPanel* Build(platform::GameObject* page);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};
