/*
 * Keeps the soul counters and works out what the current run would earn. Server settings and bonus
 * totals go through TomeRules to give a chance and two caps; the chance and the stages of the run
 * give an amount, which is then cut to the prestige cap and to what today still allows. No timer
 * turns the day: methods that depend on today's count call CheckIfNewDay first. Counters change
 * through the setters, a save or a server reply, and the setters and the reply raise the change
 * event. The unlock is worked out afresh at each question from the challenge mode, the best stage
 * and the registration time.
 */
#include "tome/GorakSoulsModel.h"

#include <algorithm>
#include <cmath>

#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "formulas/TomeRules.h"
#include "foundation/GameFacts.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerVarsModel.h"
#include "shop/ShopHooks.h"
#include "tome/TomeHooks.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("BonusModel"), GorakSoulsModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, GorakSoulsModel);
SKYREND_SERVER_SAVE_PARTICIPANT(GorakSoulsModel);

namespace {

// `otherwise` stands in while there is no BonusModel, so it has to be the value that changes
// nothing: 0 for an amount, 1 for a multiplier.
double Total(BonusType type, double otherwise) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? static_cast<double>(bonuses->GetBonus(type)) : otherwise;
}

TomeRules::SoulBonuses Bonuses() {
  TomeRules::SoulBonuses b;
  b.chance = Total(BonusType::GorakSoulsChance, 0);
  b.chanceMult = Total(BonusType::GorakSoulsChanceMult, 1);
  b.perDay = Total(BonusType::GorakSoulsPerDay, 0);
  b.perDayMult = Total(BonusType::GorakSoulsPerDayMult, 1);
  b.perPrestige = Total(BonusType::GorakSoulsPerPrestige, 0);
  return b;
}

TomeRules::SoulSettings Settings() {
  // The values are matched by position, so their order must follow the fields of SoulSettings.
  return {ServerVarsModel::gorakSoulsBaseDropChance, ServerVarsModel::gorakSoulsMaxPerDay,
          ServerVarsModel::gorakSoulsMaxPerPrestige};
}

}  // namespace

GorakSoulsModel::GorakSoulsModel() {
  // The shop hides the bundles meant for the souls while they are locked.
  hookFills_.push_back(FillSlot(&ShopHooks::isGorakSoulsEnabled, [] {
    // Looked up at each call instead of captured, so the answer is no while there is no model.
    const GorakSoulsModel* souls = instance();
    return souls != nullptr && souls->IsFeatureEnabled();
  }));
}
GorakSoulsModel::~GorakSoulsModel() = default;

void GorakSoulsModel::Awake() {}

void GorakSoulsModel::Start() {
  const TimeSpan left = GetTimespanUntilUnlock();
  // Zero means the wait is already over, and TimeSpan::MaxValue means the registration time is
  // unknown; neither gets a timer. The upper bound also keeps that huge value out of the float
  // delay.
  if (left > TimeSpan::Zero && left < TimeSpan::FromDays(3650)) {
    Invoke("BroadcastUnlockTimePassed", static_cast<float>(std::floor(left.TotalSeconds())),
           [this] { BroadcastUnlockTimePassed(); });
  }
}

void GorakSoulsModel::OnDestroy() {
  // The pending call holds `this`, so it must not outlive the model.
  CancelInvoke();
}

void GorakSoulsModel::BroadcastUnlockTimePassed() {
  GorakSoulsUnlockTimePassedEvent.Invoke();
}

// Raises the collected total alone; today's count moves separately, through AddGorakSoulsThisDay.
void GorakSoulsModel::AddGorakSouls(int amount) {
  SetGorakSoulsCollected(gorakSoulsCollected + amount);
}

void GorakSoulsModel::SetGorakSoulsCollected(int value) {
  // Negative values become 0, and the event is raised even when the number stays the same.
  gorakSoulsCollected = std::max(0, value);
  GorakSoulsChangedEvent.Invoke();
}

