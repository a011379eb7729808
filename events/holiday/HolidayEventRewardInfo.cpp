/*
 * Converts one reward tier between a JSON object and typed fields, using the same nine keys in
 * both directions. Init resets the object and then reads each key with a fallback, so a partial
 * dictionary still gives a complete tier. A track's reward travels as text: empty text means no
 * reward on reading, and a track without one is written as empty text, so absence survives a round
 * trip.
 */
#include "events/holiday/HolidayEventRewardInfo.h"

#include "foundation/ZVTool.h"
#include "platform/net/Json.h"

namespace {

// A missing key and an empty text both end as nullopt, so no RewardClass is ever built from an
// empty string.
std::optional<RewardClass> ReadReward(const platform::Json& dict, std::string_view key) {
  const std::string text = ZVTool::GetValueOrDefault<std::string>(key, dict, std::string());
  if (text.empty()) return std::nullopt;
  return RewardClass(text);
}

std::string RewardText(const std::optional<RewardClass>& reward) {
  // Both the track and its RewardString can be unset, so each is tested before the text is read.
  return reward && reward->RewardString ? *reward->RewardString : std::string();
}

}  // namespace

HolidayEventRewardInfo::HolidayEventRewardInfo(int index, std::optional<std::string> id,
                                               std::optional<RewardClass> rewardFree,
                                               std::optional<RewardClass> rewardPaid,
                                               std::optional<RewardClass> rewardSuper,
                                               int requirement, bool isCollectedFree,
                                               bool isCollectedPaid, bool isCollectedSuper)
    : Index(index),
      EventId(std::move(id)),
      RewardFree(std::move(rewardFree)),
      RewardPaid(std::move(rewardPaid)),
      RewardSuper(std::move(rewardSuper)),
      CurrencyRequirement(requirement),
      IsCollectedFree(isCollectedFree),
      IsCollectedPaid(isCollectedPaid),
      IsCollectedSuper(isCollectedSuper) {}

void HolidayEventRewardInfo::Init(const platform::Json& dict) {
  *this = HolidayEventRewardInfo();
  if (!dict.is_object()) return;
  Index = ZVTool::GetValueOrDefault<int>("holiday_reward_index", dict, 0);
  // A missing or null id leaves EventId unset instead of turning it into an empty string.
  if (const platform::Json* id = ZVTool::detail::Find("holiday_event_id", &dict);
      id && !id->is_null()) {
    EventId = ZVTool::GetValueOrDefault<std::string>("holiday_event_id", dict, std::string());
  }
  CurrencyRequirement = ZVTool::GetValueOrDefault<int>("holiday_currency_required", dict, 0);
  RewardFree = ReadReward(dict, "holiday_reward");
  RewardPaid = ReadReward(dict, "season_pass_reward");
  RewardSuper = ReadReward(dict, "super_season_pass_reward");
  IsCollectedFree = ZVTool::GetValueOrDefault<bool>("collected", dict, false);
  IsCollectedPaid = ZVTool::GetValueOrDefault<bool>("season_pass_collected", dict, false);
  IsCollectedSuper = ZVTool::GetValueOrDefault<bool>("super_season_pass_collected", dict, false);
}

platform::Json HolidayEventRewardInfo::GetDict() const {
  platform::Json dict = platform::Json::object();
  dict["holiday_reward_index"] = Index;
  // An unset id is written as null, which Init reads back as unset.
  dict["holiday_event_id"] = EventId ? platform::Json(*EventId) : platform::Json();
  dict["holiday_currency_required"] = CurrencyRequirement;
  dict["holiday_reward"] = RewardText(RewardFree);
  dict["season_pass_reward"] = RewardText(RewardPaid);
  dict["super_season_pass_reward"] = RewardText(RewardSuper);
  dict["collected"] = IsCollectedFree;
  dict["season_pass_collected"] = IsCollectedPaid;
  dict["super_season_pass_collected"] = IsCollectedSuper;
  return dict;
}

// A set optional is not enough: a non-empty text that yields no entries still creates a
// RewardClass, and here it counts as no reward.
bool HolidayEventRewardInfo::HasReward(const std::optional<RewardClass>& reward) {
  return reward && reward->GetNumRewards() >= 1;
}
