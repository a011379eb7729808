/*
 * Keeps the login streak and the date of the last collection, and derives from them the day shown,
 * whether today can be collected and the AllDamage bonus. Both values come from the save, from a
 * sync or from a collect reply, and each of these paths ends by recomputing the bonus. The date
 * has to be stored before the day number, because the day setter recomputes the bonus and that
 * calculation reads the date.
 */
#include "achievements/DailyRewardModel.h"

#include <algorithm>

#include "data/InfoDocs.h"
#include "foundation/SaveDict.h"
#include "foundation/GameFacts.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusHooks.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "player/model/PlayerWallet.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardModel.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/ShopAPI.h"
#include "ui/PanelModel.h"

// Awake looks for BonusModel once and makes no connection if it is absent, hence the place after
// it.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("BonusModel", "PlayerModel"),
                        DailyRewardModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, DailyRewardModel);
SKYREND_SERVER_SAVE_PARTICIPANT(DailyRewardModel);

namespace {
constexpr const char* kLog = "dailyrewards";
}  // namespace

std::string DailyRewardInfo::ToString() const {
  return "Day Number: " + std::to_string(dayNumber) + " | Type: " + std::string(EnumName(type)) +
         " | Amount: " + std::to_string(amount);
}

DailyRewardModel::DailyRewardModel() = default;
DailyRewardModel::~DailyRewardModel() = default;

void DailyRewardModel::Awake() {
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(
        bonuses->bonusUpdatedDelegate.Connect([this](BonusType type, const ZVDouble&) {
          // Only the per-day bonus matters here; AllDamage is what the update itself writes, so it
          // must not trigger another one.
          if (type == BonusType::DamagePerConsecutiveLoginDay) UpdateBonusPerConsecutiveLoginDay();
        }));
  }
  ParseInfoDocs();
  auto self = [] { return DailyRewardModel::instance(); };
  // The hooks look the instance up on each call instead of capturing it, and answer 0 or false
  // when there is none.
  fills_.push_back(FillSlot(&BonusHooks::loginStreakCapped, [self] {
    DailyRewardModel* m = self();
    return m ? m->LoginStreakCapped() : 0;
  }));
  fills_.push_back(FillSlot(&RewardHooks::isEquipmentCalendarDay, [self] {
    DailyRewardModel* m = self();
    return m && m->IsCurrentPrizeType(DailyRewardPrizeType::EQUIPMENT);
  }));
}

void DailyRewardModel::OnDestroy() {
  // The connected lambda captures `this`, so it must not outlive the model.
  connections_.clear();
  fills_.clear();
}

void DailyRewardModel::ParseInfoDocs() {
  // Cleared first so that parsing again leaves no days from the previous read.
  allDailyRewardInfo.clear();
  InfoDoc doc = InfoDocs::GetInfoDoc("DailyRewardsInfo", true);
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    const int day = doc.TryGetCellOrDefault(row, "Day", -1, false);
    // A row without a day number is skipped.
    if (day == -1) continue;
    DailyRewardInfo info;
    info.dayNumber = day;
    // An unknown type is logged but the row is kept, with the default type.
    if (!ParseExactEnum(doc.GetCellString(row, "RewardType", false), info.type)) {
      platform::LogError(kLog, "DailyRewardsInfo: day " + std::to_string(day) +
                                   " has an unknown reward type");
    }
    info.amount = doc.TryGetCellOrDefault(row, "Count", 0, false);
    info.holidayCurrency = doc.TryGetCellOrDefault(row, "HolidayCurrency", 0, false);
    // When two rows name the same day, the later one wins.
    allDailyRewardInfo[day] = info;
  }
}

int DailyRewardModel::DailyRewardDayNumberToShow() const {
  if (currentDayNumber < 15) return currentDayNumber;
  // From day 15 on, the display cycles through seven days. If dailyStreakResetTo is 8, day 15
  // gives 8 + 14 % 7 = 8, day 21 gives 14 and day 22 gives 8 again.
  return ServerVarsModel::dailyStreakResetTo + (currentDayNumber - 1) % 7;
}

// Takes the raw streak day, not the day shown. An unchanged value returns early without touching
// the bonus, so callers that may have moved only the date update the bonus themselves.
void DailyRewardModel::SetDailyRewardDayNumberToShow(int v) {
  if (v == currentDayNumber) return;
  currentDayNumber = v;
  if (DailyRewardDayNumberToShow() >= ServerVarsModel::dailyRewardDayShowOverlay) {
    showWeek1Overlay = true;
  }
  UpdateBonusPerConsecutiveLoginDay();
}

int DailyRewardModel::LoginStreakCapped() const {
  // Day 1 counts as a streak of 0, day 4 as 3, and day 15 or later as 14.
  return std::clamp(currentDayNumber - 1, 0, NUMBER_OF_DAYS);
}

DailyRewardState DailyRewardModel::GetCollected() const {
  // Compares calendar dates, not elapsed hours: a collection at 23:59 UTC allows the next one two
  // minutes later.
  const DateTime last = dailyRewardDateLastCollected.Date();
  const DateTime today = ZVTime::currentTimeUTC().Date();
  if (last == today) return DailyRewardState::COLLECTED_TODAY;
  if (last.AddDays(1) == today) return DailyRewardState::CAN_COLLECT_TODAY;
  if (last.AddDays(1) < today) return DailyRewardState::MISSED_COLLECT_RESET;
  // Reached only when the last collection lies after today, for instance when the clock has gone
  // back.
  return DailyRewardState::ERROR;
}

