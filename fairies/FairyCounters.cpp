/*
 * Keeps the day's fairy counts under their caps, folds the outcomes of video offers into running
 * totals, and turns both into JSON and back. Callers pass the caps in with each set, so a count is
 * clamped at that moment and not again when a cap changes later. Save and Load hand the offer
 * totals to SaveTracked and LoadTracked, which also work alone on a copy that holds just those
 * keys. Reading is tolerant: a key that is absent or of the wrong type leads to a fallback instead
 * of a failed load.
 */
#include "fairies/FairyCounters.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/Log.h"

namespace {

constexpr const char* kLog = "fairies";

// C++ keeps the dividend's sign in %, so a negative remainder is lifted by one length: -1 of 3
// gives -1, then 2. A length of zero must leave early, since % by zero is undefined.
int Modulo(int index, int length) {
  if (length <= 0) return index;
  const int m = index % length;
  return m < 0 ? m + length : m;
}

// Reads into a wider type first, so that the range is checked before narrowing: 3000000000 gives
// the fallback, not a wrapped number. A fraction such as 2.5 gives it too.
int IntOr(const platform::Json& dict, const char* key, int fallback) {
  auto it = dict.find(key);
  if (it == dict.end() || !it->is_number_integer()) return fallback;
  const auto value = it->get<long long>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return fallback;
  }
  return static_cast<int>(value);
}

// A string-keyed map of counts; entries that are no reward or no whole number are skipped.
std::map<FairyReward, int> ReadCounts(const platform::Json& value, const char* key) {
  std::map<FairyReward, int> counts;
  for (const auto& [name, count] : value.items()) {
    const FairyReward reward = ParseEnum<FairyReward>(name, false, false, FairyReward::None);
    // None is both the answer for an unknown name and a key that WriteCounts can write, so the
    // name itself tells the two apart.
    if ((reward == FairyReward::None && name != "None") || !count.is_number_integer()) {
      platform::LogError(kLog, std::string(key) + ": skipped the entry " + name);
      continue;
    }
    counts[reward] = count.get<int>();
  }
  return counts;
}

platform::Json WriteCounts(const std::map<FairyReward, int>& counts) {
  platform::Json out = platform::Json::object();
  for (const auto& [reward, count] : counts) out[std::string(EnumName(reward))] = count;
  return out;
}

}  // namespace

void FairyCounters::SetDiamonds(int n, const FairyCaps& caps, bool noLimitGroup) {
  // The largest int as cap turns the min below into a plain store.
  const int cap = noLimitGroup ? std::numeric_limits<int>::max() : caps.diamondDaily;
  diamonds_ = std::min(n, cap);
  DiamondCountChanged.Invoke();
}

void FairyCounters::SetPerks(int n, const FairyCaps& caps) {
  perks_ = std::min(n, caps.perkDaily);
  PerkCountChanged.Invoke();
}

void FairyCounters::SetEquipment(int n, const FairyCaps& caps) {
  equipment_ = std::min(n, caps.equipmentDaily);
}

// Goes through the setters, so the diamond and perk listeners hear of the reset. The table
// positions and the offer totals stay.
void FairyCounters::ResetDaily(const FairyCaps& caps, bool noLimitGroup) {
  SetDiamonds(0, caps, noLimitGroup);
  SetPerks(0, caps);
  SetEquipment(0, caps);
}

void FairyCounters::SetDiamondIndex(int index, int tableLength) {
  diamondIndex_ = Modulo(index, tableLength);
}

void FairyCounters::SetGoldIndex(int index, int tableLength) {
  goldIndex_ = Modulo(index, tableLength);
}

void FairyCounters::UpdateTrackedInfo(const FairyOfferOutcome& outcome) {
  const FairyReward k = outcome.reward;
  // Both maps get an entry even when neither count rises, so a reward whose panel never opened is
  // still saved, with 0.
  shown_.try_emplace(k, 0);
  accepted_.try_emplace(k, 0);
  if (outcome.panelShown) ++shown_[k];
  if (outcome.rewardReceived == 1 && !outcome.usedCloseButton) ++accepted_[k];
  if (outcome.adValue && *outcome.adValue > 0) revenue_ += static_cast<float>(*outcome.adValue);
  if (outcome.videoShown) ++watched_;
}

