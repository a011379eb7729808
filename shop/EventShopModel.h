#pragma once
// The small bundle shops of the holiday event and of each minigame, keyed by (panel type, event
// type): their products as the server lists them, fetched on request and from the lists that
// purchase replies carry, and whether a shop has a free product waiting. Nothing is saved: the
// lists are fetched again after each start. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"
#include "shop/ShopProductInfo.h"

class EventShopModel final : public Singleton<EventShopModel> {
 public:
  using Key = std::pair<std::string, std::string>;
  using Products = std::map<std::string, std::shared_ptr<ShopProductInfo>>;

  platform::Event<const Key&> StoreRefreshed;

  const std::map<Key, Products>& productInfos() const { return productInfos_; }

  static Key GetHolidayEventKey();
  static Key GetMinigameKey(const std::string& minigameType) { return {"minigame", minigameType}; }

  void RefreshShopFromServer(const Key& key, bool useScreenBlocker, std::function<void()> callback);
  void RefreshHolidayShopFromServer(bool useScreenBlocker, std::function<void()> callback) {
    RefreshShopFromServer(GetHolidayEventKey(), useScreenBlocker, std::move(callback));
  }
  void RefreshMinigameShopFromServer(const std::string& minigameType, bool useScreenBlocker,
                                     std::function<void()> callback) {
    RefreshShopFromServer(GetMinigameKey(minigameType), useScreenBlocker, std::move(callback));
  }
  void RefreshShopFromDict(const Key& key, const platform::Json& dict);
  // A list that names its shop in "type" ("panel:event").
  void RefreshShopFromDict(const platform::Json& dict);
  void ParseServerResponse(const Key& key, const platform::Json& dict);

  Products GetProductInfoDict(const Key& key) const;
  std::shared_ptr<ShopProductInfo> TryGetProduct(const std::string& itemId) const;
  static bool IsProductInfoFreeAndAvailable(const ShopProductInfo& product);
  bool IsFreeAvailable(const Key& key) const;
  bool IsHolidayFreeAvailable() const { return IsFreeAvailable(GetHolidayEventKey()); }
  bool IsMinigameFreeAvailable(const std::string& minigameType) const {
    return IsFreeAvailable(GetMinigameKey(minigameType));
  }
  bool IsFreeAvailable() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  std::map<Key, Products> productInfos_;
  std::vector<platform::Connection> connections_;
};
