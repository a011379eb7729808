/*
 * Keeps the state of a holiday event (dates, rewards, collected currency, season pass) and works
 * out its phase from those dates and the UTC clock. Server replies and the local save go through
 * the same parser, which tells listeners once the fields are replaced; a flag keeps the
 * server-only steps out of a load. Update then announces phase changes as the clock passes a date,
 * and clears the daily prestige count when its reset date is over. UpdateEventInfo decides whether
 * the held state is fresh enough to skip a request. Saving and parsing share their keys, so they
 * have to change together.
 */
#include "events/holiday/HolidayEventModel.h"

#include <algorithm>
#include <cmath>

#include "clan/ClanModel.h"
#include "data/SaveModel.h"
#include "events/holiday/SeasonBadgeModel.h"
#include "events/holiday/SeasonRankingModel.h"
#include "foundation/GameFacts.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "platform/net/Json.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerAPI.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "shop/IAPModel.h"
#include "server/api/EventsAPI.h"

// Feeds the ranking and badge models from each reply, so it comes after them.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("SeasonBadgeModel", "SeasonRankingModel"),
                        HolidayEventModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, HolidayEventModel);
SKYREND_SERVER_SAVE_PARTICIPANT(HolidayEventModel);

namespace {

constexpr const char* kLog = "holiday";
using Json = platform::Json;

DateTime Now() {
  return ZVTime::currentTimeUTC();
}

// Keeps "no value" apart from empty text: a missing key or a JSON null gives nullopt, while ""
// stays an empty string.
std::optional<std::string> OptionalText(const Json& dict, std::string_view key) {
  const Json* value = ZVTool::detail::Find(key, &dict);
  if (!value || value->is_null()) return std::nullopt;
  return ZVTool::GetValueOrDefault<std::string>(key, dict, std::string());
}

// An absent part comes back empty, so the reads made from it fall to their defaults and need no
// check of their own.
Json SubDict(const Json& dict, std::string_view key) {
  return ZVTool::GetValueOrEmpty<Json>(key, dict);
}

// A missing key or a value that is not an array gives an empty list. The rewards are put in order
// of Index, whatever order they arrived in, and equal indexes keep their arrival order.
std::vector<HolidayEventRewardInfo> ReadRewards(const Json& event, std::string_view key) {
  std::vector<HolidayEventRewardInfo> list;
  const Json* items = ZVTool::detail::Find(key, &event);
  if (items && items->is_array()) {
    for (const Json& element : *items) list.emplace_back(element);
  }
  std::stable_sort(list.begin(), list.end(),
                   [](const HolidayEventRewardInfo& a, const HolidayEventRewardInfo& b) {
                     return a.Index < b.Index;
                   });
  return list;
}

Json RewardDicts(const std::vector<HolidayEventRewardInfo>& list) {
  // Starts as an array, so an empty list is written as an empty array and ReadRewards gets the
  // shape it expects.
  Json out = Json::array();
  for (const HolidayEventRewardInfo& info : list) out.push_back(info.GetDict());
  return out;
}

// The counterpart of OptionalText: no text is written as null, which that function reads back as
// nullopt.
Json OptionalJson(const std::optional<std::string>& text) {
  return text ? Json(*text) : Json();
}

}  // namespace

HolidayEventModel::HolidayEventModel() {
  // Both tables are parsed before the hooks are filled, so a hook that reads one, such as
  // globalRaidCurrencyAmount, finds it loaded.
  EventCurrencyAmountInfo.ParseInfoDoc();
  EventTypeInfo.ParseAllInfo();
  // In the constructor: models made earlier in the scene may ask in their own Awake.
  FillHooks();
  FillDisplayHooks();
}

HolidayEventModel::~HolidayEventModel() = default;

