// The exchange shop's deals and the minigames model's shop requests: refresh, purchase and the
// answers to the server's refusals. The server keeps the balance and the buy counts; a refusal
// for the balance carries the server's figures, which replace the device's.
#include "events/seasons/MinigameShop.h"

#include <algorithm>
#include <limits>

#include "events/seasons/MinigamesModel.h"
#include "events/seasons/QuestsMinigameModel.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "rewards/RewardModel.h"
#include "server/ServerResponse.h"
#include "server/api/QuestsAPI.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace {

constexpr const char* kLog = "minigame_shop";

bool InChallenge() {
  return GameFacts::Get().isInChallengeMode();
}

void Alert(const char* description) {
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("OOPS", description);
}

void GenericError(const ServerResponse& response) {
  if (PanelModel* panels = PanelModel::instance()) panels->CreateGenericErrorPanel(response.ErrorCode);
}

// Takes a dimming block that shows after half a second; Release gives it back once.
struct Block {
  int id = ScreenBlocker::Add(true, 0.5f);
  void Release() {
    if (id != 0) ScreenBlocker::Remove(id);
    id = 0;
  }
};

}  // namespace

// ---- the deals ----

RewardID MinigameShopItemInfo::GetRewardID() const {
  return rewardClass.RewardTypes.empty() ? RewardID::None : rewardClass.RewardTypes.front();
}

int MinigameShopItemInfo::GetRewardCount() const {
  if (!rewardClass.IsParsed()) return 1;
  const float count = rewardClass.GetRewardCount(GetRewardID());
  // Written as a negation so that NaN, which fails the comparison, gives 0 along with negative
  // counts.
  if (!(count >= 0)) return 0;
  // The largest int rounds up to 2147483648 as a float, so anything below that limit fits the
  // cast. A count of 3000000000 is clamped to 2147483647, and 2.9 becomes 2.
  return count >= static_cast<float>(std::numeric_limits<int>::max())
             ? std::numeric_limits<int>::max()
             : static_cast<int>(count);
}

bool MinigameShopItemInfo::TryParse(const platform::Json& dict) {
  *this = MinigameShopItemInfo();
  if (!dict.is_object()) return false;
  dealID = ZVTool::GetInt("deal_id", dict, 0);
  rewardClass = RewardClass(ZVTool::GetValueOrDefault<std::string>("deal_reward_string", dict, ""));
  maxPurchaseAmount = ZVTool::GetInt("max_purchase_amount", dict, 0);
  currencyCost = ZVTool::GetInt("currency_cost", dict, 0);
  buyCount = ZVTool::GetInt("buy_count", dict, 0);
  // A deal whose reward string yields no reward type is reset, so a caller that ignores the result
  // does not hold a half-filled deal. The numbers do not decide this: a missing one is read as 0
  // and the deal is kept.
  if (GetRewardID() == RewardID::None) {
    *this = MinigameShopItemInfo();
    return false;
  }
  return true;
}

// The pointer leads into shopItems, so it must not be kept across a refresh or a purchase, whose
// reply can replace the whole shop. An unknown id gives null.
const MinigameShopItemInfo* MinigameShop::Find(int dealId) const {
  auto it = std::find_if(shopItems.begin(), shopItems.end(),
                         [dealId](const MinigameShopItemInfo& i) { return i.dealID == dealId; });
  return it == shopItems.end() ? nullptr : &*it;
}

// ---- the model's shop requests ----

void MinigamesModel::RefreshShop(MinigameType type, std::function<void()> callback) {
  if (InChallenge()) return;
  if (type != MinigameType::Quest) return;
  // Shared, so that copies of the reply handler hold the same block and the id is given back once.
  auto block = std::make_shared<Block>();
  ServerAPI::QuestsGetShop(
      [this, type, block, callback = std::move(callback)](const ServerResponse& response) {
        block->Release();
        if (response.IsSuccess) {
          ParseShopProducts(type, response);
        } else if (response.ErrorMessage == "NoCurrentEventForTypeException") {
          HandleMinigameNotRunningException();
        } else {
          GenericError(response);
        }
        if (callback) callback();
        MinigameShopUpdatedEvent.Invoke(type);
      },
      this);
}

