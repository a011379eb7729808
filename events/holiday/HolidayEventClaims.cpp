// The holiday event's reward lists: which tiers are reached and collectable, and the three
// claims, which the server decides. A claim changes the collected flags only from its reply.
#include <algorithm>

#include "clan/ClanModel.h"
#include "data/LocalizationModel.h"
#include "events/holiday/HolidayEventModel.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "platform/net/Json.h"
#include "rewards/RewardModel.h"
#include "server/ServerResponse.h"
#include "server/api/EventsAPI.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace {

constexpr const char* kLog = "holiday";
constexpr const char* kAlreadyCollected =
    "Cannot collect holiday reward that has already been collected.";

void Alert(const std::string& title, const std::string& text) {
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel(title, text, {}, {}, true);
}

// A claim for All covers each of the three tracks; any other type covers only the track it names.
bool Covers(EventRewardCollectionType type, EventRewardCollectionType track) {
  return type == EventRewardCollectionType::All || type == track;
}

}  // namespace

// The pointer leads into rewardInfos itself, so it holds only until that list is replaced. Don't
// keep it across a server call; keep the index and look the tier up again.
const HolidayEventRewardInfo* HolidayEventModel::GetRewardInfo(int index) const {
  if (index < 0 || index >= static_cast<int>(rewardInfos.size())) return nullptr;
  return &rewardInfos[static_cast<size_t>(index)];
}

// A tier whose requirement equals the collected currency counts as reached. With no tiers at all
// the answer is true, since all_of holds for an empty list.
bool HolidayEventModel::IsRewardPathComplete() const {
  return std::all_of(rewardInfos.begin(), rewardInfos.end(), [this](const HolidayEventRewardInfo& r) {
    return r.CurrencyRequirement <= CollectedCurrency;
  });
}

// True as soon as one reached tier has an uncollected reward on a track the player may claim. The
// paid track opens with any pass other than Free, the super track only with SuperSeasonPass. A
// track without a reward is passed over, since its collected flag alone would keep the answer true
// for ever.
bool HolidayEventModel::CanCollectPathReward() const {
  for (const HolidayEventRewardInfo& tier : rewardInfos) {
    if (tier.CurrencyRequirement > CollectedCurrency) continue;
    if (!tier.IsCollectedFree && HolidayEventRewardInfo::HasReward(tier.RewardFree)) return true;
    if (PassType != SeasonPassType::Free && !tier.IsCollectedPaid &&
        HolidayEventRewardInfo::HasReward(tier.RewardPaid)) {
      return true;
    }
    if (PassType == SeasonPassType::SuperSeasonPass && !tier.IsCollectedSuper &&
        HolidayEventRewardInfo::HasReward(tier.RewardSuper)) {
      return true;
    }
  }
  return false;
}

// Keeps the last tier in list order that is reached, so the list must run from low to high
// requirements. With tiers at 100, 200 and 300 and 250 collected, the second one is returned;
// below 100 the result is null.
const HolidayEventRewardInfo* HolidayEventModel::GetCurrentBonusReward() const {
  const HolidayEventRewardInfo* current = nullptr;
  for (const HolidayEventRewardInfo& tier : bonusBankRewardInfos) {
    if (tier.CurrencyRequirement <= CollectedCurrency) current = &tier;
  }
  return current;
}

// The next tier is found by its Index, not by its place in the list. Null has two meanings here:
// no tier is reached yet, or the current one is the last.
const HolidayEventRewardInfo* HolidayEventModel::GetNextBonusReward() const {
  const HolidayEventRewardInfo* current = GetCurrentBonusReward();
  if (!current) return nullptr;
  for (const HolidayEventRewardInfo& tier : bonusBankRewardInfos) {
    if (tier.Index == current->Index + 1) return &tier;
  }
  return nullptr;
}

// Unlike the path rewards, the bonus can be collected only in the collect phase. It has a single
// claim, so IsCollectedFree serves as its one flag.
bool HolidayEventModel::CanCollectBonusReward() const {
  const HolidayEventRewardInfo* current = GetCurrentBonusReward();
  return IsEventInCollectPhase() && current && !current->IsCollectedFree;
}

int HolidayEventModel::ClanCurrency() const {
  ClanModel* clans = ClanModel::instance();
  return clans && clans->myClan ? clans->myClan->HolidayCurrency : 0;
}

