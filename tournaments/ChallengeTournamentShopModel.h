#pragma once
// The challenge run's shop as the server offers it: daily deals and chests for challenge coins,
// coin packs for diamonds and the store packs of the run. Fetched only in a challenge run and
// kept fresh while its daily deals last; a purchase or reroll takes its balance from the reply.
// Not saved: each play scene starts it empty. Main thread only.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/net/JsonFwd.h"
#include "shop/ShopProductInfo.h"

class ServerResponse;

class ChallengeTournamentShopModel : public Singleton<ChallengeTournamentShopModel> {
 public:
  using Section = ShopSectionInfo<ShopProductInfo>;
  using ReplyCallback = std::function<void(const ServerResponse&)>;
  using ChestAnimation = std::function<void(std::function<void()> grant)>;

  static constexpr const char* CHALLENGE_TOURNAMENT_SHOP_SECTION_DAILY = "section_daily_deals";
  static constexpr const char* CHALLENGE_TOURNAMENT_SHOP_SECTION_CHESTS = "section_chests";
  static constexpr const char* CHALLENGE_TOURNAMENT_SHOP_SECTION_CURRENCY = "section_currency";
  static constexpr const char* CHALLENGE_TOURNAMENT_SHOP_SECTION_IAP = "section_iap";

  platform::Event<> ShopUpdatedDelegate;
  // A reroll the coins do not cover: the screen offers the coin packs.
  platform::Event<> NotEnoughCurrencyDelegate;
  std::optional<Section> DailyDealsSectionInfo;
  std::optional<Section> ChestSectionInfo;
  std::optional<Section> CurrencySectionInfo;
  std::optional<Section> IapSectionInfo;
  DateTime LastSyncAttemptTime = DateTime::MinValue;
  bool ShopSynced = false;
  bool ShopLoaded = false;
  bool isRefreshing = false;

  int SecondsUntilRefreshable() const;
  void UpdateShop(ReplyCallback callback);
  void UpdateShop(const platform::Json& body);
  void Purchase(const std::string& sectionId, const std::string& productId, int cost,
                ChestAnimation chestAnimation = {}, ReplyCallback callback = {});
  void RerollDailyDeals();
  std::string GetDailyDealsTimerString() const;
  void RefreshCheck();
  // A product is sold out only where the server set a limit.
  static bool IsSoldOut(const ShopProductInfo& product);
  // The products of a section in the order the server listed them (its record keeps them sorted
  // by item and uuid); none for a missing section.
  std::vector<const ShopProductInfo*> ProductsInOrder(const std::optional<Section>& section) const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  // The coin balance of a reply, less the coins its rewards are about to credit.
  static void TakeBalance(const platform::Json& body);
  // Per section id, the keys of its products in the order of the reply that last gave it.
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> productOrder_;
};