void GorakSoulsModel::SetGorakSoulsSpent(int value) {
  gorakSoulsSpent = std::max(0, value);
  GorakSoulsChangedEvent.Invoke();
}

// Spending raises the spent counter and leaves the collected one alone, since the souls held are
// the difference: 90 collected and 10 spent leave 80.
void GorakSoulsModel::SpendGorakSouls(int amount) {
  SetGorakSoulsSpent(gorakSoulsSpent + amount);
}

void GorakSoulsModel::CheckIfNewDay() {
  const DateTime now = ZVTime::currentTimeUTC();
  // Compares calendar dates, not elapsed hours: 23:59:59 and 00:00:00 are different days though a
  // second apart. The initial DateTime::MinValue differs from today as well, so a count that was
  // never dated is dropped.
  if (lastUpdateUTC.Date() != now.Date()) gorakSoulsThisDay = 0;
  lastUpdateUTC = now;
}

void GorakSoulsModel::AddGorakSoulsThisDay(int amount) {
  // The day turns first, so the amount is added to today's count and not to yesterday's. With a
  // cap of 1000, adding 100 to 950 stops at 1000.
  CheckIfNewDay();
  gorakSoulsThisDay = std::min(gorakSoulsThisDay + amount, GetMaxGorakSoulsPerDay());
}

int GorakSoulsModel::GetGorakSoulsThisDay() {
  CheckIfNewDay();
  return gorakSoulsThisDay;
}

bool GorakSoulsModel::HasReachedDailyLimit() {
  CheckIfNewDay();
  // At or above, because a count taken from the server is not cut to the cap.
  return gorakSoulsThisDay >= GetMaxGorakSoulsPerDay();
}

int GorakSoulsModel::GetMaxGorakSoulsPerDay() const {
  return TomeRules::DailySoulCap(Settings(), Bonuses());
}

int GorakSoulsModel::GetMaxGorakSoulsPerPrestige() const {
  return TomeRules::PrestigeSoulCap(Settings(), Bonuses());
}

// The tighter of two limits: with 100 per prestige and 1000 per day, a day that stands at 950
// leaves 50. Being const, it takes the day counter as it stands and does not turn the day.
int GorakSoulsModel::GetMaxGorakSoulsThisPrestige() const {
  return std::min(GetMaxGorakSoulsPerPrestige(), GetMaxGorakSoulsPerDay() - gorakSoulsThisDay);
}

int GorakSoulsModel::GetRemainingGorakSoulsThisDay() const {
  return GetMaxGorakSoulsPerDay() - gorakSoulsThisDay;
}

float GorakSoulsModel::GetGorakSoulsChance() const {
  return TomeRules::SoulChance(Settings(), Bonuses());
}

int GorakSoulsModel::GetGorakSoulsForCurrentStage() {
  if (!IsFeatureEnabled()) return 0;
  // Besides ending the run's earnings at the cap, this turns the day, which is why the method is
  // not const.
  if (HasReachedDailyLimit()) return 0;
  StageLogicController* stages = StageLogicController::instance();
  PrestigeModel* prestige = PrestigeModel::instance();
  // Without the controllers both the stage and the start fall back to 1, which makes a run of no
  // length.
  const int stage = stages ? stages->currentStage : 1;
  const int start = prestige ? prestige->startingStage : 1;
  return TomeRules::SoulsForRun(GetGorakSoulsChance(), stage, start);
}

int GorakSoulsModel::GetPendingGorakSouls() {
  // The run's amount is not yet cut to the caps: 190 souls under a prestige cap of 100 become 100
  // here.
  return std::min(GetGorakSoulsForCurrentStage(), GetMaxGorakSoulsThisPrestige());
}

std::string GorakSoulsModel::GetDropChanceString() const {
  return ZVTool::GetPercentString(GetGorakSoulsChance()) + " " +
         LocalizationModel::GetLocalizedString("DROP_CHANCE");
}

