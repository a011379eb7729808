/*
 * Counts taps, kills, fairies, prestiges and elapsed time, and turns each count into a bonus whose
 * strength is set by a rate bonus in the BonusModel. Game events raise a counter and then call the
 * matching Update method, which reads the capped count and the rate and posts the result through
 * PostLinear or PostPower. A change to a rate comes back through OnBonusUpdated and runs the same
 * Update methods. Loading only fills the fields; OnGameLoaded does the first full posting.
 * Time-based bonuses also run on timers, which the two Manage methods start and stop.
 */
#include "player/bonus/StatsTrackedBonusModel.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "foundation/GameEvents.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerVarsModel.h"

// Derives bonuses from other totals: right after the engine and its other derived model.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("IntersectionalBonusModel"),
                        StatsTrackedBonusModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, StatsTrackedBonusModel);
SKYREND_SERVER_SAVE_PARTICIPANT(StatsTrackedBonusModel);

namespace {

// These two names identify the timers: CancelInvoke finds a running timer by the same string it
// was started with.
constexpr const char* kPrestigeSecondRepeat = "UpdateGoldAllPerPrestigeSecondBonus";
constexpr const char* kMidnightUpdate = "PerformAndScheduleNextUpdate";
// The key under which the server's data carries the season's prestige count; it differs from the
// key used in the local save.
constexpr const char* kSeasonPrestigeCount = "season_prestige_count";

// Counts kept in the save: a negative one can only come from a damaged file, and it would turn
// a bonus into a cut.
int ReadCount(const char* key, int value) {
  // For example, a count of -3 at a linear rate of 0.1 would give 1 - 0.3 = 0.7, a 30% cut. Read
  // as 0 it gives the neutral 1.
  if (value >= 0) return value;
  platform::LogError("bonus", std::string("StatsTrackedBonusModel: negative ") + key + " " +
                                  std::to_string(value) + " read as 0");
  return 0;
}

void Increment(int& counter) {
  // Stops at INT_MAX, because overflowing a signed int is undefined behaviour.
  if (counter < INT_MAX) ++counter;
}

// True when the rate total equals the neutral value the model gives for that type, so the bonus
// derived from it has nothing to contribute.
bool RateIsIdentity(const BonusModel& bonuses, BonusType rate) {
  return bonuses.GetBonus(rate) == bonuses.GetBonusIdentity(rate);
}

// 1 + rate x count.
void PostLinear(BonusType rate, BonusType target, long long count, const char* identifier,
                bool broadcast = true) {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  // A rate of 0.02 and a count of 50 give 1 + 0.02 x 50 = 2, which doubles a target that
  // multiplies its contributions. A rate or count of 0 gives the neutral 1.
  ZVDouble value = ZVDouble::One + bonuses->GetBonus(rate) * ZVDouble(static_cast<double>(count));
  bonuses->ModifyBonus(target, value, identifier, broadcast);
}

// rate ^ count; with removeAtIdentity, an unused rate takes the bonus out instead.
void PostPower(BonusType rate, BonusType target, long long count, const char* identifier,
               bool removeAtIdentity, bool broadcast = true) {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  if (removeAtIdentity && RateIsIdentity(*bonuses, rate)) {
    // Removal passes true even when the caller asked for a quiet post, so listeners hear that the
    // bonus has gone.
    bonuses->RemoveBonus(identifier, true);
    return;
  }
  // A rate of 1.5 and a count of 2 give 2.25. A count of 0 gives 1 for any non-zero rate, so a
  // fresh counter is neutral.
  ZVDouble value = ZVDouble::Pow(bonuses->GetBonus(rate), static_cast<double>(count));
  bonuses->ModifyBonus(target, value, identifier, broadcast);
}

}  // namespace

