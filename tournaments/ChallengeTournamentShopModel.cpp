/*
 * Keeps the shop of a challenge run: its daily deals, chests, currency and purchase sections,
 * fetched when the scene starts and again when the daily deals run out. Fetches, purchases and
 * rerolls all end in UpdateShop(body), which parses the sections, takes the coin balance and tells
 * the listeners. A purchase sets the balance before its rewards are granted and updates the shop
 * after them; the balance is counted without those rewards, so the order matters. Server callbacks
 * hold a handle to the model, as it may be gone when the reply comes.
 */
#include "tournaments/ChallengeTournamentShopModel.h"

#include "data/LocalizationModel.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/Log.h"
#include "platform/net/Json.h"
#include "player/model/PlayerModel.h"
#include "rewards/RewardModel.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/ChallengeAPI.h"
#include "shop/ShopModel.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/TournamentHooks.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

// Start reads the challenge model's mode and a reply hands its purchase section to ShopModel, so
// both come first.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ChallengeTournamentModel", "ShopModel"),
                        ChallengeTournamentShopModel);

namespace {

constexpr const char* kLog = "tournaments";
constexpr const char* kCheck = "RefreshCheck";

void Alert(const std::string& title, const std::string& text) {
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel(title, text);
}

// Shared by purchases and rerolls. On a 406 the client's state does not match the server's, so the
// player is synced and no alert is shown.
void Refused(const ServerResponse& r) {
  platform::LogError(kLog, r.ErrorMessage);
  if (r.ErrorCode == "406") {
    TournamentHooks::Get().syncPlayerExplicit();
  } else {
    Alert("ERROR", "ERROR_GENERIC");
  }
}

}  // namespace

// A maximum of 0 or less means no limit. With a maximum of 3, the product is sold out at the third
// purchase.
bool ChallengeTournamentShopModel::IsSoldOut(const ShopProductInfo& product) {
  return product.maxBuyCount > 0 && product.buyCount >= product.maxBuyCount;
}

// Lists the products in the order the server sent them, which the section's own container does not
// keep; productOrder_ has the keys noted while parsing. The pointers go into the section passed
// in, so they must not be used after it is replaced or destroyed.
std::vector<const ShopProductInfo*> ChallengeTournamentShopModel::ProductsInOrder(
    const std::optional<Section>& section) const {
  std::vector<const ShopProductInfo*> out;
  if (!section) return out;
  auto order = productOrder_.find(section->SectionId);
  if (order != productOrder_.end()) {
    for (const auto& key : order->second) {
      auto found = section->ShopProductInfos.find(key);
      if (found != section->ShopProductInfos.end()) out.push_back(&found->second);
    }
  }
  // A section given some other way than a reply keeps its own order.
  if (out.size() != section->ShopProductInfos.size()) {
    // The recorded keys do not match the section one to one, for instance 2 keys found for 3
    // products, or one key recorded twice. Starting over in the section's own order shows every
    // product exactly once.
    out.clear();
    for (const auto& [key, product] : section->ShopProductInfos) out.push_back(&product);
  }
  return out;
}

void ChallengeTournamentShopModel::Awake() {
  LastSyncAttemptTime = ZVTime::currentTimeUTC();
}

void ChallengeTournamentShopModel::Start() {
  // The empty callback is spelled out to pick the overload that fetches. Outside a run the call
  // returns at once.
  UpdateShop(ReplyCallback());
  if (ChallengeTournamentModel::IsInChallengeMode) {
    InvokeRepeating(kCheck, 0, 1, [this] { RefreshCheck(); });
  }
}

// Zero or less means that a fetch may go out. The elapsed time is cut to whole seconds: with a
// minimum of 60 and 12.9 seconds gone, 48 remain.
int ChallengeTournamentShopModel::SecondsUntilRefreshable() const {
  const double since = (ZVTime::currentTimeUTC() - LastSyncAttemptTime).TotalSeconds();
  return ServerVarsModel::challengeTournamentShopReSyncMinSeconds - static_cast<int>(since);
}

