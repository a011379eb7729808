/*
 * Keeps one product map per (panel, event) key and brings it in line with each list that arrives.
 * Lists come from RefreshShopFromServer or are handed in as a dict; both ways go through
 * ParseServerResponse and then fire StoreRefreshed. Product records are shared pointers updated in
 * place, so a holder sees new counts without asking again.
 */
#include "shop/EventShopModel.h"

#include <set>

#include "foundation/LoadChain.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "platform/core/Log.h"
#include "server/ServerApiCall.h"
#include "server/ServerLoadState.h"
#include "server/ServerResponse.h"
#include "shop/ShopHooks.h"
#include "ui/ScreenBlocker.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("PlayerModel"), EventShopModel);

namespace {

constexpr const char* kLog = "EventShopModel";
using Json = platform::Json;

}  // namespace

EventShopModel::Key EventShopModel::GetHolidayEventKey() {
  return {"holiday_event", ShopHooks::Get().runningHolidayEventType()};
}

void EventShopModel::Awake() {
  // The first fetch waits for the loaded game and goes out only with a holiday event running and a
  // registered player; minigame shops are not fetched here.
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] {
    if (!ShopHooks::Get().runningHolidayEventType().empty() && ServerLoadState::Get().isPlayerRegistered()) {
      RefreshHolidayShopFromServer(false, nullptr);
    }
  }));
}

void EventShopModel::OnDestroy() { connections_.clear(); }

void EventShopModel::RefreshShopFromServer(const Key& key, bool useScreenBlocker, std::function<void()> callback) {
  // In challenge mode nothing is sent and the callback is not run, so a caller must not count on
  // it.
  if (ZVConst::IsInChallengeMode()) return;
  const int block = useScreenBlocker ? ScreenBlocker::Add(true, 0.5f) : -1;
  platform::Handle<EventShopModel> self(this);
  ServerApiCall("/shop/bundle_panel/list")
      .AccountIds()
      .Add("panel_type", key.first)
      .Add("event_type", key.second)
      .Send(
          [self, key, block, callback](const ServerResponse& reply) {
            // The blocker goes before the model is looked up, so it is lifted even when the model
            // is gone by the time the reply comes.
            if (block >= 0) ScreenBlocker::Remove(block);
            EventShopModel* model = self.Get();
            if (model == nullptr) return;
            // A failed reply leaves the stored list as it was, and the callback still runs.
            if (reply.IsSuccess && reply.GetData().is_object()) model->RefreshShopFromDict(key, reply.GetData());
            if (callback) callback();
          },
          this);
}

void EventShopModel::ParseServerResponse(const Key& key, const Json& dict) {
  // Creates the shop's entry on first use. With a, b stored and b, c in the reply, b is updated in
  // place, c is added and a is erased below; a dict without a product list empties the shop.
  Products& shop = productInfos_[key];
  std::set<std::string> named;
  if (dict.is_object() && dict.contains("products") && dict["products"].is_array()) {
    for (const Json& object : dict["products"]) {
      if (!object.is_object()) continue;
      auto record = std::make_shared<ShopProductInfo>(object);
      const std::string id = record->itemID();
      named.insert(id);
      auto stored = shop.find(id);
      if (stored != shop.end()) {
        // The record a panel holds stays the same one, brought up to date.
        stored->second->CopyFromDict(object);
      } else {
        shop[id] = record;
      }
    }
  }
  std::erase_if(shop, [&](const auto& entry) { return !named.count(entry.first); });
}

void EventShopModel::RefreshShopFromDict(const Key& key, const Json& dict) {
  ParseServerResponse(key, dict);
  // Fired after the map is updated, so listeners already read the new list.
  StoreRefreshed.Invoke(key);
}

void EventShopModel::RefreshShopFromDict(const Json& dict) {
  if (!dict.is_object() || !dict.contains("type") || !dict["type"].is_string()) return;
  const std::string type = dict["type"].get<std::string>();
  const size_t colon = type.find(':');
  // Exactly one colon is accepted: "minigame:x" gives the key (minigame, x), while "minigame" or
  // "a:b:c" is logged and dropped.
  if (type.empty() || colon == std::string::npos || type.find(':', colon + 1) != std::string::npos) {
    platform::LogWarning(kLog, "an event shop list that names no shop: " + type);
    return;
  }
  RefreshShopFromDict(Key{type.substr(0, colon), type.substr(colon + 1)}, dict);
}

// The map is a copy but its records are shared, so later refreshes show through them, while added
// or removed products do not.
EventShopModel::Products EventShopModel::GetProductInfoDict(const Key& key) const {
  auto it = productInfos_.find(key);
  return it == productInfos_.end() ? Products() : it->second;
}

std::shared_ptr<ShopProductInfo> EventShopModel::TryGetProduct(const std::string& itemId) const {
  // Shops are searched in key order; the first that lists the id wins.
  for (const auto& [key, shop] : productInfos_) {
    auto it = shop.find(itemId);
    if (it != shop.end()) return it->second;
  }
  return nullptr;
}

bool EventShopModel::IsProductInfoFreeAndAvailable(const ShopProductInfo& product) {
  // At the very moment of ExpireTime the product no longer counts.
  return product.costType == "free" && product.buyCount < product.maxBuyCount &&
         ZVTime::currentTimeUTC() < product.ExpireTime;
}

bool EventShopModel::IsFreeAvailable(const Key& key) const {
  auto it = productInfos_.find(key);
  if (it == productInfos_.end()) return false;
  for (const auto& [id, product] : it->second) {
    if (IsProductInfoFreeAndAvailable(*product)) return true;
  }
  return false;
}

bool EventShopModel::IsFreeAvailable() const {
  for (const auto& [key, shop] : productInfos_) {
    if (IsFreeAvailable(key)) return true;
  }
  return false;
}