void HolidayEventModel::Start() {
  // The prestige reply brings the day's count of prestiges that paid event currency.
  connections_.push_back(PrestigeModel::PrestigeReplyDelegate().Connect([this](const Json& body) {
    // The current count is the default, so a prestige reply without this key leaves it as it is.
    DailyRewardedPrestigeCount = ZVTool::GetValueOrDefault<int>(
        "holiday_currency_received_prestige_count", body, DailyRewardedPrestigeCount);
  }));
  // A pass bought and accepted by the server.
  if (IAPModel* shop = IAPModel::instance()) {
    connections_.push_back(shop->iAPPurchasedDelegate.Connect([this](IAPItem item) {
      if (ShopFormulas::IsSeasonPass(item)) SetSeasonPassOwned(item);
    }));
  }
}

void HolidayEventModel::OnDestroy() {
  // The handlers capture this and the hooks answer for this model, so both sets are dropped before
  // it goes away.
  connections_.clear();
  hookFills_.clear();
}

// Both ends are included. At the very moment of EndDate this and IsEventInCollectPhase are both
// true, so code that needs just one phase has to rule out the other.
bool HolidayEventModel::IsEventRunning() const {
  const DateTime now = Now();
  return HasEventId() && StartDate <= now && now <= EndDate;
}

bool HolidayEventModel::IsEventInCollectPhase() const {
  const DateTime now = Now();
  return HasEventId() && EndDate <= now && now <= EndCollectionDate;
}

// Gives the time left only inside the window before the start, and zero elsewhere. With a window
// of 3600 seconds and a start at 12:00, 11:30 gives 30 minutes, while 10:30 and 12:00 both give
// zero.
TimeSpan HolidayEventModel::GetRemainingPreviewPeriodTime() const {
  // MinValue stands for "no start date" and is sorted out before any seconds are subtracted from
  // it.
  if (!HasEventId() || StartDate == DateTime::MinValue) return TimeSpan::Zero;
  const DateTime now = Now();
  const TimeSpan left = StartDate - now;
  if (now >= StartDate.AddSeconds(-ServerVarsModel::holidayEventShowBeforeStartSeconds) &&
      left > TimeSpan::Zero) {
    return left;
  }
  return TimeSpan::Zero;
}

// A second limit on top of the preview window. If the display minimum is 600 seconds, 300 seconds
// left counts as preview and 1800 does not; zero means outside the window and never counts.
bool HolidayEventModel::IsEventInPreviewPhase() const {
  const double seconds = GetRemainingPreviewPeriodTime().TotalSeconds();
  return seconds > 0 && seconds <= ServerVarsModel::eventTimerDisplayMin;
}

// Spreads players over the seconds 0 to jitter - 1, so that they do not all ask for the final
// result at once. A jitter of 60 gives 0 to 59, and zero or less gives 0, which also keeps the
// modulo from dividing by zero. The unsigned products are meant to wrap.
int HolidayEventModel::FinalizationJitterSeconds(const std::string& playerId, int jitter) {
  if (jitter <= 0) return 0;
  // FNV-1a, then a SplitMix64 round: the same on every run, build and machine.
  std::uint64_t hash = 14695981039346656037ULL;
  // Read as unsigned char so that bytes above 127 hash alike on platforms where char is signed and
  // where it is not.
  for (unsigned char c : playerId) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  hash += 0x9E3779B97F4A7C15ULL;
  hash = (hash ^ (hash >> 30)) * 0xBF58476D1CE4E5B9ULL;
  hash = (hash ^ (hash >> 27)) * 0x94D049BB133111EBULL;
  hash ^= hash >> 31;
  return static_cast<int>(hash % static_cast<std::uint64_t>(jitter));
}

// The same player gets the same moment on every call while the server values stay the same. With
// 600 finalization seconds and a jitter of 37 it lies 637 seconds after EndDate. Without an end
// date MinValue is passed on unchanged.
DateTime HolidayEventModel::GetFinalizationEndTime() const {
  if (EndDate == DateTime::MinValue) return EndDate;
  const int jitter = FinalizationJitterSeconds(ServerAPI::playerID,
                                               ServerVarsModel::holidayEventFinalizationJitter);
  return EndDate.AddSeconds(ServerVarsModel::holidayEventFinalizationSeconds + jitter);
}