TimeSpan GorakSoulsModel::GetTimespanUntilUnlock() const {
  const DateTime registered = TomeHooks::Get().registeredTime();
  // An unknown registration time gives the longest span, so the feature cannot open by waiting
  // until the time is known.
  if (registered == DateTime::MinValue) return TimeSpan::MaxValue;
  const DateTime unlock = registered.AddDays(ServerVarsModel::gorakSoulsUnlockDays);
  const DateTime now = ZVTime::currentTimeUTC();
  // Never negative: a date already passed gives exactly Zero, the value IsFeatureEnabled compares
  // with. If gorakSoulsUnlockDays were 7, a player registered 5 days ago would get 2 days.
  return unlock > now ? unlock - now : TimeSpan::Zero;
}

bool GorakSoulsModel::IsFeatureEnabled() const {
  // Comes before the unlock tests, so challenge mode closes the feature even for a player who has
  // unlocked it.
  if (GameFacts::Get().isInChallengeMode()) return false;
  PlayerModel* player = PlayerModel::instance();
  // Stage or time is enough by itself; without a player model the time alone decides.
  if (player && player->GetMaxStageReached() >= ServerVarsModel::gorakSoulsUnlockStage) return true;
  return GetTimespanUntilUnlock() == TimeSpan::Zero;
}

int GorakSoulsModel::GetUnlockStage() const {
  return ServerVarsModel::gorakSoulsUnlockStage;
}

std::string GorakSoulsModel::GetUnlockTimespanString() const {
  return ZVTool::ShowTimeSpanShort(GetTimespanUntilUnlock(), 2);
}

void GorakSoulsModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  // Turned before writing, so the saved count and the saved date belong to the same day.
  CheckIfNewDay();
  writeToThis.Set("gorakSoulsCollected", gorakSoulsCollected);
  writeToThis.Set("gorakSoulsSpent", gorakSoulsSpent);
  writeToThis.Set("gorakSoulsThisDay", gorakSoulsThisDay);
  writeToThis.Set("lastUpdateUTC", lastUpdateUTC);
}

void GorakSoulsModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  gorakSoulsCollected = std::max(0, readFromThis.GetValueOrDefault<int>("gorakSoulsCollected", 0));
  gorakSoulsSpent = std::max(0, readFromThis.GetValueOrDefault<int>("gorakSoulsSpent", 0));
  gorakSoulsThisDay = std::max(0, readFromThis.GetValueOrDefault<int>("gorakSoulsThisDay", 0));
  lastUpdateUTC = readFromThis.GetValueOrDefault<DateTime>("lastUpdateUTC", DateTime::MinValue);
  // Must follow the load of lastUpdateUTC, which it compares with now: a save from an earlier date
  // loses its day count, one from today keeps it. Without a saved date the count goes to 0.
  CheckIfNewDay();
}

void GorakSoulsModel::LoadFromServer(const platform::Json& dict) {
  if (!dict.is_object()) return;
  // The day turns before the server's count of today is taken, so that count is never dropped.
  CheckIfNewDay();
  // A key the reply lacks keeps the present value, so a reply may carry just some of the counters.
  gorakSoulsCollected =
      std::max(0, ZVTool::GetValueOrDefault<int>("gorak_souls_collected", dict, gorakSoulsCollected));
  gorakSoulsSpent =
      std::max(0, ZVTool::GetValueOrDefault<int>("gorak_souls_spent", dict, gorakSoulsSpent));
  gorakSoulsThisDay = std::max(
      0, ZVTool::GetValueOrDefault<int>("daily_gorak_souls_collected", dict, gorakSoulsThisDay));
  // Raised once, after all three counters are in place, so listeners do not see a half-loaded
  // state.
  GorakSoulsChangedEvent.Invoke();
}

int GorakSoulsModel::SyncFromPrestige(const platform::Json& body) {
  const int before = GorakSouls();
  SyncToServer(body);
  // The gain is the change in souls held: 30 going to 55 returns 25, while a reply that only
  // raises the spent counter returns 0 and not a negative gain.
  return std::max(0, GorakSouls() - before);
}