void ChallengeTournamentShopModel::RefreshCheck() {
  // Runs every second, so this line is what keeps the timer from flooding the server: it waits out
  // the minimum gap even when the last attempt failed.
  if (!ChallengeTournamentModel::IsInChallengeMode || isRefreshing || SecondsUntilRefreshable() >= 1) return;
  // Deals that have not expired need no fetch. A shop that never loaded, or has no daily section,
  // goes on to fetch.
  if (ShopLoaded && DailyDealsSectionInfo &&
      (DailyDealsSectionInfo->ExpireTime - ZVTime::currentTimeUTC()).TotalSeconds() >= 0) {
    return;
  }
  UpdateShop(ReplyCallback());
}

void ChallengeTournamentShopModel::UpdateShop(ReplyCallback callback) {
  // A call turned away here does not run its callback, so a caller must not wait on it.
  if (!ChallengeTournamentModel::IsInChallengeMode || isRefreshing) return;
  isRefreshing = true;
  // Stamped when sending, not when answered, so failed attempts count toward the gap too.
  LastSyncAttemptTime = ZVTime::currentTimeUTC();
  platform::Handle<ChallengeTournamentShopModel> self(this);
  ServerAPI::ChallengeTournamentShop(
      [self, callback](const ServerResponse& r) {
        if (ChallengeTournamentShopModel* model = self.Get()) {
          model->isRefreshing = false;
          if (r.IsSuccess) {
            model->UpdateShop(r.data);
          } else {
            platform::LogError(kLog, r.ErrorMessage);
            // The sections and ShopLoaded stay as they were, so the last good shop can still be
            // shown.
            model->ShopSynced = false;
          }
        }
        // Runs even when the model is gone, so the caller still learns the outcome.
        if (callback) callback(r);
      },
      this);
}

void ChallengeTournamentShopModel::UpdateShop(const platform::Json& body) {
  if (!body.is_object()) {
    platform::LogError(kLog, "the challenge shop reply is not a record");
    return;
  }
  auto iap = body.find(CHALLENGE_TOURNAMENT_SHOP_SECTION_IAP);
  if (ShopModel* shop = ShopModel::instance(); shop && iap != body.end() && iap->is_object()) {
    shop->ParseIAPTier(*iap);
  }
  // A missing section reads as an empty one; only one that does not read keeps the one before.
  auto parse = [this, &body](const char* id, std::optional<Section>& kept) {
    std::optional<Section> parsed;
    if (!Section::TryParse(id, body, parsed) || !parsed) return;
    kept = std::move(parsed);
    std::vector<std::pair<std::string, std::string>>& order = productOrder_[id];
    // The order is rebuilt together with its section; keys left from the last reply would no
    // longer match the products.
    order.clear();
    auto section = body.find(id);
    if (section == body.end() || !section->is_object()) return;
    auto products = section->find("products");
    if (products == section->end() || !products->is_array()) return;
    for (const platform::Json& product : *products) {
      // Parsed only to obtain the same pair of item id and uuid under which the section files the
      // product.
      const ShopProductInfo record(id, product);
      order.emplace_back(record.itemID(), record.uuid());
    }
  };
  parse(CHALLENGE_TOURNAMENT_SHOP_SECTION_DAILY, DailyDealsSectionInfo);
  parse(CHALLENGE_TOURNAMENT_SHOP_SECTION_CHESTS, ChestSectionInfo);
  parse(CHALLENGE_TOURNAMENT_SHOP_SECTION_CURRENCY, CurrencySectionInfo);
  parse(CHALLENGE_TOURNAMENT_SHOP_SECTION_IAP, IapSectionInfo);
  // A body with rewards comes from a purchase that has already set the balance and granted them.
  // Taking it again would remove the granted coins.
  if (body.contains("challenge_tournament_sync_data") && !body.contains("rewards")) TakeBalance(body);
  ShopSynced = true;
  ShopLoaded = true;
  ShopUpdatedDelegate.Invoke();
}

// Sets the coins to the server's count less the ones in the reply's rewards, which ProcessRewards
// adds afterwards: 500 with a reward of 200 is set as 300 and ends at 500. A reply without a count
// changes nothing, as the default of -1 tells it apart from a real 0.
void ChallengeTournamentShopModel::TakeBalance(const platform::Json& body) {
  auto sync = body.find("challenge_tournament_sync_data");
  PlayerModel* player = PlayerModel::instance();
  if (!player || sync == body.end() || !sync->is_object()) return;
  int balance = ZVTool::GetValueOrDefault<int>("current_currency", *sync, -1);
  if (balance < 0) return;
  auto rewards = body.find("rewards");
  if (rewards != body.end() && rewards->is_array()) {
    for (const platform::Json& item : *rewards) {
      if (!item.is_object() || ZVTool::GetValueOrDefault<std::string>("item_type", item, "") != "challenge_currency") {
        continue;
      }
      auto data = item.find("data");
      if (data != item.end() && data->is_object()) balance -= ZVTool::GetValueOrDefault<int>("count", *data, 0);
    }
  }
  player->currencies().SetChallengeCurrency(std::max(0, balance));
}