bool HolidayEventModel::IsFinalizing() const {
  return IsEventInCollectPhase() && Now() < GetFinalizationEndTime();
}

// An answer is given only in the collect phase and while the next start is still ahead. Otherwise
// MinValue says "unknown", so callers must test for it before showing a time.
TimeSpan HolidayEventModel::GetTimeTillNextEvent() const {
  if (HasEventId() && IsEventInCollectPhase()) {
    const TimeSpan left = NextEventStartDate - Now();
    if (left > TimeSpan::Zero) return left;
  }
  return TimeSpan::MinValue;
}

bool HolidayEventModel::DoesPrestigeGrantCurrency() const {
  PrestigeModel* prestige = PrestigeModel::instance();
  // The collect phase is ruled out as well, because at the exact end date the event still counts
  // as running.
  return IsEventRunning() && !IsEventInCollectPhase() && prestige && prestige->HasPrestigedBefore();
}

// The callback gets true when the held data is good enough, without a request, and the success of
// the reply otherwise. In challenge mode nothing is requested, even when forced.
void HolidayEventModel::UpdateEventInfo(BoolCallback callback, bool forceUpdate) {
  if (GameFacts::Get().isInChallengeMode()) {
    if (callback) callback(true);
    return;
  }
  const DateTime now = Now();
  const DateTime finalizationEnd = GetFinalizationEndTime();
  // Several things make the held data stale: no event id, an age past the cache time, a change of
  // day, or a finalization that ended since the last sync. A sync at 23:59 is therefore repeated
  // at 00:01 even when the cache time is an hour.
  const bool send = forceUpdate || !CurrentEventId ||
                    (now - lastSyncTime_).TotalSeconds() >
                        ServerVarsModel::holidayEventGetInfoCacheDurationSeconds ||
                    lastSyncTime_.DayOfYear() != now.DayOfYear() ||
                    (HasEventId() && now > finalizationEnd && lastSyncTime_ < finalizationEnd);
  if (!send) {
    if (callback) callback(true);
    return;
  }
  isUpdatingEventInfo_ = true;
  ServerAPI::GetHolidayEvent(
      [this, callback = std::move(callback)](const ServerResponse& reply) {
        if (reply.IsSuccess) {
          // Set on success only, so a failed request does not make old data look fresh.
          lastSyncTime_ = Now();
          ParseEventInfoDict(reply.data, true);
          if (SeasonRankingModel* ranking = SeasonRankingModel::instance()) {
            ranking->LoadFromDict(reply.data);
          }
          if (ClanModel* clans = ClanModel::instance()) {
            clans->HolidayClanLeaderboardNeedsUpdate = false;
          }
        } else {
          platform::LogError(kLog, reply.ErrorMessage);
        }
        // Cleared before the callback runs, so a callback that asks IsUpdatingEventInfo no longer
        // sees this request as pending.
        isUpdatingEventInfo_ = false;
        if (callback) callback(reply.IsSuccess);
      },
      this);
}