// Subscribes to everything that can change a count or a rate, and posts nothing itself: saved
// counts are not relied on until the GameLoaded step runs OnGameLoaded. Without a BonusModel the
// counters still run, but rate changes are not heard.
void StatsTrackedBonusModel::Awake() {
  BonusHooks& hooks = BonusHooks::Get();
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] { OnGameLoaded(); }));
  connections_.push_back(GameEvents::Prestige().Connect([this] { OnPrestige(); }));
  connections_.push_back(hooks.connectPlayerTapped([this] { OnPlayerTapped(); }));
  connections_.push_back(hooks.connectMonsterDeathMoment(
      [this](const BonusMonsterDeath& monster) { OnMonsterDeathMoment(monster); }));
  connections_.push_back(hooks.connectFairyTapped([this] { OnFairyTapped(); }));
  connections_.push_back(hooks.connectSeasonJoinedOrLeft([this] { OnEndgameSeasonChanged(); }));
  connections_.push_back(
      hooks.connectSeasonMaxStageChanged([this] { OnEndgameSeasonMaxStageChanged(); }));
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect(
        [this](BonusType type, ZVDouble amount) { OnBonusUpdated(type, amount); }));
  }
}

void StatsTrackedBonusModel::OnDestroy() {
  // The connected handlers capture this, so none may outlive the component. Every connection made
  // in Awake is held in this list.
  connections_.clear();
}

// The cap is applied on reading, here and in the similar getters below, while the field keeps the
// raw count. With 130 taps and a cap of 100 this returns 100; if the server later raises the cap
// to 120, the next update uses 120 without losing any taps.
int StatsTrackedBonusModel::NumberOfTapsPerPrestige() const {
  return std::min(numberOfTapsPerPrestige, ServerVarsModel::maximumTapsDuringAPrestige);
}
int StatsTrackedBonusModel::NumberOfRadeduvozePerPrestige() const {
  return std::min(numberOfRadeduvozePerPrestige,
                  ServerVarsModel::maximumRadeduvozesKilledDuringAPrestige);
}
int StatsTrackedBonusModel::NumberOfFairyTappedPerPrestige() const {
  return std::min(numberOfFairyTappedPerPrestige,
                  ServerVarsModel::maximumFairyTappedDuringAPrestige);
}
// Whole seconds, with the fraction dropped: 1.9 s counts as 1. The result is negative if the clock
// now reads earlier than the stored time, which UpdateGoldAllPerPrestigeSecondBonus handles with
// its lower limit.
long long StatsTrackedBonusModel::SecondsSincePrestige() const {
  return static_cast<long long>(
      std::trunc((ZVTime::currentTimeUTC() - timeSinceLastPrestige).TotalSeconds()));
}
int StatsTrackedBonusModel::NumberOfGoraksDefeatedPerSeason() const {
  return std::min(numberOfGoraksDefeatedPerSeason,
                  ServerVarsModel::maximumGoraksKilledDuringASeason);
}
int StatsTrackedBonusModel::NumberOfRadeduvozeDefeatedPerSeason() const {
  return std::min(numberOfRadeduvozeDefeatedPerSeason,
                  ServerVarsModel::maximumRadeduvozesKilledDuringASeason);
}
int StatsTrackedBonusModel::NumberOfPrestigePerSeason() const {
  return std::min(numberOfPrestigePerSeason, ServerVarsModel::maximumPrestigesDuringASeason);
}
int StatsTrackedBonusModel::NumberOfFairyTappedPerSeason() const {
  return std::min(numberOfFairyTappedPerSeason, ServerVarsModel::maximumFairiesDuringASeason);
}
// Counts full 24-hour spans since the season's start, so 36 hours is day 1. The clamp comes before
// the cast because converting a double outside the int range is undefined behaviour.
int StatsTrackedBonusModel::NumberOfSeasonDays() const {
  double days =
      std::trunc((ZVTime::currentTimeUTC() - BonusHooks::Get().seasonStart()).TotalDays());
  return static_cast<int>(std::clamp(days, double(INT_MIN), double(INT_MAX)));
}
int StatsTrackedBonusModel::MaxStageSeason() const {
  return GameFacts::Get().seasonalMaxStageReached();
}
// Before the season's start the day count can be negative, and a negative exponent would turn the
// bonus into a cut: 1.5 to the power -2 is about 0.44. Held at 0, the power is 1.
int StatsTrackedBonusModel::SeasonDayExponent() const {
  return std::max(0, NumberOfSeasonDays());
}