void FairyCounters::SaveTracked(platform::Json& out) const {
  out["shown_rewards"] = WriteCounts(shown_);
  out["accepted_rewards"] = WriteCounts(accepted_);
  out["total_ads_revenue"] = revenue_;
  out["total_ads_watched"] = watched_;
}

platform::Json FairyCounters::Save() const {
  platform::Json out = platform::Json::object();
  out["optionFairyVideoOn"] = optionFairyVideoOn;
  out["firstSessionLastCollectedTime"] = firstSessionLastCollectedTime;
  out["NumDailyDiamondFairiesCollected"] = diamonds_;
  out["NumDailyPerkFairiesCollected"] = perks_;
  out["NumDailyEquipmentFairiesCollected"] = equipment_;
  out["FairyDiamondMultRewardIndex"] = diamondIndex_;
  out["FairyGoldMultRewardIndex"] = goldIndex_;
  SaveTracked(out);
  return out;
}

void FairyCounters::LoadTracked(const platform::Json& dict) {
  if (!dict.is_object()) return;
  for (auto [key, target] :
       {std::pair{"shown_rewards", &shown_}, std::pair{"accepted_rewards", &accepted_}}) {
    auto it = dict.find(key);
    // A filled object replaces the whole map, with no merging; an empty one leaves the map alone.
    if (it != dict.end() && it->is_object() && !it->empty()) *target = ReadCounts(*it, key);
  }
  if (auto it = dict.find("total_ads_revenue"); it != dict.end() && it->is_number()) {
    revenue_ = it->get<float>();
  }
  watched_ = IntOr(dict, "total_ads_watched", watched_);
}

void FairyCounters::Load(const platform::Json& dict, DateTime now, int sessionExpireMinutes) {
  if (!dict.is_object()) return;
  DateTime session;
  auto it = dict.find("firstSessionLastCollectedTime");
  if (it != dict.end() && it->is_string() &&
      DateTime::TryParseRoundTrip(it->get<std::string>(), session)) {
    firstSessionLastCollectedTime = session;
  } else {
    firstSessionLastCollectedTime = now.AddMinutes(-sessionExpireMinutes);
  }
  if (auto o = dict.find("optionFairyVideoOn"); o != dict.end() && o->is_boolean()) {
    optionFairyVideoOn = o->get<bool>();
  } else {
    // Unlike the counts below, a missing option is not kept but turned on.
    optionFairyVideoOn = true;
  }
  // Assigned directly, without caps and without raising the count events.
  diamonds_ = IntOr(dict, "NumDailyDiamondFairiesCollected", diamonds_);
  perks_ = IntOr(dict, "NumDailyPerkFairiesCollected", perks_);
  equipment_ = IntOr(dict, "NumDailyEquipmentFairiesCollected", equipment_);
  diamondIndex_ = IntOr(dict, "FairyDiamondMultRewardIndex", diamondIndex_);
  goldIndex_ = IntOr(dict, "FairyGoldMultRewardIndex", goldIndex_);
  LoadTracked(dict);
}

void FairyCounters::SyncFromServer(const platform::Json& dict, const FairyCaps& caps,
                                   int diamondTableLength) {
  if (!dict.is_object()) return;
  // The server tells what is left, while the counter holds what was collected: a cap of 3 with 1
  // left gives 2. A missing key reads as 0 left, which fills the count to the cap and so rules out
  // more equipment fairies in VideoRewards::ConditionHolds.
  SetEquipment(caps.equipmentDaily - IntOr(dict, "fairy_equipment_left_to_farm", 0), caps);
  SetDiamondIndex(IntOr(dict, "diamond_fairy_reward_index", 0), diamondTableLength);
}