// Finds the first tier the clan has not reached and moves it by offset. With tiers at 100, 200 and
// 300 and a currency of 200, the index is 2, and offset -1 gives 1. Without clamping the result
// can lie outside the list, for example -1 or the tier count, so the caller must check it before
// use.
bool HolidayEventModel::GetNextClanRewardIndex(int& index, int offset, bool clampResults) const {
  ClanModel* clans = ClanModel::instance();
  if (!clans || !clans->myClan || clanRewardInfos.empty()) {
    index = -1;
    return false;
  }
  const int currency = clans->myClan->HolidayCurrency;
  const int count = static_cast<int>(clanRewardInfos.size());
  // Starting at count means that a clan past every tier gets the index after the last one;
  // clamping turns that into the last tier.
  int first = count;
  for (int i = 0; i < count; ++i) {
    if (clanRewardInfos[static_cast<size_t>(i)].CurrencyRequirement > currency) {
      first = i;
      break;
    }
  }
  index = first + offset;
  if (clampResults) index = std::clamp(index, 0, count - 1);
  return true;
}

// Clamping is always on here, so the index is valid whenever the call returns true. A clan that
// has reached every tier therefore gets the last tier with offset 0, not null.
const HolidayEventRewardInfo* HolidayEventModel::GetNextClanReward(int offset) const {
  int index = -1;
  if (!GetNextClanRewardIndex(index, offset, true)) return nullptr;
  return &clanRewardInfos[static_cast<size_t>(index)];
}

void HolidayEventModel::CollectReward(int rewardIndex, EventRewardCollectionType type,
                                      BoolCallback callback) {
  if (!HasEventId() || (!IsEventRunning() && !IsEventInCollectPhase())) return;
  const HolidayEventRewardInfo* tier = GetRewardInfo(rewardIndex);
  if (!tier) {
    platform::LogError(kLog, ZVTool::Format("Trying to collect a reward with invalid index {0}",
                                            rewardIndex));
    if (callback) callback(false);
    return;
  }
  // A tier already marked as collected on the free track passes even with too little currency; its
  // claim still goes to the server, which decides.
  if (CollectedCurrency < tier->CurrencyRequirement && !tier->IsCollectedFree) {
    platform::LogError(kLog, ZVTool::Format("Not enough event currency. Have: {0}, Required: {1}",
                                            CollectedCurrency, tier->CurrencyRequirement));
    if (callback) callback(false);
    return;
  }
  // The reply handler keeps this id and removes the block before it looks at the result, so each
  // kind of reply frees the screen.
  const int block = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::CollectHolidayEventReward(
      rewardIndex, std::string(ZVTool::GetEnumString(type)),
      [this, block, rewardIndex, type, callback = std::move(callback)](const ServerResponse& reply) {
        ScreenBlocker::Remove(block);
        // Success, 400 and 406 each tell something about the tier, and ApplyCollectReply turns
        // them into flags. Any other reply leaves the flags as they are and only drops the cached
        // event info.
        const bool known = reply.IsSuccess || reply.ErrorCode == "400" || reply.ErrorCode == "406";
        if (!known) {
          Alert("OOPS", reply.CouldNotConnectToServer() ? "INTERNET_REQUIRED" : "ERROR_GENERIC");
          InvalidateEventInfoCache();
          if (callback) callback(false);
          return;
        }
        // The flags change before the delegate fires, so listeners that read the tiers see the new
        // state. The delegate also fires for 400 and 406, where the flags may have changed too,
        // while the callback gets true only for a success.
        ApplyCollectReply(rewardIndex, type, reply);
        RewardCollectedDelegate.Invoke(rewardIndex);
        InvalidateEventInfoCache();
        if (callback) callback(reply.IsSuccess);
      },
      this);
}

