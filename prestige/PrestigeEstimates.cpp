// What a prestige will pay, estimated on the client from the stage, the bonus engine and the
// server variables. The server computes the real result.
#include <algorithm>
#include <climits>
#include <cmath>

#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeHooks.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerVarsModel.h"

namespace {

// Turns the current stage, the bonus totals and the server variables into the amounts a prestige
// would pay: relics, seasonal relics, multiplier steps and skill points. Base amounts come from
// the stage, then bonuses and the steps the prestige itself would add are applied.
// GetPrestigeRewardAmount and GetPrestigeBonusAmount split each reward into a base and an extra
// part, and GetTotalPrestigeRewardValue joins them again. The held multipliers and the best paid
// stage are only read here, so asking for an estimate changes nothing. Without a bonus model the
// totals read as zero, which also zeroes the products built on them.
ZVDouble TotalOf(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonus(type) : ZVDouble::Zero;
}

int ToInt(const ZVDouble& value) {
  // NaN goes first because it fails both range comparisons and would reach the cast. The two
  // limits keep out-of-range and infinite values away from it as well.
  if (ZVDouble::IsNaN(value)) return 0;
  if (value > ZVDouble(static_cast<double>(INT_MAX))) return INT_MAX;
  if (value < ZVDouble(static_cast<double>(INT_MIN))) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

// Copies the server values afresh on each call, so a change in them counts from the next estimate
// on.
RelicFormulaVars PrestigeModel::RelicVars() {
  using M = ServerVarsModel;
  RelicFormulaVars v;
  v.relicsStageMax = M::relicsStageMax;
  v.relicStageOffset = M::relicStageOffset;
  v.relicStageMult1 = M::relicStageMult1;
  v.relicStageMult2 = M::relicStageMult2;
  v.relicStageMult3 = M::relicStageMult3;
  v.relicStageBase = M::relicStageBase;
  v.relicStageBase2 = M::relicStageBase2;
  v.relicStageExpo = M::relicStageExpo;
  v.relicStageExpo2 = M::relicStageExpo2;
  v.relicStageExpo3 = M::relicStageExpo3;
  v.relicStageExpoMax3 = M::relicStageExpoMax3;
  return v;
}

SeasonalRelicFormulaVars PrestigeModel::SeasonalRelicVars() {
  using M = ServerVarsModel;
  SeasonalRelicFormulaVars v;
  v.seasonalRelicStageMult = M::seasonalRelicStageMult;
  v.seasonalRelicStageBase = M::seasonalRelicStageBase;
  v.seasonalRelicStageOffset = M::seasonalRelicStageOffset;
  v.seasonalRelicStageExpMult = M::seasonalRelicStageExpMult;
  return v;
}

// Left unrounded, because the full relic total multiplies it further. A base of 10.2 with a factor
// of 1.5 gives 15.3 and pays 16; rounding first would give 11 times 1.5, and so 17.
ZVDouble PrestigeModel::GetBonusRelicsFromStageCount(int stage) const {
  return PrestigeRelicFormula::BaseRelics(stage, RelicVars());
}

ZVDouble PrestigeModel::GetBonusRelicsFromStageCount() const {
  return ZVDouble::Ceiling(GetBonusRelicsFromStageCount(CurrentStage()));
}

// The held steps add up linearly on top of 1: at a rate of 0.01, 50 steps make a factor of 1.5.
ZVDouble PrestigeModel::GetCurrentAdditiveRelicMultiplierBonus() const {
  return ZVDouble(1.0f + ServerVarsModel::stageRushToRelicMultiplier *
                             static_cast<float>(AdditiveRelicMultiplier));
}

// With `isOnPrestige` the result is what prestiging now would pay, including the steps that same
// prestige earns. Without it, only the held steps count.
ZVDouble PrestigeModel::GetTotalRelicsFromStageCount(int stage, bool isOnPrestige) const {
  ZVDouble m = GetCurrentAdditiveRelicMultiplierBonus();
  if (isOnPrestige) {
    // Pending steps join the held ones inside the same factor and do not compound. At a rate of
    // 0.01, 50 held and 5 pending steps make 1.55.
    m += ZVDouble(ServerVarsModel::stageRushToRelicMultiplier *
                  static_cast<float>(GetRewardableAdditiveRelicMultiplierAmount()));
  }
  ZVDouble t = TotalOf(BonusType::PrestigeRelic) * GetBonusRelicsFromStageCount(stage);
  // This bonus is a share on top of 1, so a total of 0.25 multiplies by 1.25 and a total of zero
  // changes nothing. PrestigeRelic and OnlyPrestigeRelic are plain factors, where a zero wipes out
  // the result.
  t *= ZVDouble(1) + TotalOf(BonusType::PrestigeRelicAdditive);
  t *= m;
  if (isOnPrestige) t *= TotalOf(BonusType::OnlyPrestigeRelic);
  return ZVDouble::Ceiling(t);
}

ZVDouble PrestigeModel::GetTotalRelicsFromStageCount(bool isOnPrestige) const {
  return GetTotalRelicsFromStageCount(CurrentStage(), isOnPrestige);
}

bool PrestigeModel::IsPastMaxStageRelics() const {
  return CurrentStage() >= ServerVarsModel::relicsStageMax;
}

int PrestigeModel::GetAdditiveRelicMultiplierBaseAdditiveIncrement() const {
  return ServerVarsModel::advancedRelicMultiplierFarmIncrBy +
         ToInt(TotalOf(BonusType::AdditiveRelicMultiplierEarned));
}

// The new player multiplier replaces the regular boost; the two never stack. The product is
// rounded down, so an increment of 3 at 1.5 gains 4.
int PrestigeModel::GetUncappedAdditiveAdvancedStartGain() const {
  const ZVDouble multiplier = HasNewPlayerBonus()
                                  ? TotalOf(BonusType::NewPlayerAdditiveAdvancedStartBonusMult)
                                  : TotalOf(BonusType::AdditiveRelicMultiplierBoost);
  const double gain =
      static_cast<double>(ZVDouble(GetAdditiveRelicMultiplierBaseAdditiveIncrement()) * multiplier);
  // Positive infinity becomes the largest int, while NaN and negative infinity become 0, since
  // neither is greater than zero.
  if (!std::isfinite(gain)) return gain > 0 ? INT_MAX : 0;
  // Clamped while still a double, because casting a value outside the range of int is undefined.
  return static_cast<int>(
      std::clamp(std::floor(gain), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// The gain shrinks to the room left below the server maximum: with a maximum of 100 and 97 held, a
// gain of 5 becomes 3. If more than the maximum is held, the room counts as 0 and not as a
// negative number.
int PrestigeModel::GetAdditiveRelicMultiplierGain() const {
  return std::min(
      GetUncappedAdditiveAdvancedStartGain(),
      std::max(0, ServerVarsModel::additiveRelicMultiplierMax - AdditiveRelicMultiplier));
}

// The cap grows with the season's highest stage until the server maximum takes over. At 0.5, a
// highest stage of 1001 allows 500 steps. Without a player the stage counts as 0, and so does the
// cap.
int PrestigeModel::GetAdditiveRelicMultilpierCap() const {
  PlayerModel* player = PlayerModel::instance();
  const float seasonMax = player ? static_cast<float>(player->GetSeasonalMaxStageReached()) : 0.0f;
  return std::min(ServerVarsModel::additiveRelicMultiplierMax,
                  static_cast<int>(std::floor(ServerVarsModel::additiveRelicMultPrestigeMaxPercent *
                                              seasonMax)));
}

// Two conditions must both hold, so the higher stage wins: the farm stage from the scaling
// formula, and the lowest stage whose share covers the held steps plus the gain. With 40 held, a
// gain of 5 and a share of 0.5, the second one is 90.
int PrestigeModel::GetRequiredStageForAdditiveRelicMultiplier() const {
  const float percent = ServerVarsModel::additiveRelicMultPrestigeMaxPercent;
  // Stays in place when the share is zero or negative. That avoids the division and puts the
  // required stage out of practical reach.
  int required = INT_MAX;
  if (percent > 0) {
    required = static_cast<int>(std::ceil(
        static_cast<float>(AdditiveRelicMultiplier + GetAdditiveRelicMultiplierGain()) / percent));
  }
  return std::max(
      PerformStageScalingFormula(ServerVarsModel::advancedStartPrestigeFarmStagePercentage),
      required);
}

bool PrestigeModel::CanReceiveAdditiveRelicMultipler() const {
  return CurrentStage() >= GetRequiredStageForAdditiveRelicMultiplier();
}

// The gain counts only once the required stage is reached; below it, the held value is returned
// within its limits.
int PrestigeModel::GetNextAdditiveRelicMultiplier(bool& hasReachedCap) const {
  int n = AdditiveRelicMultiplier;
  if (CanReceiveAdditiveRelicMultipler()) n += GetAdditiveRelicMultiplierGain();
  // The flag is tested against the stage-based cap and the returned value is limited by the server
  // maximum, so the two can differ. With a maximum of 100 and a cap of 60, a value of 70 is
  // returned as 70 with the flag set.
  hasReachedCap = n >= GetAdditiveRelicMultilpierCap();
  return std::clamp(n, 0, ServerVarsModel::additiveRelicMultiplierMax);
}

int PrestigeModel::GetNextAdditiveRelicMultiplier() const {
  bool capped = false;
  return GetNextAdditiveRelicMultiplier(capped);
}

// Returns the step count itself as a double; the relic rate is not applied here.
double PrestigeModel::GetNextAdditiveRelicMultiplierBonus(bool& hasReachedCap) const {
  return static_cast<double>(GetNextAdditiveRelicMultiplier(hasReachedCap));
}

bool PrestigeModel::HasAdditiveRelicMultiplerBonus() const {
  return HasNewPlayerBonus() || PrestigeHooks::Get().isAdditiveRelicMultiplierEventActive();
}

// The new player's text takes precedence over the event's, in line with the choice of multiplier
// in the gain. The event is asked for its text only while it is active.
std::string PrestigeModel::GetAdditiveAdvancedStartBonusString() const {
  if (HasNewPlayerBonus()) {
    BonusModel* bonuses = BonusModel::instance();
    return bonuses ? bonuses->GetBonusDisplayString(
                         BonusType::NewPlayerAdditiveAdvancedStartBonusMult, "")
                   : std::string();
  }
  const PrestigeHooks& hooks = PrestigeHooks::Get();
  return hooks.isAdditiveRelicMultiplierEventActive() ? hooks.additiveRelicMultiplierEventText()
                                                      : std::string();
}

// Empty once the stage is reached, so the hint shows only while the gain is still ahead.
std::string PrestigeModel::GetAdditiveRelicMultiplierIncAtStageString() const {
  if (CanReceiveAdditiveRelicMultipler()) return "";
  return LocalizationModel::GetLocalizedStringFormat("ADDITIVE_ADVANCED_START_AT_LEVEL",
                                                     GetAdditiveRelicMultiplierGain(),
                                                     GetRequiredStageForAdditiveRelicMultiplier());
}

// Compares against the clamped next value, so it is 0 below the required stage. It also stays 0
// when more than the server maximum is held: 110 against 100 would otherwise give -10.
int PrestigeModel::GetRewardableAdditiveRelicMultiplierAmount() const {
  return std::max(0, GetNextAdditiveRelicMultiplier() - AdditiveRelicMultiplier);
}

// Looks at the value after the prestige, so it already turns true when the coming gain is what
// reaches the cap.
bool PrestigeModel::HasReachedMaxAdditiveRelicMultiplier() const {
  return GetNextAdditiveRelicMultiplier() >= GetAdditiveRelicMultilpierCap();
}

double PrestigeModel::GetBonusSeasonalRelicsFromStageCount(int stage) const {
  return PrestigeRelicFormula::BaseSeasonalRelics(stage, SeasonalRelicVars());
}

ZVDouble PrestigeModel::GetBaseSeasonalRelics(int stage) const {
  return ZVDouble(GetBonusSeasonalRelicsFromStageCount(stage));
}

ZVDouble PrestigeModel::GetBaseSeasonalRelics() const {
  return GetBaseSeasonalRelics(CurrentStage());
}

// The limit is a product: 3 days, an increment of 2 and a daily maximum of 5 allow 30 steps.
// Outside a season it is 0, and the day count is not asked for.
int PrestigeModel::GetMaxSeasonalRelicsMultiplier() const {
  const PrestigeHooks& hooks = PrestigeHooks::Get();
  if (!GameFacts::Get().isPlayerSeasonActive()) return 0;
  return hooks.daysInSeason() * ServerVarsModel::seasonalRelicMultiplierFarmIncrBy *
         ServerVarsModel::seasonalRelicMultiplierPrestigeMaxDaily;
}

// Also true outside a season with no steps held, since the limit is then 0.
bool PrestigeModel::HasReachedMaxSeasonalRelicMultiplier() const {
  return SeasonalRelicMultiplier >= GetMaxSeasonalRelicsMultiplier();
}

int PrestigeModel::GetRequiredStageForSeasonalRelicMultiplier() const {
  return PerformStageScalingFormula(
      static_cast<float>(ServerVarsModel::seasonalRelicMuliplierPrestigeFarmStagePercent));
}

// The stage, an active season and room below the limit are all required. The strict comparison is
// the exact opposite of HasReachedMaxSeasonalRelicMultiplier.
bool PrestigeModel::CanReceiveSeasonalRelicMultiplier() const {
  return CurrentStage() >= GetRequiredStageForSeasonalRelicMultiplier() &&
         GameFacts::Get().isPlayerSeasonActive() &&
         SeasonalRelicMultiplier < GetMaxSeasonalRelicsMultiplier();
}

// Adds the increment without checking the stage or the season, so callers that need those
// conditions ask CanReceiveSeasonalRelicMultiplier first.
int PrestigeModel::GetNextSeasonalRelicMultiplier(bool& hasReachedCap) const {
  const int max = GetMaxSeasonalRelicsMultiplier();
  const int n = SeasonalRelicMultiplier + ServerVarsModel::seasonalRelicMultiplierFarmIncrBy;
  // Landing exactly on the limit does not set the flag. With a limit of 30 and an increment of 2,
  // 28 gives 30 and false, while 29 gives 30 and true.
  hasReachedCap = n > max;
  return std::min(n, max);
}

// The refresh falls on the next UTC midnight, whatever the player's local time zone.
DateTime PrestigeModel::GetNextSeasonalRelicMultiplierRefresh() const {
  return ZVTime::currentTimeUTC().Date().AddDays(1);
}

std::string PrestigeModel::GetSeasonalRelicMultiplierIncAtStageString() const {
  if (CanReceiveSeasonalRelicMultiplier()) return "";
  return LocalizationModel::GetLocalizedStringFormat(
      "ADDITIVE_ADVANCED_START_AT_LEVEL", ServerVarsModel::seasonalRelicMultiplierFarmIncrBy,
      GetRequiredStageForSeasonalRelicMultiplier());
}

// Gathers the inputs for the shared seasonal formula. `heldSteps` keeps the present count, while
// `countedSteps` moves ahead to include the step this prestige would earn.
SeasonalRelicBonuses PrestigeModel::GetSeasonalRelicBonuses(bool isOnPrestige) const {
  SeasonalRelicBonuses b;
  b.heldSteps = SeasonalRelicMultiplier;
  b.countedSteps = SeasonalRelicMultiplier;
  b.additive = TotalOf(BonusType::SeasonalRelicAdditive);
  b.stepBase = ServerVarsModel::seasonalRelicMultiplierBase;
  if (isOnPrestige) {
    b.fromPrestige = TotalOf(BonusType::SeasonalRelicsFromPrestige);
    bool capped = false;
    // The check comes first because the next value is computed without one. The cap flag is
    // required by the signature and not used here.
    if (CanReceiveSeasonalRelicMultiplier()) b.countedSteps = GetNextSeasonalRelicMultiplier(capped);
  }
  return b;
}

ZVDouble PrestigeModel::GetSeasonalRelicMultiplier(bool isOnPrestige) const {
  return PrestigeRelicFormula::SeasonalRelicMultiplier(GetSeasonalRelicBonuses(isOnPrestige));
}

// Not rounded here; the seasonal amount is rounded up in GetTotalPrestigeRewardValue.
ZVDouble PrestigeModel::GetTotalSeasonalRelicsFromStageCount(int stage, bool isOnPrestige) const {
  return GetBaseSeasonalRelics(stage) * GetSeasonalRelicMultiplier(isOnPrestige);
}

bool PrestigeModel::HasBonusPrestigeSeasonalRelics() const {
  return PrestigeRelicFormula::HasSeasonalRelicBonus(GetSeasonalRelicBonuses(true));
}

// Pays one point for each multiple of the delta passed since the best stage already counted. With
// a delta of 50, going from 140 to 160 passes 150 and pays 3 - 2 = 1. Dividing the difference of
// 20 would pay nothing, so each stage is divided on its own.
int PrestigeModel::GetSkillPointsFromPrestige(int stage) const {
  const int delta = ServerVarsModel::skillPointsPrestigeDelta;
  if (delta == 0) return 0;
  const int capped = std::min(stage, ServerVarsModel::skillPointsPrestigeMax);
  // A stage below the best one counted would give a negative number, so the result stops at 0 and
  // no stage pays twice.
  return std::max(capped / delta - maxPrestigeStageForSkillPoints / delta, 0);
}

int PrestigeModel::GetSkillPointsFromPrestige() const {
  return GetSkillPointsFromPrestige(CurrentStage());
}

// Steps are counted from the minimum stage. With a minimum of 100 and a delta of 50, stage 230
// leads to 250. Standing exactly on 250 leads to 300, so the answer lies beyond the present stage.
int PrestigeModel::GetNextStageLevelForSkillPoints() const {
  const int delta = ServerVarsModel::skillPointsPrestigeDelta;
  const int s = std::max(maxPrestigeStageForSkillPoints, CurrentStage());
  if (delta == 0) return s;
  return s + delta - ((s - ServerVarsModel::skillPointsPrestigeMin) % delta);
}

int PrestigeModel::GetHolidayCurrencyFarmStage() const {
  return PerformStageScalingFormula(ServerVarsModel::holidayCurrencyFarmingStagePercentage);
}

ZVDouble PrestigeModel::GetPrestigeRewardAmount(PrestigeRewardType type) const {
  switch (type) {
    case PrestigeRewardType::Artifact: return GetBonusRelicsFromStageCount();
    case PrestigeRewardType::SkillPoint: return ZVDouble(GetSkillPointsFromPrestige());
    case PrestigeRewardType::FirstTimePrestige:
      return ZVDouble(ServerVarsModel::firstPrestigeEquipmentAmount);
    case PrestigeRewardType::AdditiveRelicMultiplier:
      // Only the unboosted part counts as the reward; the rest appears as the bonus. With an
      // increment of 2 and 5 steps to gain, this gives 2 and the bonus gives 3. If the cap leaves
      // just 1 step, this gives 1 and the bonus 0.
      return CanReceiveAdditiveRelicMultipler()
                 ? ZVDouble(std::min(GetAdditiveRelicMultiplierBaseAdditiveIncrement(),
                                     GetRewardableAdditiveRelicMultiplierAmount()))
                 : ZVDouble::Zero;
    case PrestigeRewardType::SeasonalRelics:
      return GameFacts::Get().isPlayerSeasonActive() ? GetBaseSeasonalRelics() : ZVDouble::Zero;
    case PrestigeRewardType::SeasonalRelicsMultiplier:
      return CanReceiveSeasonalRelicMultiplier()
                 ? ZVDouble(ServerVarsModel::seasonalRelicMultiplierFarmIncrBy)
                 : ZVDouble::Zero;
    case PrestigeRewardType::HolidayCurrency:
    case PrestigeRewardType::GorakSouls:
    case PrestigeRewardType::BombGameEventCurrency:
    case PrestigeRewardType::ClanPrestigeMinigameCurrency:
    case PrestigeRewardType::SoloPrestigeMinigameCurrency:
      // These amounts depend on events, so the hook supplies them and gets the type to tell them
      // apart.
      return PrestigeHooks::Get().eventPrestigeReward(type);
    default: return ZVDouble::Zero;
  }
}

ZVDouble PrestigeModel::GetPrestigeBonusAmount(PrestigeRewardType type) const {
  switch (type) {
    case PrestigeRewardType::Artifact:
      // Taken as the difference from the full total, so that base and bonus add up to exactly the
      // relics of the prestige.
      return GetTotalRelicsFromStageCount(true) - GetPrestigeRewardAmount(type);
    case PrestigeRewardType::AdditiveRelicMultiplier:
      return ZVDouble(std::max(0, GetRewardableAdditiveRelicMultiplierAmount() -
                                      GetAdditiveRelicMultiplierBaseAdditiveIncrement()));
    case PrestigeRewardType::SeasonalRelics:
      // The same bonus the server adds to the prestige it pays.
      return PrestigeRelicFormula::SeasonalRelicBonus(GetBaseSeasonalRelics(),
                                                      GetSeasonalRelicBonuses(true));
    default: return ZVDouble::Zero;
  }
}

ZVDouble PrestigeModel::GetTotalPrestigeRewardValue(PrestigeRewardType type) const {
  ZVDouble total = GetPrestigeRewardAmount(type) + GetPrestigeBonusAmount(type);
  // Rounded once, after adding: 3.4 and 1.3 make 4.7 and pay 5, where rounding each part up would
  // pay 6.
  if (type == PrestigeRewardType::SeasonalRelics) total = ZVDouble::Ceiling(total);
  return total;
}

// Checks base and bonus together, so a reward whose parts come to zero is not counted as earnable.
bool PrestigeModel::CanEarnReward(PrestigeRewardType type) const {
  return GetTotalPrestigeRewardValue(type) > ZVDouble::Zero;
}
