/*
 * Keeps the bundle page in step with the holiday event's shop. Build lays out the page, Start asks
 * the server for the shop, and a store refresh with the holiday key rebuilds the block of bundles
 * and sets the dot. A timer runs the block's expiry check every second. Both the rebuild and the
 * timer end in CheckAndRunEmptyStore, which alone switches between the bundles and the empty-shop
 * display, and shopSection is the state they share.
 */
#include "events/holiday/ui/HolidayEventBundlesSubPanel.h"

#include <memory>

#include "data/LocalizationModel.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "shop/IAPModel.h"
#include "platform/ui/Button.h"
#include "player/screens/ScreenKit.h"
#include "shop/ui/PortableShopSectionBundleImageScript.h"
#include "ui/RichTextLabel.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"

namespace {

using PanelKit::AddGroup;
using PanelKit::AddText;
using PanelKit::L;
using platform::GameObject;

}  // namespace

void HolidayEventBundlesSubPanel::Awake() {
  if (EventShopModel* shops = EventShopModel::instance()) {
    connections_.push_back(
        shops->StoreRefreshed.Connect([this](const EventShopModel::Key& key) { OnStoreRefreshed(key); }));
  }
  if (LocalizationModel::instance != nullptr) {
    connections_.push_back(
        LocalizationModel::instance->LanguageChangedDelegate.Connect([this](Language) { RefreshText(); }));
  }
  // A bundle bought here counts against its limit: the server's list says how far.
  if (IAPModel* iap = IAPModel::instance()) {
    // The handler captures nothing and looks the shop model up at the time of the purchase, so it
    // doesn't depend on this page or on a stored pointer. It returns at the first bundle with the
    // bought item, so one purchase asks for one refresh even if several bundles share that item.
    connections_.push_back(iap->iAPPurchasedDelegate.Connect([](IAPItem item) {
      EventShopModel* shops = EventShopModel::instance();
      if (!shops) return;
      for (const auto& [id, product] : shops->GetProductInfoDict(EventShopModel::GetHolidayEventKey())) {
        if (product && product->costIAPItem == item) {
          shops->RefreshHolidayShopFromServer(false, nullptr);
          return;
        }
      }
    }));
  }
}

void HolidayEventBundlesSubPanel::Start() {
  if (EventShopModel* shops = EventShopModel::instance()) shops->RefreshHolidayShopFromServer(true, nullptr);
  InvokeRepeating("CheckExpirations", 0, 1, [this] { CheckExpirations(); });
  RefreshText();
}

void HolidayEventBundlesSubPanel::OnDestroy() {
  // The store and language handlers and the timer hold a plain pointer to this component, so none
  // of them may run once it is gone.
  connections_.clear();
  CancelInvoke();
}

void HolidayEventBundlesSubPanel::RefreshText() {
  PanelKit::SetText(emptyShopText, L("EMPTY_SHOP_TEXT"));
}

void HolidayEventBundlesSubPanel::OnStoreRefreshed(const EventShopModel::Key& key) {
  if (key != EventShopModel::GetHolidayEventKey()) return;
  RefreshStoreUI();
  RefreshNotificationPing();
}

void HolidayEventBundlesSubPanel::RefreshStoreUI() {
  // The old block goes and the handle is emptied before the products are read. With no products
  // the handle then stays empty, which CheckAndRunEmptyStore takes as an empty shop.
  if (PortableShopSectionBundleImageScript* old = shopSection.Get()) GameObject::Destroy(old->gameObject());
  shopSection = {};
  EventShopModel* shops = EventShopModel::instance();
  std::vector<ShopProductInfo> products;
  if (shops) {
    for (const auto& [id, product] : shops->GetProductInfoDict(EventShopModel::GetHolidayEventKey())) {
      // Copies the record, so the list given to the block doesn't point into the model's own map;
      // null entries are skipped.
      if (product) products.push_back(*product);
    }
  }
  if (!products.empty() && shopContent.Get()) {
    if (PortableShopSectionBundleImageScript* section =
            PortableShopSectionBundleImageScript::Build(shopContent.Get())) {
      shopSection = section;
      section->Init(products);
    }
  }
  RefreshText();
  // At once, not at the next expiry check: the empty shop's text never stands beside bundles.
  CheckAndRunEmptyStore();
}

void HolidayEventBundlesSubPanel::RefreshNotificationPing() {
  EventShopModel* shops = EventShopModel::instance();
  PanelKit::Show(notificationPing, shops && shops->IsHolidayFreeAvailable());
}

void HolidayEventBundlesSubPanel::CheckExpirations() {
  PortableShopSectionBundleImageScript* section = shopSection.Get();
  // With no block there is nothing to expire, and the last RefreshStoreUI has already put up the
  // empty shop.
  if (!section) return;
  // Has to come before the empty-store test, which asks the block what it still shows: the last
  // bundle's expiry then brings up the text in the same tick.
  section->RunBundleExpirationCheck();
  CheckAndRunEmptyStore();
}

void HolidayEventBundlesSubPanel::CheckAndRunEmptyStore() {
  PortableShopSectionBundleImageScript* section = shopSection.Get();
  const bool showing = section && section->HasAnyBundlesShowing();
  PanelKit::Show(shopContent, showing);
  PanelKit::Show(emptyShopDisplay, !showing);
}

HolidayEventBundlesSubPanel* HolidayEventBundlesSubPanel::Build(GameObject* page) {
  if (!page) return nullptr;
  platform::DeferAwakeScope defer;
  auto* sub = page->AddComponent<HolidayEventBundlesSubPanel>();
  // In front of the panel's box, or the bundles' plates drew under it.
  sub->shopContent = AddGroup(page, "ShopContent", {0, 2.0f, -0.1f});
  GameObject* empty = AddGroup(page, "EmptyShop", {0, 0.5f, 0});
  // A child of the empty-shop group, so hiding that group hides the text too.
  sub->emptyShopText = AddText(empty, "Text", {0, 0, -0.1f}, {4.8f, 0.8f}, 0.18f);
  sub->emptyShopDisplay = empty;
  // On the corner of the page's tab, above the page.
  GameObject* ping = AddGroup(page, "NotificationPing", {1.92f, 3.98f, -0.15f});
  platform::Sprite* dot = ScreenKit::Box(ping, "HUDCollection", "NotificationIcon", {0.22f, 0.22f},
                                         platform::Color::White());
  dot->sortingOrder = PanelTemplates::kPanelSortingOrder;
  ping->SetActive(false);
  sub->notificationPing = ping;
  return sub;
}