bool DailyRewardModel::IsCurrentPrizeType(DailyRewardPrizeType type) const {
  auto it = allDailyRewardInfo.find(DailyRewardDayNumberToShow());
  return it != allDailyRewardInfo.end() && it->second.type == type;
}

int DailyRewardModel::BonusExponent() const {
  const DailyRewardState state = GetCollected();
  // COLLECTED_TODAY counts too, so the bonus lasts through the day of the collection; a missed day
  // or a date ahead of today gives 0.
  if (state == DailyRewardState::CAN_COLLECT_TODAY || state == DailyRewardState::COLLECTED_TODAY) {
    return LoginStreakCapped();
  }
  return 0;
}

void DailyRewardModel::UpdateBonusPerConsecutiveLoginDay() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  // The per-day bonus is multiplied by itself once per streak day: with 1.1 on day 4 the exponent
  // is 3 and the factor 1.331. An exponent of 0 gives the neutral factor 1.
  const int n = BonusExponent();
  const ZVDouble value =
      n == 0 ? ZVDouble::One
             : ZVDouble::Pow(bonuses->GetBonus(BonusType::DamagePerConsecutiveLoginDay), n);
  bonuses->ModifyBonus(BonusType::AllDamage, value, kBonusSource, true);
}

void DailyRewardModel::RestartIfMissed() {
  if (GetCollected() != DailyRewardState::MISSED_COLLECT_RESET) return;
  // The collection date stays as it was, so GetCollected goes on reporting a missed day until a
  // new date arrives.
  dailyRewardDayNumberLastCollected = 0;
  SetDailyRewardDayNumberToShow(1);
  // Has to follow the setter, which can raise the flag when the overlay threshold is low.
  showWeek1Overlay = false;
}

void DailyRewardModel::Collect(std::function<void(bool)> done) {
  ServerAPI::CollectDailyReward(
      [this, done = std::move(done)](const ServerResponse& response) {
        // A successful response is not enough: the server must also confirm the collection and
        // send rewards. `done` gets false in both failure cases, but only a failed request opens
        // the error panel.
        const bool collected = response.IsSuccess &&
                               ZVTool::GetValueOrDefault<bool>("did_collect", response.GetData(),
                                                               false) &&
                               response.ContainsKey("rewards");
        if (!response.IsSuccess) {
          platform::LogError(kLog, response.ErrorMessage);
          if (PanelModel* panels = PanelModel::instance()) {
            panels->CreateGenericErrorPanel(response.ErrorCode);
          }
        } else if (!collected) {
          platform::LogError(kLog, "Could not collect");
        } else {
          ApplyCollectReply(response);
        }
        if (done) done(collected);
      },
      this);
}

void DailyRewardModel::ApplyCollectReply(const ServerResponse& response) {
  const platform::Json& data = response.GetData();
  // Runs before the day number changes, so the rewards are labelled with the day that was
  // collected.
  RewardModel::ProcessRewards(response, "DailyCalendar",
                              "Day" + std::to_string(DailyRewardDayNumberToShow()), "", "rewards",
                              true, {});
  dailyRewardDateLastCollected = ZVTool::GetValueOrDefault<DateTime>(
      "last_collected", data, dailyRewardDateLastCollected);
  // A reply without "num_days" sets the streak to day 1.
  SetDailyRewardDayNumberToShow(ZVTool::GetValueOrDefault<int>("num_days", data, 1));
  // The date moved: the bonus follows even when the day number stayed.
  UpdateBonusPerConsecutiveLoginDay();
  // Fired last, so listeners see the new date, day and bonus.
  CollectedDelegate.Invoke();
}

void DailyRewardModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  writeToThis.Set("dailyRewardDayNumberLastCollected", dailyRewardDayNumberLastCollected);
  writeToThis.Set("dailyRewardDateLastCollected", dailyRewardDateLastCollected);
  // The raw streak, not the day shown: past day 14 the shown day repeats the last week, and
  // the bonus counts the whole streak.
  writeToThis.Set("currentDayNumber", currentDayNumber);
  writeToThis.Set("showWeek1Overlay", showWeek1Overlay);
}

void DailyRewardModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  dailyRewardDayNumberLastCollected =
      readFromThis.GetValueOrDefault<int>("dailyRewardDayNumberLastCollected", 0);
  dailyRewardDateLastCollected =
      readFromThis.GetValueOrDefault<DateTime>("dailyRewardDateLastCollected", DateTime::MinValue);
  currentDayNumber = 0;  // the setter below always applies
  // A stored 0 or negative day is raised to 1, which also keeps it different from the 0 set above.
  SetDailyRewardDayNumberToShow(std::max(1, readFromThis.GetValueOrDefault<int>("currentDayNumber", 1)));
  // Restored after the setter, so the saved flag replaces whatever the setter raised.
  showWeek1Overlay = readFromThis.GetValueOrDefault<bool>("showWeek1Overlay", false);
}

void DailyRewardModel::LoadFromServer(const platform::Json& dict) {
  // A key missing from the reply keeps the value the device already has.
  dailyRewardDateLastCollected = ZVTool::GetValueOrDefault<DateTime>(
      "reward_last_collect", dict, dailyRewardDateLastCollected);
  SetDailyRewardDayNumberToShow(
      ZVTool::GetValueOrDefault<int>("reward_num_days", dict, currentDayNumber));
  // Needed when the day is unchanged but the date is new, as the setter then returns early.
  UpdateBonusPerConsecutiveLoginDay();
}

void DailyRewardModel::SyncToServer(const platform::Json& dict) {
  LoadFromServer(dict);
}

// Writes nothing: the streak and date travel from the server to the device only.
void DailyRewardModel::SaveToServer(platform::Json&) {}