// Reads a server reply when isFromServer is true and the save's own dictionary when it is false;
// both use the same keys. Most fields are replaced and not merged, so a key that is absent puts
// its field back to the default.
void HolidayEventModel::ParseEventInfoDict(const Json& dict, bool isFromServer) {
  CollectedCurrency = ZVTool::GetValueOrDefault<int>("holiday_currency", dict, 0);

  HolidayClanLeaderboardList.clear();
  if (const Json* board = ZVTool::detail::Find("clan_holiday_event_contribution_leaderboard", &dict);
      board && board->is_array()) {
    for (const Json& element : *board) {
      if (element.is_object()) HolidayClanLeaderboardList.emplace_back(element);
    }
  }
  // Largest contribution first, and equal ones keep the order they came in: 5, 9, 5 becomes 9, 5,
  // 5.
  std::stable_sort(HolidayClanLeaderboardList.begin(), HolidayClanLeaderboardList.end(),
                   [](const HolidayClanLeaderboardData& a, const HolidayClanLeaderboardData& b) {
                     return a.CurrentContributionAmount > b.CurrentContributionAmount;
                   });
  // The clan's total is touched by a server reply only, and a reply without the key keeps the
  // total it has.
  if (isFromServer) {
    ClanModel* clans = ClanModel::instance();
    if (clans && clans->myClan) {
      clans->myClan->HolidayCurrency = ZVTool::GetValueOrDefault<int>(
          "clan_holiday_contribution", dict, clans->myClan->HolidayCurrency);
    }
  }

  const Json previous = SubDict(dict, "previous_event");
  // Copied before either branch below can change the id; the comparison further down uses it to
  // decide whether to save.
  const std::optional<std::string> previousBefore = PreviousEventId;
  if (isFromServer) {
    TryShowSeasonCompletePanel(previous);
  } else {
    // A load only restores the id that was seen, so starting the game does not open an old result.
    PreviousEventId = OptionalText(previous, "holiday_event_id");
  }

  if (isFromServer) {
    if (const Json* badges = ZVTool::detail::Find("badge_list", &dict); badges && badges->is_array()) {
      if (SeasonBadgeModel* model = SeasonBadgeModel::instance()) model->ParseBadgeListAndApply(*badges);
    }
  }

  OwnsSeasonPass = ZVTool::GetValueOrDefault<bool>("season_pass_vip", dict, false);
  // Data that has the pass flag but no type is taken as the ordinary pass, and data with neither
  // as the free one.
  PassType = ZVTool::GetValueOrDefault<SeasonPassType>(
      "season_pass_vip_type", dict, OwnsSeasonPass ? SeasonPassType::SeasonPass : SeasonPassType::Free);
  VIPEndDate = ZVTool::GetValueOrDefault<DateTime>("vip_end_date", dict, DateTime::MinValue);

  const Json event = SubDict(dict, "event");
  EndCollectionDate =
      ZVTool::GetValueOrDefault<DateTime>("end_collection_date", event, DateTime::MinValue);
  EndDate = ZVTool::GetValueOrDefault<DateTime>("end_date", event, DateTime::MinValue);
  StartDate = ZVTool::GetValueOrDefault<DateTime>("start_date", event, DateTime::MinValue);
  NextEventStartDate =
      ZVTool::GetValueOrDefault<DateTime>("next_start_date", event, DateTime::MinValue);
  CurrentEventId = OptionalText(event, "holiday_event_id");
  EventTypeID = ZVTool::GetValueOrDefault<HolidayEventType>("holiday_event_type_id", event,
                                                            HolidayEventType::None);
  // The event's own numbers win, then those of its type. A type that is not in the table leaves
  // the initial values of EventInfo as the fallback.
  HolidayEventTypeInfo::EventInfo defaults;
  if (auto it = EventTypeInfo.AllEventTypeInfo.find(EventTypeID);
      it != EventTypeInfo.AllEventTypeInfo.end()) {
    defaults = it->second;
  }
  DailyPrestigeRewardLimit = ZVTool::GetValueOrDefault<int>(
      "holiday_event_prestige_reward_limit", event, defaults.PrestigeRewardLimit);
  PrestigeRewardAmount = ZVTool::GetValueOrDefault<int>(
      "holiday_currency_farming_reward_amount", event, defaults.HolidayCurrencyFarmingRewardAmount);
  TournamentRewardMultiplier =
      ZVTool::GetValueOrDefault<float>("holiday_currency_tournament_reward_multiplier", event,
                                       defaults.HolidayCurrencyTournamentRewardMultiplier);
  ChallengeTournamentRewardMultiplier =
      ZVTool::GetValueOrDefault<float>("holiday_currency_abyssal_reward_multiplier", event,
                                       defaults.HolidayCurrencyChallengeTournamentRewardMultiplier);
  rewardInfos = ReadRewards(event, "rewards");
  bonusBankRewardInfos = ReadRewards(event, "bonus_bank_rewards");
  clanRewardInfos = ReadRewards(event, "clan_rewards");

  // Sent after dates, rewards and pass are all in place, so a listener that reads the model sees
  // one consistent event.
  EventInfoUpdatedDelegate.Invoke();
  // A finished event's result shows once: the save keeps that it was seen, also when the game
  // stops before its next regular save.
  if (isFromServer && PreviousEventId != previousBefore) {
    if (SaveModel* saves = SaveModel::instance()) saves->Save(false);
  }

  const DateTime now = Now();
  // Armed only for dates still ahead. An event loaded after its end therefore causes no late start
  // or end announcement through these lines.
  if (StartDate > now) awaitingEventStart = true;
  if (EndDate > now) awaitingEventEnd = true;
  if (EndCollectionDate > now) awaitingEventCollectionEnd = true;
}