// Sets the season's prestige count rather than adding to it, then refreshes both bonuses built on
// it. OnPrestige does not touch this count.
void StatsTrackedBonusModel::UpdatePrestigePerSeason(int count) {
  numberOfPrestigePerSeason = ReadCount(kSeasonPrestigeCount, count);
  UpdateTapDamagePerSeasonPrestigeBonus();
  UpdateGoldAllPerSeasonPrestige();
}

void StatsTrackedBonusModel::UpdatePetDamagePerPrestigeTapBonus() {
  PostLinear(BonusType::PetDamagePerPrestigeTap, BonusType::PetDamage, NumberOfTapsPerPrestige(),
             PET_DAMAGE_PER_PRESTIGE_TAP_ID);
}
// Uses a power, so each counted kill multiplies the bonus by the rate again. If the rate is at its
// neutral value, the contribution is removed instead of being posted as 1.
void StatsTrackedBonusModel::UpdateGoldAllPerPrestigeRadeduvozeBonus() {
  PostPower(BonusType::GoldAllPerPrestigeRadeduvoze, BonusType::GoldAll,
            NumberOfRadeduvozePerPrestige(), GOLD_ALL_PER_PRESTIGE_RADEDUVOZE_ID, true);
}
// The final false makes the ordinary post quiet, so listeners to bonusUpdatedDelegate do not hear
// each fairy. Removal at a neutral rate is still announced.
void StatsTrackedBonusModel::UpdateJackpotGoldPerPrestigeFairyBonus() {
  PostPower(BonusType::JackpotGoldPerPrestigeFairy, BonusType::JackpotGold,
            NumberOfFairyTappedPerPrestige(), JACKPOT_GOLD_PER_PRESTIGE_FAIRY_ID, true, false);
}
void StatsTrackedBonusModel::UpdateGoldAllPerPrestigeSecondBonus() {
  long long seconds = SecondsSincePrestige();
  // Starts at 1 so the bonus counts from the moment of prestige, and ends at the server's maximum:
  // 0 s gives 1, and 5000 s with a maximum of 3600 gives 3600.
  long long n = seconds < 1
                    ? 1
                    : std::min<long long>(seconds, ServerVarsModel::maximumSecondsDuringAPrestige);
  // Posted without a broadcast because the timer in ManagePrestigeTimeBonus repeats it every
  // second.
  PostLinear(BonusType::GoldAllPerPrestigeSecond, BonusType::GoldAll, n,
             GOLD_ALL_PER_PRESTIGE_SECOND_ID, false);
}
// Shares its counter with UpdateCannonDamagePerSeasonGorakBonus, so the two must be refreshed
// together whenever that counter changes.
void StatsTrackedBonusModel::UpdateClanshipDamagePerSeasonGorakBonus() {
  PostLinear(BonusType::ClanShipDamagePerSeasonGorak, BonusType::ClanShipDamage,
             NumberOfGoraksDefeatedPerSeason(), CLANSHIP_DAMAGE_PER_SEASON_GORAK_ID);
}
void StatsTrackedBonusModel::UpdateCannonDamagePerSeasonGorakBonus() {
  PostLinear(BonusType::CannonDamagePerSeasonGorak, BonusType::CannonDamage,
             NumberOfGoraksDefeatedPerSeason(), CANNON_DAMAGE_PER_SEASON_GORAK_ID);
}
void StatsTrackedBonusModel::UpdateGoldAllPerSeasonRadeduvoze() {
  PostLinear(BonusType::GoldAllPerSeasonRadeduvoze, BonusType::GoldAll,
             NumberOfRadeduvozeDefeatedPerSeason(), GOLD_ALL_PER_SEASON_RADEDUVOZE_ID);
}
void StatsTrackedBonusModel::UpdateTapDamagePerSeasonPrestigeBonus() {
  PostLinear(BonusType::TapDamagePerSeasonPrestige, BonusType::TapDamage,
             NumberOfPrestigePerSeason(), TAP_DAMAGE_PER_SEASON_PRESTIGE_ID);
}
void StatsTrackedBonusModel::UpdateTwilightBoostPerSeasonFairyBonus() {
  PostLinear(BonusType::TwilightBoostPerSeasonFairy, BonusType::TwilightFairySkillAmount,
             NumberOfFairyTappedPerSeason(), TWILIGHT_BOOST_PER_SEASON_FAIRY_ID);
}
// GoldAll also receives contributions for prestige kills, prestige seconds and season kills. Each
// has its own identifier, so posting one does not replace another.
void StatsTrackedBonusModel::UpdateGoldAllPerSeasonPrestige() {
  PostLinear(BonusType::GoldAllPerSeasonPrestige, BonusType::GoldAll, NumberOfPrestigePerSeason(),
             GOLD_ALL_PER_SEASON_PRESTIGE_ID);
}
// The stage comes from GameFacts and not from a counter here. With removeAtIdentity off, a neutral
// rate of 1 is posted as 1 instead of being removed. The lower limit of 0 keeps a negative stage
// from becoming a negative exponent.
void StatsTrackedBonusModel::UpdateDamagePerMaxStageBonus() {
  PostPower(BonusType::DamagePerMaxStage, BonusType::AllDamage, std::max(0, MaxStageSeason()),
            DAMAGE_PER_SEASON_MAX_STAGE_ID, false);
}
// The four season-day updates share the same exponent and differ in rate, target and identifier.
// They do not check for an active season themselves; ManageSeasonTimeBonus does that before it
// starts them.
void StatsTrackedBonusModel::UpdateUltraDaggerDamagePerSeasonDayBonus() {
  PostPower(BonusType::UltraDaggerDamagePerSeasonDay, BonusType::UltraDaggerDamage,
            SeasonDayExponent(), ULTRA_DAGGER_DAMAGE_PER_SEASON_DAY_ID, true);
}
void StatsTrackedBonusModel::UpdateAllDamagePerSeasonDayBonus() {
  PostPower(BonusType::AllDamagePerSeasonDay, BonusType::AllDamage, SeasonDayExponent(),
            ALL_DAMAGE_PER_SEASON_DAY_ID, true);
}
void StatsTrackedBonusModel::UpdateJackpotGoldPerSeasonDayBonus() {
  PostPower(BonusType::JackpotGoldPerSeasonDay, BonusType::JackpotGold, SeasonDayExponent(),
            JACK_POT_GOLD_PER_SEASON_DAY_ID, true);
}
void StatsTrackedBonusModel::UpdateCritDamagePerSeasonDayBonus() {
  PostPower(BonusType::CritDamagePerSeasonDay, BonusType::CritDamage, SeasonDayExponent(),
            CRIT_DAMAGE_PER_SEASON_DAY_ID, true);
}