void HolidayEventModel::ApplyCollectReply(int rewardIndex, EventRewardCollectionType type,
                                          const ServerResponse& reply) {
  // The lists may have been replaced while the claim was under way: look the tier up again.
  if (rewardIndex < 0 || rewardIndex >= static_cast<int>(rewardInfos.size())) return;
  HolidayEventRewardInfo& tier = rewardInfos[static_cast<size_t>(rewardIndex)];
  const bool free = Covers(type, EventRewardCollectionType::Free);
  const bool paid = Covers(type, EventRewardCollectionType::SeasonPass);
  const bool super = Covers(type, EventRewardCollectionType::SuperSeasonPass);
  if (reply.IsSuccess) {
    RewardModel::ProcessRewards(reply, "HolidayEvent", "HolidayEvent", "", "rewards", true, {});
    if (free) tier.IsCollectedFree = true;
    // The pass flags take the ownership, not plain true. A claim for All without a pass marks the
    // free track and leaves the paid one open, so it can still be claimed after a purchase.
    if (paid) tier.IsCollectedPaid = OwnsSeasonPass;
    if (super) tier.IsCollectedSuper = OwnsSuperSeasonPass();
  } else if (reply.ErrorCode == "400") {
    // Only the tracks the player owns: a pass track marked collected without the pass could
    // never be claimed once the pass is bought.
    if (free) tier.IsCollectedFree = true;
    if (paid && OwnsSeasonPass) tier.IsCollectedPaid = true;
    if (super && OwnsSuperSeasonPass()) tier.IsCollectedSuper = true;
    Alert("OOPS", "EVENT_REWARD_ALREADY_COLLECTED");
    platform::LogError(kLog, kAlreadyCollected);
  } else {
    // Reached only with 406, as CollectReward lets no other failure through. The pass tracks
    // covered by the claim are opened again, and the free flag keeps its value.
    if (paid) tier.IsCollectedPaid = false;
    if (super) tier.IsCollectedSuper = false;
    Alert("OOPS", "SEASON_PASS_NOT_FOUND");
    platform::LogError(kLog, "Season pass ownership on does not match what's on server.");
  }
}

// Sends neither an index nor a track: the server picks what is collectable, and the reply lists
// the tiers it paid.
void HolidayEventModel::CollectAll() {
  if (!HasEventId() || (!IsEventRunning() && !IsEventInCollectPhase())) {
    platform::LogError(kLog, "Collect all failed, a valid event is not currently running.");
    return;
  }
  const int block = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::CollectAllHolidayEventReward(
      [this, block](const ServerResponse& reply) {
        ScreenBlocker::Remove(block);
        InvalidateEventInfoCache();
        if (reply.IsSuccess) {
          ApplyBulkReply(reply);
          // Only a claim that went through tells the screens that everything was collected.
          AllRewardsCollectedDelegate.Invoke();
        } else if (reply.ErrorCode == "400") {
          Alert("OOPS", "EVENT_REWARD_ALREADY_COLLECTED");
        } else if (reply.CouldNotConnectToServer()) {
          Alert("ERROR", "INTERNET_REQUIRED");
        } else {
          Alert("ERROR", LocalizationModel::GetLocalizedStringFormat("ERROR_GENERIC_CODE",
                                                                     reply.ErrorCode));
        }
      },
      this);
}

// Each item of the reply names a tier and carries its own reward list. The tiers are marked one by
// one, while the rewards are gathered into one list and processed together.
void HolidayEventModel::ApplyBulkReply(const ServerResponse& reply) {
  std::vector<int> indices;
  platform::Json combined = platform::Json::array();
  if (const platform::Json* items = reply.GetList("rewards")) {
    for (const platform::Json& item : *items) {
      const int index = ZVTool::GetValueOrDefault<int>("reward_index", item, 0);
      indices.push_back(index);
      // An index outside the local list marks nothing, but the item's rewards below are still
      // added, so the player gets what the server granted.
      if (index >= 0 && index < static_cast<int>(rewardInfos.size())) {
        HolidayEventRewardInfo& tier = rewardInfos[static_cast<size_t>(index)];
        tier.IsCollectedFree = true;
        tier.IsCollectedPaid = OwnsSeasonPass;
        tier.IsCollectedSuper = OwnsSuperSeasonPass();
      }
      if (const platform::Json* list = ZVTool::detail::Find("reward_list", &item);
          list && list->is_array()) {
        for (const platform::Json& entry : *list) combined.push_back(entry);
      }
    }
  }
  std::vector<ServerResponse> grants;
  for (const platform::Json& entry : combined) grants.emplace_back(entry);
  // The indices are captured by copy because the local vector ends with this function. The loop
  // returns after the first match, so one bulk claim opens at most one pass panel, however many
  // milestone tiers it covers.
  RewardModel::ProcessRewardList(grants, "HolidayEvent", "HolidayEvent", "", true, [this, indices] {
    for (int index : indices) {
      if (NeedShowPopup(index)) {
        CreateSeasonPassPanel(IAPItem::None);
        return;
      }
    }
  });
}

