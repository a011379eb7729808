// The drop counters: ladder rungs from equipmentStageMin every equipmentStageDelta stages above
// the last collected one, the server's extra (farm) stages reached, and the farmed drops the
// server holds uncollected.
#include <algorithm>

#include "battle/monsters/MonsterModel.h"
#include "battle/stage/StageLogic.h"
#include "battle/stage/StageLogicController.h"
#include "equipment/EquipmentModel.h"
#include "foundation/ZVTime.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"

namespace {

int SeasonalMaxStage() {
  const PlayerModel* player = PlayerModel::instance();
  return player ? player->GetSeasonalMaxStageReached() : 1;
}

// Whether `d` stages past the first rung lands on a rung; a step of 0 or less has only the first.
bool OnLadder(int d, int delta) {
  // Needed because C++ gives -5 % 5 == 0, which would count a stage below the first rung as a
  // rung. With a step of 5, d = 10 is on the ladder and d = 12 is not.
  if (d < 0) return false;
  if (delta <= 0) return d == 0;
  return d % delta == 0;
}

}  // namespace

// Once the boss is defeated this already answers with the next stage, so a drop earned by that
// kill counts before the controller's stage moves on.
int EquipmentModel::BattleStage() const {
  const StageLogicController* controller = StageLogicController::instance();
  if (controller == nullptr) return 1;
  const StageLogic* main = controller->mainStageLogic();
  if (main && main->bossDefeated()) return main->GetNextStage();
  return controller->currentStage;
}

// Both cases look at the stage that beating this boss leads to. Below the season's maximum only
// the extra stages matter; at the maximum only the ladder does. With a first rung at 10, a step of
// 5 and a maximum of 14, the boss of stage 14 drops, since 15 is a rung.
bool EquipmentModel::IsEquipmentDropBoss() const {
  const MonsterModel* monsters = MonsterModel::instance();
  if (monsters == nullptr || !monsters->IsBoss()) return false;
  const int m = SeasonalMaxStage();
  const int s = CurrentStage();
  if (s != m) {
    return std::find(extraEquipmentDrops.begin(), extraEquipmentDrops.end(), s + 1) !=
           extraEquipmentDrops.end();
  }
  return OnLadder(m + 1 - ServerVarsModel::equipmentStageMin, ServerVarsModel::equipmentStageDelta);
}

// Example with min 10, delta 5, last collected 12 and a reached stage of 21: rungs up to 21 are
// 10, 15 and 20, so upTo is 3; below is 1 for rung 10; 2 remain. Below the first rung the answer
// is 0, without the farmed drops.
int EquipmentModel::GetUncollectedEquipments() {
  const int min = ServerVarsModel::equipmentStageMin;
  const int delta = ServerVarsModel::equipmentStageDelta;
  const int a = std::max(SeasonalMaxStage(), BattleStage());
  if (a < min) return 0;
  // This writes the member, so the call is not a pure query. Any value under the first rung is
  // moved to just below it, which means no rung has been collected.
  if (lastMaxStage < min) lastMaxStage = min - 1;
  int rungs = 0;
  // Handled apart because the division below needs a positive step; here the ladder is the first
  // rung alone.
  if (delta <= 0) {
    rungs = lastMaxStage < min && min <= a ? 1 : 0;
  } else {
    // Rungs r = min + k x delta with lastMaxStage < r <= a.
    const long long upTo = (static_cast<long long>(a) - min) / delta + 1;
    const long long below =
        lastMaxStage < min ? 0 : (static_cast<long long>(lastMaxStage) - min) / delta + 1;
    // The floor of 0 covers a last collected stage above the stage reached now.
    rungs = static_cast<int>(std::max(0LL, upTo - below));
  }
  return rungs + GetNumEquipmentFarmedThisPrestige(false) + ServerNumFarmedUncollectedEquipment;
}

// The two modes read different data: today's count comes from the UTC dates of the timestamps, the
// other from the stage list. The latter stops at the first entry beyond the current stage, so the
// list must be ascending.
int EquipmentModel::GetNumEquipmentFarmedThisPrestige(bool onlyCountToday) const {
  if (onlyCountToday) {
    const DateTime today = ZVTime::currentTimeUTC().Date();
    return static_cast<int>(
        std::count_if(EquipmentDropTimestamps.begin(), EquipmentDropTimestamps.end(),
                      [&](const DateTime& d) { return d.Date().Ticks() == today.Ticks(); }));
  }
  const int stage = CurrentStage();
  int count = 0;
  for (int e : extraEquipmentDrops) {
    if (e < 2 || e > stage) break;
    ++count;
  }
  return count;
}

// With a daily maximum of 10, 7 left according to the server and 2 farmed here today, the result
// is 10 + 2 - 7 = 5.
int EquipmentModel::DailyFarmedEquipmentCount() const {
  return ServerVarsModel::dailyFarmedEquipmentMax + GetNumEquipmentFarmedThisPrestige(true) -
         ServerDailyEquipmentLeftToFarm;
}

// An extra stage e is earned by beating the boss of e - 1, so that is the stage returned, the
// current one included. The first match is the nearest only in an ascending list; -1 means none is
// ahead.
int EquipmentModel::GetNextDailyEquipmentStage() const {
  const int stage = CurrentStage();
  for (int e : extraEquipmentDrops) {
    if (e - 1 >= stage) return e - 1;
  }
  return -1;
}

void EquipmentModel::SetNewEquipmentDropStages(std::vector<int> dropStages) {
  extraEquipmentDrops = std::move(dropStages);
  EquipmentDropTimestamps.clear();
  const int stage = CurrentStage();
  const DateTime now = ZVTime::currentTimeUTC();
  // Stages already passed are stamped at once with the current time, which keeps the timestamps
  // lined up with the front of the list.
  for (int e : extraEquipmentDrops) {
    if (e > stage) break;
    EquipmentDropTimestamps.push_back(now);
  }
}

void EquipmentModel::StageChangedHandler(StageType) {
  if (DidFarmAllEquipment() || extraEquipmentDrops.empty()) return;
  const int stage = CurrentStage();
  // The number of timestamps is the index of the next stage to reach. With stages 5, 9, 14, one
  // timestamp and current stage 10, the loop stamps 9 and stops at 14. It loops because one stage
  // change can pass several entries.
  while (EquipmentDropTimestamps.size() < extraEquipmentDrops.size()) {
    const int e = extraEquipmentDrops[EquipmentDropTimestamps.size()];
    if (e < 2 || e > stage) break;
    EquipmentDropTimestamps.push_back(ZVTime::currentTimeUTC());
  }
}

// An empty stage list also counts as fully farmed.
bool EquipmentModel::DidFarmAllEquipment() const {
  return EquipmentDropTimestamps.size() >= extraEquipmentDrops.size();
}

void EquipmentModel::SetNumFarmedUncollectedEquipment(int count) {
  ServerNumFarmedUncollectedEquipment = count;
  NumFarmedUncollectedEquipmentChangedDelegate.Invoke(count);
}

void EquipmentModel::ResetDailyAchievementsHandler() {
  ServerDailyEquipmentLeftToFarm = ServerVarsModel::dailyFarmedEquipmentMax;
}