void HolidayEventModel::TryShowSeasonCompletePanel(const Json& previousEvent) {
  const std::optional<std::string> id = OptionalText(previousEvent, "holiday_event_id");
  // A reply that names no finished event keeps the one already seen: dropping it would open
  // that event's result again on the next reply that names it.
  if (!id || id->empty() || id == PreviousEventId) return;
  // Stored before the ranking is looked at, so a finished event without a position, or one met
  // while no ranking model exists, also counts as seen and is not tried again.
  PreviousEventId = id;
  const float percentile = ZVTool::GetValueOrDefault<float>("rank", previousEvent, 0.0f);
  const int currency = ZVTool::GetValueOrDefault<int>("holiday_currency", previousEvent, 0);
  SeasonRankingModel* ranking = SeasonRankingModel::instance();
  const SeasonRankingInfo::PositionInfo* position =
      ranking ? ranking->GetPositionInfo(percentile, currency) : nullptr;
  // A result is shown only for a position index above 0 whose minimum currency was reached; the
  // percentile alone is not enough.
  if (position && position->PositionIndex > 0 && currency >= position->MinHolidayCurrency) {
    SeasonCompleteDelegate.Invoke(*position);
  }
}

void HolidayEventModel::Update() {
  const DateTime now = Now();
  // The three branches exclude each other, so one call announces at most one change. If start and
  // end were both passed while the game slept, the first call reports the start and the next one
  // the end.
  if (awaitingEventStart && HasEventId() && now > StartDate) {
    awaitingEventStart = false;
    // Info listeners hear of the change before start listeners do.
    EventInfoUpdatedDelegate.Invoke();
    EventStartedDelegate.Invoke();
  } else if (awaitingEventEnd && HasEventId() && now > EndDate) {
    awaitingEventEnd = false;
    EventInfoUpdatedDelegate.Invoke();
  } else if (awaitingEventCollectionEnd && HasEventId() && now > EndCollectionDate) {
    awaitingEventCollectionEnd = false;
    EventInfoUpdatedDelegate.Invoke();
  }
  // Limits the reset check to about once a second instead of every call.
  if (now >= lastPrestigeCountUpdatedTime.AddSeconds(1)) {
    lastPrestigeCountUpdatedTime = now;
    CheckDailyPrestigeResetDate();
  }
}

void HolidayEventModel::AddHolidayCurrency(int amount) {
  if (amount < 0) {
    platform::LogError(kLog, "Can't add negative holiday currency.");
    return;
  }
  // Added as long long and then capped, since an int sum could overflow: 2147483000 + 1000 gives
  // 2147483647. An amount of 0 passes and still notifies.
  CollectedCurrency = static_cast<int>(
      std::min<long long>(static_cast<long long>(CollectedCurrency) + amount, 2147483647LL));
  EventProgressUpdatedDelegate.Invoke();
}