// Decides whether the per-second bonus should run at all. It is called on load, on prestige and on
// each announced change of the rate, and may be called repeatedly.
void StatsTrackedBonusModel::ManagePrestigeTimeBonus() {
  // Cancelling first leaves at most one repeating timer, and leaves none when the method returns
  // early below.
  CancelInvoke(kPrestigeSecondRepeat);
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  // DateTime::MinValue is what LoadFromSaveDict stores when the save has no prestige time.
  // Counting from it would give the full capped bonus at once, so it is treated as no prestige
  // yet.
  if (RateIsIdentity(*bonuses, BonusType::GoldAllPerPrestigeSecond) ||
      timeSinceLastPrestige == DateTime::MinValue) {
    bonuses->RemoveBonus(GOLD_ALL_PER_PRESTIGE_SECOND_ID, true);
    return;
  }
  // Posts straight away, since the repeating timer first fires a second later.
  UpdateGoldAllPerPrestigeSecondBonus();
  InvokeRepeating(kPrestigeSecondRepeat, 1.0f, 1.0f,
                  [this] { UpdateGoldAllPerPrestigeSecondBonus(); });
}

// Rebuilds the season-day bonuses from the current rates and season state. Any earlier midnight
// timer is cancelled first, so repeated calls leave a single chain of updates.
void StatsTrackedBonusModel::ManageSeasonTimeBonus() {
  CancelInvoke(kMidnightUpdate);
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  struct DayBonus {
    BonusType rate;
    const char* identifier;
  };
  static constexpr DayBonus kDayBonuses[] = {
      {BonusType::UltraDaggerDamagePerSeasonDay, ULTRA_DAGGER_DAMAGE_PER_SEASON_DAY_ID},
      {BonusType::AllDamagePerSeasonDay, ALL_DAMAGE_PER_SEASON_DAY_ID},
      {BonusType::JackpotGoldPerSeasonDay, JACK_POT_GOLD_PER_SEASON_DAY_ID},
      {BonusType::CritDamagePerSeasonDay, CRIT_DAMAGE_PER_SEASON_DAY_ID},
  };
  bool anyLive = false;
  const bool seasonActive = GameFacts::Get().isPlayerSeasonActive();
  for (const DayBonus& day : kDayBonuses) {
    // Outside a season all four contributions are removed, even with live rates, and anyLive stays
    // false, so no timer is started.
    if (RateIsIdentity(*bonuses, day.rate) || !seasonActive) {
      bonuses->RemoveBonus(day.identifier, true);
    } else {
      anyLive = true;
    }
  }
  // One live rate is enough to update all four; PostPower removes those whose rate is neutral, so
  // the loop's removals are not undone.
  if (anyLive) PerformAndScheduleNextUpdate();
}