void MinigamesModel::ParseShopProducts(MinigameType type, const ServerResponse& response) {
  if (!response.IsSuccess) return;
  // The new shop is built aside and moved in whole, so deals the server no longer lists disappear.
  // A reply without a product array leaves the shop empty, and one bad deal is skipped without
  // losing the rest.
  MinigameShop shop;
  shop.minigameType = static_cast<int>(type);
  auto list = response.data.find("products");
  if (list != response.data.end() && list->is_array()) {
    for (const platform::Json& item : *list) {
      MinigameShopItemInfo deal;
      if (deal.TryParse(item)) {
        shop.shopItems.push_back(std::move(deal));
      } else {
        platform::LogWarning(kLog, "skipped a deal without a reward");
      }
    }
  }
  // Only a minigame already in ActiveMinigames receives the shop. For another type the parsed list
  // is dropped, though the event below still fires.
  if (auto it = ActiveMinigames.find(type); it != ActiveMinigames.end()) {
    it->second.minigameShop = std::move(shop);
  }
  MinigameShopUpdatedEvent.Invoke(type);
}

void MinigamesModel::PurchaseItem(MinigameType type, const MinigameShopItemInfo& item, int buyCount,
                                  std::function<void()> callback) {
  if (InChallenge()) return;
  if (type != MinigameType::Quest || buyCount < 1) {
    if (callback) callback();
    return;
  }
  auto block = std::make_shared<Block>();
  // The price is worked out before the request and captured in place of item, which may sit in the
  // very shop that ParseShopProducts replaces. Three buys at 40 make a price of 120.
  const int price = item.currencyCost * buyCount;
  ServerAPI::QuestsShopPurchase(
      item.dealID, buyCount,
      [this, type, price, block, callback = std::move(callback)](const ServerResponse& response) {
        block->Release();
        if (response.IsSuccess) {
          // The device's balance moves only after the server has accepted the purchase. The same
          // reply also supplies the rewards and the new deal list, so no separate refresh follows.
          SpendCurrency(type, price);
          questCurrencySpent += price;
          RewardModel::ProcessRewards(response, "Unknown", "", "", "rewards", true, {});
          ParseShopProducts(type, response);
        } else if (response.ErrorMessage == "NoCurrentEventForTypeException") {
          HandleMinigameNotRunningException();
        } else if (response.ErrorMessage == "DealIdNotRolledException" ||
                   response.ErrorMessage == "MaxPurchasesException") {
          HandleMinigameShopOutOfSyncException(type);
        } else if (response.ErrorMessage == "NotEnoughCurrencyException") {
          HandleMinigameShopCurrencyOutOfSyncException(type, response.ErrorExtra);
        } else {
          GenericError(response);
        }
        if (callback) callback();
      },
      this);
}

bool MinigamesModel::CanPurchase(MinigameType type, const MinigameShopItemInfo& item) const {
  return item.RemainingPurchases() > 0 && GetCurrency(type) >= item.currencyCost;
}

int MinigamesModel::GetMaxPurchaseable(MinigameType type, const MinigameShopItemInfo& item) const {
  // The test keeps a cost of 0 out of the division. With a balance of 250, a cost of 60 and 3
  // purchases left, 4 are affordable and the result is 3.
  const int affordable = item.currencyCost > 0 ? GetCurrency(type) / item.currencyCost : 0;
  return std::min(affordable, item.RemainingPurchases());
}

void MinigamesModel::HandleMinigameNotRunningException() {
  Alert("MINIGAME_ERROR_NOT_RUNNING");
  PullFromServer(true);
}

void MinigamesModel::HandleMinigameShopOutOfSyncException(MinigameType type) {
  Alert("MINIGAME_ERROR_SHOP_OUT_OF_SYNC");
  // The refusal means the device's deals or buy counts differ from the server's, so the list is
  // fetched again and the purchase is not repeated.
  RefreshShop(type);
}

void MinigamesModel::HandleMinigameShopCurrencyOutOfSyncException(MinigameType type,
                                                                   const platform::Json& extra) {
  Alert("MINIGAME_ERROR_SHOP_CURRENCY_OUT_OF_SYNC");
  if (type != MinigameType::Quest) return;
  // The server's figures replace the device's balance and quest state.
  if (QuestsMinigameModel* quests = QuestsMinigameModel::instance()) {
    // Anything but an object is replaced by an empty one, so ParseServerDict is handed an object
    // in either case. Listeners are told only after it has run.
    quests->ParseServerDict(extra.is_object() ? extra : platform::Json::object());
    quests->QuestsUpdatedEvent.Invoke();
  } else if (extra.is_object()) {
    // Without the quest model the balance is still corrected from the received and spent totals,
    // each read as 0 when missing.
    SyncCurrency(type, ZVTool::GetInt("quest_shop_currency_received", extra, 0),
                 ZVTool::GetInt("quest_shop_currency_spent", extra, 0));
  }
}