void ChallengeTournamentShopModel::Purchase(const std::string& sectionId, const std::string& productId,
                                            int cost, ChestAnimation chestAnimation, ReplyCallback callback) {
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<ChallengeTournamentShopModel> self(this);
  ServerAPI::ChallengeTournamentShopPurchase(
      sectionId, productId,
      [self, blocker, sectionId, cost, chestAnimation, callback](const ServerResponse& r) {
        ScreenBlocker::Remove(blocker);
        if (!r.IsSuccess) {
          Refused(r);
          if (callback) callback(r);
          return;
        }
        PlayerModel* player = PlayerModel::instance();
        // This section is paid for in diamonds, which TakeBalance does not touch, so the price is
        // taken here.
        if (sectionId == CHALLENGE_TOURNAMENT_SHOP_SECTION_CURRENCY) {
          if (player) player->wallet().SpendDiamonds(cost, DiamondTransactionType::Server);
        }
        // The coins the server left, before the rewards below credit theirs.
        TakeBalance(r.data);
        const platform::Json body = r.data;
        // Holds its own copies of the reply and the body, because an animation may call it long
        // after the server callback has returned and the original reply is gone.
        auto grant = [self, r, body] {
          RewardModel::ProcessRewards(r, "Unknown", "", "", "rewards", true, nullptr);
          if (ChallengeTournamentShopModel* model = self.Get()) model->UpdateShop(body);
        };
        // Called before the grant, so the caller sees the balance without the rewards.
        if (callback) callback(r);
        if (chestAnimation) {
          // The animation now decides when the rewards arrive. It has to call grant once: without
          // the call nothing is credited and the shop is not updated, and a second call would
          // process the rewards again.
          chestAnimation(grant);
        } else {
          grant();
        }
      },
      this);
}

void ChallengeTournamentShopModel::RerollDailyDeals() {
  PlayerModel* player = PlayerModel::instance();
  const int cost = ServerVarsModel::challengeTournamentShopRefreshCost;
  // The coins are taken before the request is sent. A missing player is reported in the same way
  // as too few coins, and no request goes out.
  if (!player || !player->currencies().SpendChallengeTournamentCurrency(cost)) {
    NotEnoughCurrencyDelegate.Invoke();
    return;
  }
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<ChallengeTournamentShopModel> self(this);
  ServerAPI::ChallengeTournamentShopRefresh(
      [self, blocker](const ServerResponse& r) {
        ScreenBlocker::Remove(blocker);
        ChallengeTournamentShopModel* model = self.Get();
        if (r.IsSuccess) {
          if (model) model->UpdateShop(r.data);
        } else {
          Refused(r);
          // The coins taken for a reroll the server refused come back with the shop's balance.
          if (model) model->UpdateShop(ReplyCallback());
        }
        // After a refusal the fetch above has only been sent, so this tells the page at once.
        // After a success UpdateShop has normally told the listeners already, and they must cope
        // with a second call.
        if (model) model->ShopUpdatedDelegate.Invoke();
      },
      this);
}

// The waiting text covers both a missing section and expired deals. In a run, the second state
// lasts until RefreshCheck has brought new deals.
std::string ChallengeTournamentShopModel::GetDailyDealsTimerString() const {
  if (DailyDealsSectionInfo) {
    const TimeSpan left = DailyDealsSectionInfo->ExpireTime - ZVTime::currentTimeUTC();
    if (left.TotalSeconds() > 0) {
      return ZVTool::Format(LocalizationModel::GetLocalizedString("NEW_DEAL_TIMER"), ZVTool::ShowTimeSpan(left));
    }
  }
  return LocalizationModel::GetLocalizedString("SHOP_SYNC_ATTEMPTING");
}