// Posts today's values and then books one further call to itself, so the chain goes on day after
// day until ManageSeasonTimeBonus cancels it.
void StatsTrackedBonusModel::PerformAndScheduleNextUpdate() {
  UpdateUltraDaggerDamagePerSeasonDayBonus();
  UpdateAllDamagePerSeasonDayBonus();
  UpdateJackpotGoldPerSeasonDayBonus();
  UpdateCritDamagePerSeasonDayBonus();
  // Just past the next midnight, so the day count has stepped.
  double seconds = std::trunc(ZVTime::timeToMidnight().TotalSeconds());
  // With 3600.7 s left the delay is 3600 + 1 = 3601 s, which lands 0.3 s after midnight. Without
  // the extra second the truncated delay could fire just before midnight and post the old day
  // again.
  Invoke(kMidnightUpdate, static_cast<float>(seconds + 1.0),
         [this] { PerformAndScheduleNextUpdate(); });
}

// The first posting after the counters have been loaded. The two time-based groups go through
// their Manage methods, so that their timers start only if a rate is in use.
void StatsTrackedBonusModel::OnGameLoaded() {
  UpdatePetDamagePerPrestigeTapBonus();
  UpdateGoldAllPerPrestigeRadeduvozeBonus();
  UpdateJackpotGoldPerPrestigeFairyBonus();
  ManagePrestigeTimeBonus();
  UpdateClanshipDamagePerSeasonGorakBonus();
  UpdateCannonDamagePerSeasonGorakBonus();
  UpdateGoldAllPerSeasonRadeduvoze();
  UpdateTapDamagePerSeasonPrestigeBonus();
  UpdateTwilightBoostPerSeasonFairyBonus();
  UpdateGoldAllPerSeasonPrestige();
  UpdateDamagePerMaxStageBonus();
  ManageSeasonTimeBonus();
}

