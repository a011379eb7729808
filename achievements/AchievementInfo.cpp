/*
 * Carries one tiered goal through its life: progress raises a lifetime counter, reaching the
 * current tier's requirement turns InProgress into ToBeCollected, and a collect pays that tier and
 * either opens the next one or ends in Completed. Both ways of changing progress finish in
 * UpdateAchievement, which tests the requirement and raises onUpdated. A collect does not spend
 * the counter, so requirements are lifetime totals. The two list parsers build the ladders from
 * comma-separated cells and keep one entry per element, because the position in the list is the
 * tier.
 */
#include "achievements/AchievementInfo.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "server/ServerVarHooks.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/Log.h"
#include "server/ServerLoadState.h"
#include "server/ServerVarsModel.h"
#include "server/TestGroupModel.h"

namespace {

constexpr const char* kLog = "achievements";

bool TestMode() {
  return ServerVarHooks::Get().isTestMode();
}

// Gold, hero damage and relics are amounts; every other type counts whole things (kills, taps,
// prestiges, items, levels, the stage).
bool CountsWholeThings(AchievementType type) {
  return type != AchievementType::CollectGold && type != AchievementType::HelperDPS &&
         type != AchievementType::CollectRelics;
}

// A big-number sum of many ones drifts off the count (1199.99999999996 for 1200 kills), so a
// count is kept at its nearest whole number; from 1e16 on every double is whole already.
ZVDouble Whole(const ZVDouble& count) {
  if (count.isNaN() || count.infinitySign() != 0 || !(count.Exponent() < 16)) return count;
  return ZVDouble(std::round(static_cast<double>(count)));
}

// The loop runs one step past the end so that the last element is closed like the others. Empty
// pieces are kept: "1,,3" gives three pieces and an empty text gives one. The pieces are views
// into `text`, which must outlive them.
std::vector<std::string_view> Elements(std::string_view text) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != ',') continue;
    std::string_view piece = text.substr(start, i - start);
    while (!piece.empty() && (piece.front() == ' ' || piece.front() == '"')) piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '"' || piece.back() == '\r')) {
      piece.remove_suffix(1);
    }
    out.push_back(piece);
    start = i + 1;
  }
  return out;
}

}  // namespace

std::vector<ZVDouble> ParseRequirementList(std::string_view text) {
  std::vector<ZVDouble> out;
  for (std::string_view piece : Elements(text)) {
    ZVDouble value;
    if (!ZVDouble::TryParse(piece, value, false)) value = ZVDouble();
    out.push_back(value);
  }
  return out;
}

std::vector<int> ParseRewardList(std::string_view text) {
  std::vector<int> out;
  for (std::string_view piece : Elements(text)) {
    int value = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // from_chars stops at the first character it cannot use, so "5x" would read as 5 without the
    // check of `end`. A number too large for an int sets `ec` and counts as 0 as well.
    if (ec != std::errc() || end != piece.data() + piece.size()) value = 0;
    out.push_back(value);
  }
  return out;
}

AchievementInfo::AchievementInfo(AchievementType t, std::vector<ZVDouble> r, std::vector<int> d)
    : type(t), requirement(std::move(r)), diamondReward(std::move(d)) {}

void AchievementInfo::AddProgress(const ZVDouble& amount) {
  if (status == AchievementStatus::Unavailable) {
    if (TestMode()) {
      platform::LogInfo(kLog, "Achievement " + std::string(EnumName(type)) +
                                  ": not currently in progress, progress not updated");
    }
    return;
  }
  progress = progress + amount;
  if (CountsWholeThings(type)) progress = Whole(progress);
  UpdateAchievement();
}

void AchievementInfo::SetProgress(const ZVDouble& amount, bool forceToSet) {
  if (status == AchievementStatus::Unavailable) {
    if (TestMode()) {
      platform::LogInfo(kLog, "Achievement " + std::string(EnumName(type)) +
                                  ": not currently in progress, progress not updated");
    }
    return;
  }
  if (forceToSet || amount > progress) progress = amount;
  // An older save may hold a drifted count: it reads rounded.
  if (CountsWholeThings(type)) progress = Whole(progress);
  UpdateAchievement();
}