void HolidayEventModel::CollectBonusReward(BoolCallback callback) {
  if (!HasEventId() || !IsEventInCollectPhase()) return;
  const HolidayEventRewardInfo* tier = GetCurrentBonusReward();
  if (!tier) {
    if (callback) callback(false);
    return;
  }
  if (tier->IsCollectedFree) {
    platform::LogError(kLog, kAlreadyCollected);
    if (callback) callback(false);
    return;
  }
  // Only the Index goes into the reply handler. The tier pointer would dangle if the bonus list
  // were replaced while the request is under way.
  const int tierIndex = tier->Index;
  const int block = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::CollectHolidayEventBonusReward(
      tierIndex,
      [this, block, tierIndex, callback = std::move(callback)](const ServerResponse& reply) {
        ScreenBlocker::Remove(block);
        // Searches the list as it is when the reply arrives; if the tier is gone by then, nothing
        // is marked.
        auto mark = [this, tierIndex] {
          for (HolidayEventRewardInfo& t : bonusBankRewardInfos) {
            if (t.Index == tierIndex) t.IsCollectedFree = true;
          }
        };
        if (reply.IsSuccess) {
          RewardModel::ProcessRewards(reply, "HolidayEvent", "HolidayEvent", "", "rewards", true, {});
          mark();
          BonusRewardCollectedDelegate.Invoke();
        } else if (reply.ErrorCode == "400") {
          // The server says the bonus was collected before, so the local flag catches up and the
          // screens are told as after a success. The callback still gets false, because this claim
          // granted nothing.
          mark();
          Alert("OOPS", "EVENT_REWARD_ALREADY_COLLECTED");
          platform::LogError(kLog, kAlreadyCollected);
          BonusRewardCollectedDelegate.Invoke();
        } else {
          Alert("OOPS", reply.CouldNotConnectToServer() ? "INTERNET_REQUIRED" : "ERROR_GENERIC");
        }
        InvalidateEventInfoCache();
        if (callback) callback(reply.IsSuccess);
      },
      this);
}

// Picks the first, middle and last tiers, and only for a player without the pass. With 10 tiers
// these are the indices 0, 5 and 9.
bool HolidayEventModel::NeedShowPopup(int index) const {
  if (OwnsSeasonPass) return false;
  const int count = static_cast<int>(rewardInfos.size());
  return index == 0 || index == count - 1 || index == count / 2;
}

void HolidayEventModel::OnFreeRewardCollected(int index) {
  if (NeedShowPopup(index)) CreateSeasonPassPanel(IAPItem::None);
}

// Checks the milestones from the end of the path backwards, because a player past the last tier is
// also past the middle one. With five tiers at 100 to 500, 500 or more gives the end text, 300 to
// 499 the middle one and 100 to 299 the first one; below 100 there is no text and no product. The
// test for an empty list must stay first, since back() and front() need an element.
void HolidayEventModel::CreateSeasonPassPanel(IAPItem product) {
  const int n = static_cast<int>(rewardInfos.size());
  const int c = CollectedCurrency;
  if (n < 1) {
    SeasonPassPanelRequestedDelegate.Invoke(IAPItem::None, "", false);
  } else if (c >= rewardInfos.back().CurrencyRequirement) {
    SeasonPassPanelRequestedDelegate.Invoke(product, "SEASON_PASS_DESC1_EVENT_END", true);
  } else if (c >= rewardInfos[static_cast<size_t>(n / 2)].CurrencyRequirement) {
    SeasonPassPanelRequestedDelegate.Invoke(product, "SEASON_PASS_DESC1_EVENT_MIDDLE", false);
  } else if (c < rewardInfos.front().CurrencyRequirement) {
    SeasonPassPanelRequestedDelegate.Invoke(IAPItem::None, "", false);
  } else {
    SeasonPassPanelRequestedDelegate.Invoke(product, "SEASON_PASS_DESC1_EVENT_BEGIN", false);
  }
}

// Joins the pass rewards of the whole path into one reward string, whether or not a tier is
// reached or collected. Two tiers with "A:1" and "B:2" give "A:1;B:2".
std::optional<RewardClass> HolidayEventModel::GetSeassonPaidRewards(bool isSuperSeason) const {
  if (rewardInfos.empty()) return std::nullopt;
  std::string joined;
  auto add = [&joined](const std::optional<RewardClass>& reward) {
    // Tiers without a reward on the track are left out before the separator is added, so the
    // string never gets an empty part between two semicolons.
    if (!reward || !reward->RewardString || reward->RewardString->empty()) return;
    if (!joined.empty()) joined += ";";
    joined += *reward->RewardString;
  };
  for (const HolidayEventRewardInfo& tier : rewardInfos) {
    if (isSuperSeason) add(tier.RewardSuper);
    // The super pass offer also includes the paid track, except for a player who already holds
    // SeasonPass and has those rewards.
    if (!(isSuperSeason && PassType == SeasonPassType::SeasonPass)) add(tier.RewardPaid);
  }
  return RewardClass(joined);
}