void StatsTrackedBonusModel::OnPrestige() {
  // The counters and the start time have to be reset before the updates below, which read them.
  // Season counters are kept, since a prestige does not end a season.
  numberOfTapsPerPrestige = 0;
  numberOfRadeduvozePerPrestige = 0;
  numberOfFairyTappedPerPrestige = 0;
  timeSinceLastPrestige = ZVTime::currentTimeUTC();
  UpdatePetDamagePerPrestigeTapBonus();
  UpdateGoldAllPerPrestigeRadeduvozeBonus();
  UpdateJackpotGoldPerPrestigeFairyBonus();
  ManagePrestigeTimeBonus();
}

void StatsTrackedBonusModel::OnPlayerTapped() {
  Increment(numberOfTapsPerPrestige);
  BonusModel* bonuses = BonusModel::instance();
  // Taps are always counted but posted only while the rate is in use, which spares the model a
  // post per tap. If the rate becomes live later, OnBonusUpdated posts the full count at once.
  if (bonuses && !RateIsIdentity(*bonuses, BonusType::PetDamagePerPrestigeTap)) {
    UpdatePetDamagePerPrestigeTapBonus();
  }
}

// Two different flags are at work: isChestLook feeds the prestige count, isRadeduvozeClass the
// season count. A monster with only one of them changes only one of the two counts.
void StatsTrackedBonusModel::OnMonsterDeathMoment(const BonusMonsterDeath& monster) {
  if (monster.isChestLook) {
    Increment(numberOfRadeduvozePerPrestige);
    UpdateGoldAllPerPrestigeRadeduvozeBonus();
  }
  // Season counters stand still outside an active season; the prestige count above has already
  // been handled by then.
  if (!GameFacts::Get().isPlayerSeasonActive()) return;
  // Every death during a season counts here, whatever the monster's flags.
  Increment(numberOfGoraksDefeatedPerSeason);
  UpdateClanshipDamagePerSeasonGorakBonus();
  UpdateCannonDamagePerSeasonGorakBonus();
  if (monster.isRadeduvozeClass) {
    Increment(numberOfRadeduvozeDefeatedPerSeason);
    UpdateGoldAllPerSeasonRadeduvoze();
  }
}

// One tap raises the prestige count and, during a season, the season count as well. Each bonus is
// refreshed right after its own counter.
void StatsTrackedBonusModel::OnFairyTapped() {
  Increment(numberOfFairyTappedPerPrestige);
  UpdateJackpotGoldPerPrestigeFairyBonus();
  if (!GameFacts::Get().isPlayerSeasonActive()) return;
  Increment(numberOfFairyTappedPerSeason);
  UpdateTwilightBoostPerSeasonFairyBonus();
}

// Runs on joining and on leaving alike. The counters are cleared first, so the linear season
// bonuses are posted again at the neutral 1, and ManageSeasonTimeBonus then starts or stops the
// day bonuses according to the new season state.
void StatsTrackedBonusModel::OnEndgameSeasonChanged() {
  ResetSeasonStats();
  UpdateClanshipDamagePerSeasonGorakBonus();
  UpdateCannonDamagePerSeasonGorakBonus();
  UpdateGoldAllPerSeasonRadeduvoze();
  UpdateTapDamagePerSeasonPrestigeBonus();
  UpdateTwilightBoostPerSeasonFairyBonus();
  UpdateGoldAllPerSeasonPrestige();
  UpdateDamagePerMaxStageBonus();
  ManageSeasonTimeBonus();
}

void StatsTrackedBonusModel::OnEndgameSeasonMaxStageChanged() {
  UpdateDamagePerMaxStageBonus();
}