void AchievementInfo::UpdateAchievement() {
  if (status == AchievementStatus::InProgress) {
    const ZVDouble r = GetCurrentTierRequirement();
    // The tolerance of 2^-52 lets a sum of fractions that ended a hair below the requirement still
    // reach it.
    if (progress >= r || ZVDouble::ApproxEquals(progress, r, std::ldexp(1.0, -52))) {
      status = AchievementStatus::ToBeCollected;
    }
  }
  // The status changes during loading too; only the callback waits for the game to be loaded.
  if (onUpdated && ServerLoadState::Get().isGameLoaded()) onUpdated(type);
}

int AchievementInfo::CollectAchievement() {
  if (status != AchievementStatus::ToBeCollected) {
    if (TestMode()) {
      platform::LogInfo(kLog, "Achievement " + std::string(EnumName(type)) +
                                  " not currently to be collected, do not collect");
    }
    return 0;
  }
  const int reward = GetCurrentTierDiamondReward();
  if (TestMode()) {
    platform::LogInfo(kLog, "Achievement " + std::string(EnumName(type)) + " collected, reward " +
                                std::to_string(reward));
  }
  // The reward was read above because it belongs to the tier before this step. With requirements
  // 10,100 and progress 150, collecting tier 0 moves to tier 1 as InProgress, and
  // UpdateAchievement makes it ToBeCollected at once. The next collect reaches tier 2, the end of
  // the ladder, and Completed.
  ++tier;
  status = tier < TierCount() ? AchievementStatus::InProgress : AchievementStatus::Completed;
  UpdateAchievement();
  return reward;
}

void AchievementInfo::SetStatus(AchievementStatus s) {
  // A saved completed state cannot skip tiers that were never collected.
  if (s == AchievementStatus::Completed && tier < TierCount()) {
    status = AchievementStatus::InProgress;
    UpdateAchievement();
    return;
  }
  status = s;
}

void AchievementInfo::SetTier(int t) {
  // A tier equal to TierCount() is valid and means that the whole ladder was collected, so only
  // larger values are cut.
  tier = std::min(t, TierCount());
}

ZVDouble AchievementInfo::GetCurrentTierRequirement() const {
  if (requirement.empty()) return ZVDouble();
  // A finished ladder stands one past its last requirement, so the clamp keeps showing that one:
  // with 10,100 and tier 2 the index is 1 and the answer 100.
  return requirement[std::clamp(tier, 0, TierCount() - 1)];
}

int AchievementInfo::GetCurrentTierDiamondReward() const {
  // The bounds come before the test group, so a finished ladder has no reward in that group
  // either.
  if (tier < 0 || tier >= static_cast<int>(diamondReward.size())) return 0;
  if (TestGroupModel* groups = TestGroupModel::instance();
      groups && groups->IsInLowAchievementDiamonds()) {
    return ServerVarsModel::progressionAchievementTestDiamondReward;
  }
  return diamondReward[tier];
}

ZVDouble AchievementInfo::GetProgress() const {
  const ZVDouble r = GetCurrentTierRequirement();
  // Only the displayed value is capped: 150 against 100 shows as 100, while the stored counter
  // keeps 150 for the next tier.
  return progress > r ? r : progress;
}

std::string AchievementInfo::GetProgressString() const {
  return ZVTool::ShowDoubleInShortString(GetProgress()) + "/" +
         ZVTool::ShowDoubleInShortString(GetCurrentTierRequirement());
}

int AchievementInfo::GetDiamondsCollected() const {
  int sum = 0;
  // Tiers below the current one have been collected: rewards 5,10,20 at tier 2 give 15.
  for (int i = 0; i < tier && i < static_cast<int>(diamondReward.size()); ++i) {
    sum += diamondReward[i];
  }
  return sum;
}

std::string AchievementInfo::ToString() const {
  return std::string(EnumName(type)) + " " + GetProgressString() + " " +
         std::string(EnumName(status)) + " " + progress.ToString() + " " + std::to_string(tier);
}