// Only the two tournament sources are scaled, each with its own multiplier, and fractions are
// dropped: 5 at 1.5 is 7.5 and pays 7.
int HolidayEventModel::GetScaledHolidayCurrency(int amount,
                                                HolidayEventCurrencySourceType sourceType) const {
  if (!IsEventRunning()) return amount;
  if (sourceType == HolidayEventCurrencySourceType::HolidayEventChallengeTournamentReward) {
    return static_cast<int>(std::floor(ChallengeTournamentRewardMultiplier * static_cast<float>(amount)));
  }
  if (sourceType == HolidayEventCurrencySourceType::HolidayEventTournamentReward) {
    return static_cast<int>(std::floor(TournamentRewardMultiplier * static_cast<float>(amount)));
  }
  return amount;
}

void HolidayEventModel::SetDailyPrestigeResetDate(const DateTime& date) {
  dailyPrestigeResetDate = date;
  CheckDailyPrestigeResetDate();
}

void HolidayEventModel::CheckDailyPrestigeResetDate() {
  // An unset date is filled in first. MinValue lies before any current time, so the next test
  // would take it as expired and clear the count.
  if (dailyPrestigeResetDate == DateTime::MinValue) dailyPrestigeResetDate = ZVTime::midnightUTC();
  if (Now() > dailyPrestigeResetDate) {
    DailyRewardedPrestigeCount = 0;
    dailyPrestigeResetDate = ZVTime::midnightUTC();
  }
}

// Ownership alone is not enough. Data without an end date leaves VIPEndDate at MinValue, and the
// pass then counts as inactive.
bool HolidayEventModel::IsSeasonPassVIPActive() const {
  return OwnsSeasonPass && Now() <= VIPEndDate;
}

// The upgrade leads to the same type as buying the super pass directly. Any other item marks the
// pass as owned and keeps the type.
void HolidayEventModel::SetSeasonPassOwned(IAPItem item) {
  OwnsSeasonPass = true;
  if (item == IAPItem::seasonpass) PassType = SeasonPassType::SeasonPass;
  if (item == IAPItem::seasonpasssuper || item == IAPItem::seasonpassupgrade) {
    PassType = SeasonPassType::SuperSeasonPass;
  }
  EventProgressUpdatedDelegate.Invoke();
}

std::string HolidayEventModel::GetSeasonPassValue(int productID) {
  int value = ServerVarsModel::seasonPassValue;
  if (productID == static_cast<int>(IAPItem::seasonpasssuper)) {
    value = ServerVarsModel::seasonPassUpgradeValue;
  } else if (productID == static_cast<int>(IAPItem::seasonpassupgrade)) {
    value = ServerVarsModel::superSeasonPassValue;
  }
  return std::to_string(value) + "x";
}

// Stays true until lastSeenEventId holds the current id. That id is part of the save, so a restart
// does not show the same event again. The optional is read last, after HasEventId.
bool HolidayEventModel::CanShowEventInfoOnce() const {
  return IsEventRunning() && EventTypeID != HolidayEventType::None && HasEventId() &&
         *CurrentEventId != lastSeenEventId;
}

// Writes the "event" part under the very keys ParseEventInfoDict reads from a reply. A key renamed
// on one side alone would silently load as its default.
Json HolidayEventModel::EventDict() const {
  return {{"end_collection_date", EndCollectionDate},
          {"end_date", EndDate},
          {"start_date", StartDate},
          {"next_start_date", NextEventStartDate},
          {"holiday_event_id", OptionalJson(CurrentEventId)},
          {"holiday_event_type_id", std::string(ZVTool::GetEnumString(EventTypeID))},
          {"holiday_event_prestige_reward_limit", DailyPrestigeRewardLimit},
          {"holiday_currency_farming_reward_amount", PrestigeRewardAmount},
          {"holiday_currency_tournament_reward_multiplier", TournamentRewardMultiplier},
          {"holiday_currency_abyssal_reward_multiplier", ChallengeTournamentRewardMultiplier},
          {"rewards", RewardDicts(rewardInfos)},
          {"bonus_bank_rewards", RewardDicts(bonusBankRewardInfos)},
          {"clan_rewards", RewardDicts(clanRewardInfos)}};
}

void HolidayEventModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  // Challenge mode leaves this key unwritten, so its own state is not recorded as that of the main
  // game.
  if (!GameFacts::Get().isInChallengeMode()) {
    writeToThis.Set("main_game_event_active", IsEventRunning());
  }
  // Nested the way a reply nests it, because the parser looks for the id inside "previous_event".
  writeToThis["previous_event"] = Json{{"holiday_event_id", OptionalJson(PreviousEventId)}};
  writeToThis.Set("season_pass_vip", OwnsSeasonPass);
  writeToThis["season_pass_vip_type"] = std::string(ZVTool::GetEnumString(PassType));
  writeToThis.Set("vip_end_date", VIPEndDate);
  writeToThis["event"] = EventDict();
  Json board = Json::array();
  for (const HolidayClanLeaderboardData& row : HolidayClanLeaderboardList) board.push_back(row.GetDict());
  writeToThis["clan_holiday_event_contribution_leaderboard"] = std::move(board);
  writeToThis.Set("holiday_currency", CollectedCurrency);
  writeToThis.Set("holiday_currency_received_prestige_count", DailyRewardedPrestigeCount);
  writeToThis.Set("holiday_currency_limits_expires_at", dailyPrestigeResetDate);
  writeToThis.Set("last_seen_event_id", lastSeenEventId);
}

void HolidayEventModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  const Json& dict = readFromThis.AsJson();
  ParseEventInfoDict(dict, false);
  // Count and reset date are both read before the check, so a saved count is cleared if its saved
  // date has passed while the game was closed.
  DailyRewardedPrestigeCount = ZVTool::GetValueOrDefault<int>(
      "holiday_currency_received_prestige_count", dict, DailyRewardedPrestigeCount);
  dailyPrestigeResetDate = ZVTool::GetValueOrDefault<DateTime>(
      "holiday_currency_limits_expires_at", dict, dailyPrestigeResetDate);
  CheckDailyPrestigeResetDate();
  lastSeenEventId = ZVTool::GetValueOrDefault<std::string>("last_seen_event_id", dict, "");
}

void HolidayEventModel::SaveToServer(Json& dict) {
  dict["PreviousEventId"] = OptionalJson(PreviousEventId);
}

// Anything but an object is ignored and the current state stays. A missing count keeps the present
// one too.
void HolidayEventModel::LoadFromServer(const Json& dict) {
  if (!dict.is_object()) return;
  PreviousEventId = ZVTool::GetValueOrDefault<std::string>("PreviousEventId", dict, "");
  DailyRewardedPrestigeCount = ZVTool::GetValueOrDefault<int>(
      "holiday_currency_received_prestige_count", dict, DailyRewardedPrestigeCount);
}

void HolidayEventModel::SyncToServer(const Json& dict) {
  if (!dict.is_object()) return;
  dailyPrestigeResetDate = ZVTool::GetValueOrDefault<DateTime>(
      "holiday_currency_limits_expires_at", dict, dailyPrestigeResetDate);
  // Runs after the new date is stored, so a date that has already passed clears the count at once.
  CheckDailyPrestigeResetDate();
  if (GameFacts::Get().isInChallengeMode()) {
    // In challenge mode the pass comes from the main account's data. If that part is empty, the
    // pass fields stay as they are, and single missing keys keep the flag and the end date.
    const Json main = SubDict(dict, "challenge_tournament_main_account_data");
    if (!main.empty()) {
      OwnsSeasonPass = ZVTool::GetValueOrDefault<bool>("season_pass_vip", main, OwnsSeasonPass);
      PassType = ZVTool::GetValueOrDefault<SeasonPassType>(
          "season_pass_vip_type", main,
          OwnsSeasonPass ? SeasonPassType::SeasonPass : SeasonPassType::Free);
      VIPEndDate = ZVTool::GetValueOrDefault<DateTime>("vip_end_date", main, VIPEndDate);
    }
  }
}