// Recomputes a derived bonus when its rate changes. Only rates are listed, not the targets the
// Update methods post to, so an announced target does not lead back here and start a loop.
void StatsTrackedBonusModel::OnBonusUpdated(BonusType bonusType, const ZVDouble&) {
  switch (bonusType) {
    case BonusType::PetDamagePerPrestigeTap: UpdatePetDamagePerPrestigeTapBonus(); break;
    case BonusType::GoldAllPerPrestigeRadeduvoze: UpdateGoldAllPerPrestigeRadeduvozeBonus(); break;
    case BonusType::JackpotGoldPerPrestigeFairy: UpdateJackpotGoldPerPrestigeFairyBonus(); break;
    case BonusType::ClanShipDamagePerSeasonGorak: UpdateClanshipDamagePerSeasonGorakBonus(); break;
    case BonusType::CannonDamagePerSeasonGorak: UpdateCannonDamagePerSeasonGorakBonus(); break;
    case BonusType::GoldAllPerSeasonRadeduvoze: UpdateGoldAllPerSeasonRadeduvoze(); break;
    case BonusType::TapDamagePerSeasonPrestige: UpdateTapDamagePerSeasonPrestigeBonus(); break;
    case BonusType::TwilightBoostPerSeasonFairy: UpdateTwilightBoostPerSeasonFairyBonus(); break;
    case BonusType::GoldAllPerSeasonPrestige: UpdateGoldAllPerSeasonPrestige(); break;
    case BonusType::DamagePerMaxStage: UpdateDamagePerMaxStageBonus(); break;
    // Time-based rates go to the Manage methods rather than straight to an update, because a rate
    // that becomes live or neutral must also start or stop its timer.
    case BonusType::GoldAllPerPrestigeSecond: ManagePrestigeTimeBonus(); break;
    case BonusType::UltraDaggerDamagePerSeasonDay:
    case BonusType::AllDamagePerSeasonDay:
    case BonusType::JackpotGoldPerSeasonDay:
    case BonusType::CritDamagePerSeasonDay: ManageSeasonTimeBonus(); break;
    default: break;
  }
}

// This and the increment methods below only count. Unlike the event handlers they post nothing, so
// the bonus keeps its old value until the matching Update method runs.
void StatsTrackedBonusModel::IncrementTapsPerPrestige() {
  Increment(numberOfTapsPerPrestige);
}
void StatsTrackedBonusModel::IncrementRadeduvozeMonsterCount() {
  Increment(numberOfRadeduvozePerPrestige);
}
void StatsTrackedBonusModel::IncrementNumGoraksDefeatedPerSeason() {
  Increment(numberOfGoraksDefeatedPerSeason);
}
void StatsTrackedBonusModel::IncrementNumRadeduvozeDefeatedPerSeason() {
  Increment(numberOfRadeduvozeDefeatedPerSeason);
}
void StatsTrackedBonusModel::IncrementFairyTaps() {
  Increment(numberOfFairyTappedPerPrestige);
}
void StatsTrackedBonusModel::IncrementFairyTapsPerSeason() {
  Increment(numberOfFairyTappedPerSeason);
}
// Clears the season counters alone and posts nothing; OnEndgameSeasonChanged follows it with the
// updates. The prestige counters and the prestige time stay as they are.
void StatsTrackedBonusModel::ResetSeasonStats() {
  numberOfGoraksDefeatedPerSeason = 0;
  numberOfRadeduvozeDefeatedPerSeason = 0;
  numberOfPrestigePerSeason = 0;
  numberOfFairyTappedPerSeason = 0;
}

// Writes the raw counts, not the capped ones, so a later change of a server maximum still applies
// to the full count. The keys must match those in LoadFromSaveDict.
void StatsTrackedBonusModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  writeToThis.Set("numberOfTapsPerPrestige", numberOfTapsPerPrestige);
  writeToThis.Set("numberOfRadeduvozePerPrestige", numberOfRadeduvozePerPrestige);
  writeToThis.Set("numberOfFairyTappedPerPrestige", numberOfFairyTappedPerPrestige);
  writeToThis.Set("timeSinceLastPrestige", timeSinceLastPrestige);
  writeToThis.Set("numberOfGoraksDefeatedPerSeason", numberOfGoraksDefeatedPerSeason);
  writeToThis.Set("numberOfRadeduvozeDefeatedPerSeason", numberOfRadeduvozeDefeatedPerSeason);
  writeToThis.Set("numberOfPrestigePerSeason", numberOfPrestigePerSeason);
  writeToThis.Set("numberOfFairyTappedPerSeason", numberOfFairyTappedPerSeason);
}

void StatsTrackedBonusModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  auto read = [&readFromThis](const char* key, int& field) {
    // A missing key keeps the field's current value, and a negative one is logged and becomes 0.
    field = ReadCount(key, readFromThis.GetValueOrDefault<int>(key, field));
  };
  read("numberOfTapsPerPrestige", numberOfTapsPerPrestige);
  read("numberOfRadeduvozePerPrestige", numberOfRadeduvozePerPrestige);
  read("numberOfFairyTappedPerPrestige", numberOfFairyTappedPerPrestige);
  // Unlike the counters, a missing time does not keep the current value but becomes MinValue,
  // which ManagePrestigeTimeBonus reads as no prestige yet.
  timeSinceLastPrestige =
      readFromThis.GetValueOrDefault<DateTime>("timeSinceLastPrestige", DateTime::MinValue);
  read("numberOfGoraksDefeatedPerSeason", numberOfGoraksDefeatedPerSeason);
  read("numberOfRadeduvozeDefeatedPerSeason", numberOfRadeduvozeDefeatedPerSeason);
  read("numberOfPrestigePerSeason", numberOfPrestigePerSeason);
  read("numberOfFairyTappedPerSeason", numberOfFairyTappedPerSeason);
}

// Takes the season's prestige count out of the given data and writes nothing to it. If the key is
// absent the current count stays. Both dependent bonuses are refreshed at once, because this can
// run without a following OnGameLoaded.
void StatsTrackedBonusModel::SyncToServer(const platform::Json& saveDict) {
  numberOfPrestigePerSeason = ReadCount(
      kSeasonPrestigeCount,
      ZVTool::GetValueOrDefault<int>(kSeasonPrestigeCount, saveDict, numberOfPrestigePerSeason));
  UpdateTapDamagePerSeasonPrestigeBonus();
  UpdateGoldAllPerSeasonPrestige();
}

// Writes only season counters. The season's prestige count is left out: SyncToServer and
// LoadFromServer read it from the server's data. Prestige counters and the prestige time are kept
// in the local save.
void StatsTrackedBonusModel::SaveToServer(platform::Json& saveDict) {
  saveDict["numberOfGoraksDefeatedPerSeason"] = numberOfGoraksDefeatedPerSeason;
  saveDict["numberOfRadeduvozeDefeatedPerSeason"] = numberOfRadeduvozeDefeatedPerSeason;
  saveDict["numberOfFairyTappedPerSeason"] = numberOfFairyTappedPerSeason;
}

// Fills the season counters and posts nothing, so the bonuses follow at the next update. Counters
// missing from the data keep their current values, and the tap, kill and fairy counts per prestige
// are not touched.
void StatsTrackedBonusModel::LoadFromServer(const platform::Json& saveDict) {
  auto read = [&saveDict](const char* key, int& field) {
    field = ReadCount(key, ZVTool::GetValueOrDefault<int>(key, saveDict, field));
  };
  read(kSeasonPrestigeCount, numberOfPrestigePerSeason);
  // The server's data supplies no prestige time here, so the seconds bonus counts from the moment
  // of loading: ten seconds later the count is 10.
  timeSinceLastPrestige = ZVTime::currentTimeUTC();
  read("numberOfGoraksDefeatedPerSeason", numberOfGoraksDefeatedPerSeason);
  read("numberOfRadeduvozeDefeatedPerSeason", numberOfRadeduvozeDefeatedPerSeason);
  read("numberOfFairyTappedPerSeason", numberOfFairyTappedPerSeason);
}
