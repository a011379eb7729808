/*
 * Turns game events into two JSON shapes: a dictionary with report names, and a save form marked
 * by "$type" that can be read back. The base constructor stamps a record with id, device, session,
 * time and stage from global sources; derived kinds extend GetAsDict, WriteFields and ReadFields
 * by calling their parent first. FromSave finds the kind in a table, default-constructs it and
 * lets ReadFields overwrite what the constructor filled in. A field that must survive a save needs
 * the same key in WriteFields and ReadFields, and a new kind needs a row in the table.
 */
#include "telemetry/datawarehouse/DataWarehouseEvent.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>

#include "foundation/GameFacts.h"
#include "foundation/ZVTime.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/Log.h"
#include "platform/services/DeviceIdentifier.h"
#include "platform/services/Services.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerVarsModel.h"
#include "telemetry/datawarehouse/SessionModel.h"
#include "telemetry/datawarehouse/TelemetrySources.h"

namespace {

constexpr const char* kLog = "DataWarehouseEvent";

// Saved date-times are their ticks, so a restored record keeps its exact time.
platform::Json Ticks(DateTime time) { return time.Ticks(); }
// Accepts integers from 0 to DateTime::MaxTicks and gives MinValue, the mark for no time, for a
// missing key, another type or a number out of range. The bounds are tested before the date is
// built, so a damaged save cannot produce an impossible one. The result is marked UTC, as the
// ticks themselves carry no zone.
DateTime FromTicks(const platform::Json& in, const char* key) {
  auto it = in.find(key);
  if (it == in.end() || !it->is_number_integer()) return DateTime::MinValue;
  const auto ticks = it->get<std::int64_t>();
  if (ticks < 0 || ticks > DateTime::MaxTicks) return DateTime::MinValue;
  return DateTime(ticks, DateTimeKind::Utc);
}
// An unset time is written as JSON null, which OptFromTicks reads back as unset because null is
// not an integer.
platform::Json OptTicks(const std::optional<DateTime>& time) {
  return time ? platform::Json(time->Ticks()) : platform::Json();
}
// Keeps unset apart from set: a missing key or null gives nullopt, while an integer goes through
// FromTicks. A saved -5 therefore comes back as a set MinValue, which GetDictReadyTimestamp prints
// as empty text.
std::optional<DateTime> OptFromTicks(const platform::Json& in, const char* key) {
  auto it = in.find(key);
  if (it == in.end() || !it->is_number_integer()) return std::nullopt;
  return FromTicks(in, key);
}

// Like the readers after it, this treats a wrong type as a missing key, so one damaged field does
// not stop the rest of a record from loading.
std::string Text(const platform::Json& in, const char* key, std::string fallback = "") {
  auto it = in.find(key);
  return it != in.end() && it->is_string() ? it->get<std::string>() : fallback;
}
// Takes whole-number JSON only: 3 reads as 3, but 3.5 or "3" gives the fallback.
int Int(const platform::Json& in, const char* key, int fallback = 0) {
  auto it = in.find(key);
  return it != in.end() && it->is_number_integer() ? it->get<int>() : fallback;
}
// A missing flag, or one saved as 1 instead of true, reads as false.
bool Flag(const platform::Json& in, const char* key) {
  auto it = in.find(key);
  return it != in.end() && it->is_boolean() && it->get<bool>();
}
// Accepts whole numbers too, unlike Int, which refuses fractions; 5 and 5.0 read the same here.
double Real(const platform::Json& in, const char* key, double fallback = 0) {
  auto it = in.find(key);
  return it != in.end() && it->is_number() ? it->get<double>() : fallback;
}
// Has no fallback, so the caller can tell a value that was not set from a saved 0.
std::optional<int> OptInt(const platform::Json& in, const char* key) {
  auto it = in.find(key);
  if (it == in.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int>();
}
// An empty string comes back as a set, empty value; a missing key, null or another type gives
// nullopt.
std::optional<std::string> OptText(const platform::Json& in, const char* key) {
  auto it = in.find(key);
  if (it == in.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}
platform::Json OrNull(const std::optional<std::string>& text) {
  return text ? platform::Json(*text) : platform::Json();
}
// Entries whose count is not an integer are dropped one by one and the others kept. Without an
// object under the key the map is empty.
std::map<std::string, int> Counts(const platform::Json& in, const char* key) {
  std::map<std::string, int> out;
  auto it = in.find(key);
  if (it == in.end() || !it->is_object()) return out;
  for (const auto& [name, value] : it->items()) {
    if (value.is_number_integer()) out[name] = value.get<int>();
  }
  return out;
}
// Starts as an object so that an empty map is written as {} and not as null.
platform::Json CountsJson(const std::map<std::string, int>& counts) {
  platform::Json out = platform::Json::object();
  for (const auto& [name, count] : counts) out[name] = count;
  return out;
}
// The default text of an unformatted date-time, or null.
platform::Json DefaultTextOrNull(const std::optional<DateTime>& time) {
  // An unset time becomes null here, whereas GetDictReadyTimestamp gives empty text for it.
  return time ? platform::Json(time->ToString()) : platform::Json();
}

// The closed table of saved kinds: nothing a save names outside it becomes a record.
using Maker = std::function<std::unique_ptr<DataWarehouseEvent>()>;
// Built once, on the first call. Building it default-constructs one record of each kind to ask for
// its Kind(), and those constructors read the session, the battle stage and the telemetry sources,
// so the first FromSave calls into them before it looks anything up.
const std::map<std::string, Maker, std::less<>>& Kinds() {
  static const std::map<std::string, Maker, std::less<>> kinds = [] {
    std::map<std::string, Maker, std::less<>> table;
    // The pointer argument only carries the type T into the lambda and is not dereferenced, so
    // nullptr is enough. The key comes from the class's own Kind(), the same call ToSave writes,
    // so the two cannot disagree on a name.
    auto add = [&table]<typename T>(T*) {
      table[std::string(T().Kind())] = [] { return std::make_unique<T>(); };
    };
    add(static_cast<ZezadEvudizLevelUpDataWarehouseEvent*>(nullptr));
    add(static_cast<HelperLevelUpDataWarehouseEvent*>(nullptr));
    add(static_cast<ActiveSkillLevelUpDataWarehouseEvent*>(nullptr));
    add(static_cast<AdDisplayDataWarehouseEvent*>(nullptr));
    add(static_cast<AdImpressionDataWarehouseEvent*>(nullptr));
    add(static_cast<FairyShowDataWarehouseEvent*>(nullptr));
    add(static_cast<StageDataWarehouseEvent*>(nullptr));
    add(static_cast<CurrentStageDataWarehouseEvent*>(nullptr));
    add(static_cast<FTUELoadingDataWarehouseEvent*>(nullptr));
    add(static_cast<TutorialTextDataWarehouseEvent*>(nullptr));
    add(static_cast<PetTutorialDataWarehouseEvent*>(nullptr));
    add(static_cast<LocalNotificationDataWarehouseEvent*>(nullptr));
    add(static_cast<LocalNotificationToggleDataWarehouseEvent*>(nullptr));
    add(static_cast<AchievementDataWarehouseEvent*>(nullptr));
    add(static_cast<ActiveSkillUseDataWarehouseEvent*>(nullptr));
    add(static_cast<AdRequestDataWarehouseEvent*>(nullptr));
    add(static_cast<PerkUsageDataWarehouseEvent*>(nullptr));
    add(static_cast<PlayerInfoDataWarehouseEvent*>(nullptr));
    add(static_cast<SessionStartDataWarehouseEvent*>(nullptr));
    add(static_cast<SessionEndDataWarehouseEvent*>(nullptr));
    add(static_cast<ShopTabMenuDataWarehouseEvent*>(nullptr));
    return table;
  }();
  return kinds;
}

}  // namespace

// ---- the base ----

DataWarehouseEvent::DataWarehouseEvent()
    : Id(NewUuid()),
      VendorId(platform::DeviceUniqueIdentifier()),
      SessionId(SessionModel::CurrentSessionId()),
      Timestamp(ZVTime::currentTimeUTC()),
      CurrentStage(ServerRequestIdentity::Get().battleCurrentStage().value_or(0)) {
  // Kinds that need another session or stage, such as the session start and the stage record,
  // replace these values in their own constructors, which run after this one.
  UpdateSupportCode();
}

// The first non-empty code sticks. A record made before the code is known keeps null, and a later
// call can still fill it in. An empty code is not stored, so GetAsDict reports null and not empty
// text.
void DataWarehouseEvent::UpdateSupportCode() {
  if (SupportCode) return;
  std::string code = TelemetrySources::Get().supportCode();
  if (!code.empty()) SupportCode = std::move(code);
}

// Draws 128 random bits and overwrites the six that the format fixes, which leaves 122 random
// ones. The generator is per thread, so calls from several threads need no lock, and random_device
// seeds it once in each.
std::string DataWarehouseEvent::NewUuid() {
  thread_local std::mt19937_64 random{std::random_device{}()};
  std::uint64_t high = random();
  std::uint64_t low = random();
  // Clears bits 12 to 15 and puts 4 there, so the third group starts with 4: a group of 0xABCD
  // becomes 0x4BCD.
  high = (high & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL;  // version 4
  // The top two bits become 10, so the fourth group starts with 8, 9, a or b: 0xFFFF becomes
  // 0xBFFF.
  low = (low & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;   // RFC 4122 variant
  // Room for 32 hex digits, four hyphens and the terminating zero.
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx",
                static_cast<unsigned>(high >> 32), static_cast<unsigned>((high >> 16) & 0xFFFF),
                static_cast<unsigned>(high & 0xFFFF), static_cast<unsigned>(low >> 48),
                static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFULL));
  return text;
}

// Date and time joined by T, with six fraction digits and no zone suffix. MinValue stands for no
// time and gives empty text.
std::string DataWarehouseEvent::FormatTimestamp(DateTime time) {
  if (time == DateTime::MinValue) return "";
  char text[40];
  // The ticks within the second, divided by 10 to give microseconds: 1234567 ticks print as
  // .123456. The last digit is cut off, not rounded.
  const long long fraction = (time.Ticks() % TimeSpan::TicksPerSecond) / 10;
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06lld", time.Year(),
                time.Month(), time.Day(), time.Hour(), time.Minute(), time.Second(), fraction);
  return text;
}

// Uses the date type's own text instead of FormatTimestamp's layout; an empty format selects its
// default text.
std::string DataWarehouseEvent::GetDictReadyTimestamp(DateTime time, std::string_view format) {
  if (time == DateTime::MinValue) return "";
  if (format.empty()) return time.ToString();
  return time.ToString(format);
}

// An unset time and a set MinValue both end as empty text.
std::string DataWarehouseEvent::GetDictReadyTimestamp(const std::optional<DateTime>& time,
                                                      std::string_view format) {
  return time ? GetDictReadyTimestamp(*time, format) : std::string();
}

// Reads the player's state at the time of the call. Records do not store it, so a restored one
// reports the state of the moment its dictionary is built.
platform::Json DataWarehouseEvent::GetPlayerStateDict() {
  platform::Json state = TelemetrySources::Get().playerState();
  // The key below needs an object to go into, so a source that answers with null or something else
  // is replaced by an empty one.
  if (!state.is_object()) state = platform::Json::object();
  state["in_AT"] = GameFacts::Get().isInChallengeMode();
  return state;
}

// The plain state. The fairy and player-info kinds define their own version, which adds their
// fields to it.
platform::Json DataWarehouseEvent::GetPlayerStateDictionary() const {
  return GetPlayerStateDict();
}

// These are the report's names and differ from the save's keys. Derived kinds call this first and
// then add or erase keys, so a key added here shows up in their dictionaries too.
platform::Json DataWarehouseEvent::GetAsDict() const {
  platform::Json dict = platform::Json::object();
  dict["event_name"] = DataWarehouseEventName();
  dict["id"] = Id;
  dict["vendor_id"] = VendorId;
  dict["session_id"] = SessionId;
  dict["timestamp"] = FormatTimestamp(Timestamp);
  // The stage goes out as text: 12 becomes "12", and 0, which the constructor stores when there is
  // no battle stage, becomes empty text.
  dict["current_stage"] = CurrentStage == 0 ? std::string() : std::to_string(CurrentStage);
  dict["player_code"] = OrNull(SupportCode);
  return dict;
}

// Keeps raw values, such as ticks and plain numbers, instead of formatted text, so that ReadFields
// can restore them exactly.
void DataWarehouseEvent::WriteFields(platform::Json& out) const {
  out["Id"] = Id;
  out["VendorId"] = VendorId;
  out["SessionId"] = SessionId;
  out["Timestamp"] = Ticks(Timestamp);
  out["CurrentStage"] = CurrentStage;
  out["SupportCode"] = OrNull(SupportCode);
}

void DataWarehouseEvent::ReadFields(const platform::Json& in) {
  // A save without an id keeps the fresh one from the constructor, so the record still has one.
  // The fields below fall back to empty values instead, so that a restored record does not claim
  // the present session, time or stage.
  Id = Text(in, "Id", Id);
  VendorId = Text(in, "VendorId");
  SessionId = Text(in, "SessionId");
  Timestamp = FromTicks(in, "Timestamp");
  CurrentStage = Int(in, "CurrentStage");
  SupportCode = OptText(in, "SupportCode");
}

// The kind goes in beside the fields, since FromSave needs it to choose the class before it can
// read them.
platform::Json DataWarehouseEvent::ToSave() const {
  platform::Json out = platform::Json::object();
  out["$type"] = std::string(Kind());
  WriteFields(out);
  return out;
}

// The caller owns the record it gets. Unusable input is logged and gives nullptr, so the result
// must be tested; one bad record need not stop the loading of others.
std::unique_ptr<DataWarehouseEvent> DataWarehouseEvent::FromSave(const platform::Json& saved) {
  if (!saved.is_object()) {
    platform::LogError(kLog, "A saved record that is no object was skipped");
    return nullptr;
  }
  const std::string kind = Text(saved, "$type");
  auto it = Kinds().find(kind);
  if (it == Kinds().end()) {
    platform::LogError(kLog, "A saved record of no known kind was skipped: \"" + kind + "\"");
    return nullptr;
  }
  // The maker runs the full default constructor, with the present session, time and stage, and
  // ReadFields then replaces them. A field that a kind's ReadFields passes over would keep its
  // present-day value.
  std::unique_ptr<DataWarehouseEvent> record = it->second();
  record->ReadFields(saved);
  return record;
}

// ---- level-ups ----

platform::Json LevelUpDataWarehouseEvent::GetAsDict() const {
  // The parent's dictionary comes first and this adds to it; the helper and skill kinds then add
  // their own key to this one in turn.
  platform::Json dict = DataWarehouseEvent::GetAsDict();
  dict["start_level"] = StartLevel;
  dict["end_level"] = EndLevel;
  return dict;
}
void LevelUpDataWarehouseEvent::WriteFields(platform::Json& out) const {
  DataWarehouseEvent::WriteFields(out);
  out["StartLevel"] = StartLevel;
  out["EndLevel"] = EndLevel;
}
void LevelUpDataWarehouseEvent::ReadFields(const platform::Json& in) {
  DataWarehouseEvent::ReadFields(in);
  StartLevel = Int(in, "StartLevel");
  EndLevel = Int(in, "EndLevel");
}

ZezadEvudizLevelUpDataWarehouseEvent::ZezadEvudizLevelUpDataWarehouseEvent(int start, int end) {
  // The levels are members of the base class, so they are assigned in the body; an initializer
  // list can name only a class's own members and its bases.
  StartLevel = start;
  EndLevel = end;
}

HelperLevelUpDataWarehouseEvent::HelperLevelUpDataWarehouseEvent(std::string helperId, int start,
                                                                 int end)
    : HelperId(std::move(helperId)) {
  StartLevel = start;
  EndLevel = end;
}
platform::Json HelperLevelUpDataWarehouseEvent::GetAsDict() const {
  platform::Json dict = LevelUpDataWarehouseEvent::GetAsDict();
  // Reported as hero_id but saved as HelperId, so changing the report's name would leave existing
  // saves readable.
  dict["hero_id"] = HelperId;
  return dict;
}
void HelperLevelUpDataWarehouseEvent::WriteFields(platform::Json& out) const {
  LevelUpDataWarehouseEvent::WriteFields(out);
  out["HelperId"] = HelperId;
}
void HelperLevelUpDataWarehouseEvent::ReadFields(const platform::Json& in) {
  LevelUpDataWarehouseEvent::ReadFields(in);
  HelperId = Text(in, "HelperId");
}

ActiveSkillLevelUpDataWarehouseEvent::ActiveSkillLevelUpDataWarehouseEvent(std::string skillId,
                                                                           int start, int end)
    : ActiveSkillId(std::move(skillId)) {
  StartLevel = start;
  EndLevel = end;
}
platform::Json ActiveSkillLevelUpDataWarehouseEvent::GetAsDict() const {
  platform::Json dict = LevelUpDataWarehouseEvent::GetAsDict();
  dict["active_skill_id"] = ActiveSkillId;
  return dict;
}
void ActiveSkillLevelUpDataWarehouseEvent::WriteFields(platform::Json& out) const {
  LevelUpDataWarehouseEvent::WriteFields(out);
  out["ActiveSkillId"] = ActiveSkillId;
}
// A save that lacks the skill's id still yields a record, with empty text in its place.
void ActiveSkillLevelUpDataWarehouseEvent::ReadFields(const platform::Json& in) {
  LevelUpDataWarehouseEvent::ReadFields(in);
  ActiveSkillId = Text(in, "ActiveSkillId");
}

// ---- ads ----

void AdVideoDataWarehouseEvent::SetTappedTimestamp() { VideoClickTimestamp = ZVTime::currentTimeUTC(); }

// Takes the time of the call; a second call replaces the first time.
void AdVideoDataWarehouseEvent::SetVideoShownTimestamp() {
  VideoShownTimestamp = ZVTime::currentTimeUTC();
}

void AdVideoDataWarehouseEvent::SetVideoCompletedTimestamp() {
  VideoCompletedTimestamp = ZVTime::currentTimeUTC();
}

// Stores the figures reported for a paid impression. An unset value stays unset and is reported as
// null, apart from a real 0. The currency is set to USD whatever the arguments are, so value has
// to be in dollars.
void AdVideoDataWarehouseEvent::SetPaidImpressionInfo(const std::string& precision,
                                                      std::optional<double> value,
                                                      const std::string& mediationName,
                                                      const std::string& placement) {
  Precision = precision;
  AdValDouble = value;
  MediationName = mediationName;
  Placement = placement;
  CurrencyCode = "USD";
}

// Counts the error and adds its text. Calling AddVideoErrorMsg directly adds text without
// counting.
void AdVideoDataWarehouseEvent::AddVideoError(const std::string& message) {
  ++VideoErrorCount;
  AddVideoErrorMsg(message);
}

// Collects messages in one string, with a colon between time and message and a hyphen between
// entries, so two errors read as time:first-time:second. The hyphen is written in front of an
// entry when there is already one before it, so none leads or trails.
void AdVideoDataWarehouseEvent::AddVideoErrorMsg(const std::string& message) {
  std::string text = message;
  // An empty message is logged and replaced, so its entry still says something after the time.
  if (text.empty()) {
    platform::LogError(kLog, "Empty error string for " + std::string(EnumName(AdPlacement)) + ".");
    text = "No Error Message";
  }
  if (!VideoErrorMessages.empty()) VideoErrorMessages += "-";
  VideoErrorMessages += ZVTime::currentTimeUTC().ToString() + ":" + text;
}

// Fixed report names, separate from the enumerator names that go out as placement_id. Changing one
// here changes ad_type in the display and request records.
std::string AdVideoDataWarehouseEvent::GetAdType(AdsPlacement placement) {
  switch (placement) {
    case AdsPlacement::None: return "none";
    case AdsPlacement::Fairy: return "fairy";
    case AdsPlacement::WelcomeBackPanel: return "wbs";
    case AdsPlacement::DailyAchievementWatchVideos: return "achievements";
    case AdsPlacement::VideoAllDamage: return "mega_boost";
    case AdsPlacement::AdChest: return "ad_chest";
    case AdsPlacement::PrestigeBonus: return "prestige_bonus";
    case AdsPlacement::PetChest: return "pet_chest";
    case AdsPlacement::DiamondChest: return "diamond_chest";
    case AdsPlacement::VideoPetEgg: return "video_pet_egg";
  }
  // Reached for a number outside the cases above; None itself gives "none".
  return "no_placement";
}

platform::Json AdVideoDataWarehouseEvent::GetAsDict() const {
  platform::Json dict = DataWarehouseEvent::GetAsDict();
  // An unset time becomes empty text, while an unset video_accept on the next line becomes null,
  // which keeps no answer apart from 0.
  dict["video_click_timestamp"] = GetDictReadyTimestamp(VideoClickTimestamp, "");
  dict["video_accept"] = VideoAccept ? platform::Json(*VideoAccept) : platform::Json();
  dict["video_error_count"] = VideoErrorCount;
  dict["video_error_msg"] = VideoErrorMessages;
  dict["video_shown_timestamp"] = GetDictReadyTimestamp(VideoShownTimestamp, "");
  dict["video_completed_timestamp"] = GetDictReadyTimestamp(VideoCompletedTimestamp, "");
  // The record holds no times for these six keys; they go out as empty text so that the keys are
  // present all the same.
  for (const char* key : {"video_loaded_timestamp", "video_opened_timestamp",
                          "video_failed_to_load_timestamp", "video_earned_timestamp",
                          "video_paid_event_timestamp", "video_closed_timestamp"}) {
    dict[key] = "";
  }
  // The enumerator's name. The separate "placement" key below carries the text given to
  // SetPaidImpressionInfo.
  dict["placement_id"] = std::string(EnumName(AdPlacement));
  dict["ad_value_precision_type"] = Precision;
  dict["ad_value"] = AdValDouble ? platform::Json(*AdValDouble) : platform::Json();
  // Goes out as null; the amount is in ad_value, in the unit named by currency_code.
  dict["ad_value_micro_usd"] = platform::Json();
  dict["currency_code"] = CurrencyCode;
  dict["mediation_adapter_class_name"] = MediationName;
  dict["placement"] = Placement;
  dict["reward_received"] = RewardReceived;
  dict["reward_type"] = OrNull(RewardType);
  dict["reward_value"] = RewardValue;
  dict["reward_text"] = RewardText;
  dict["ad_skipped"] = AdSkipped;
  dict["ad_early_close"] = AdEarlyClose;
  dict["timeout_error"] = TimeoutError;
  dict["response_info"] = AdResponseInfo;
  return dict;
}

void AdVideoDataWarehouseEvent::WriteFields(platform::Json& out) const {
  DataWarehouseEvent::WriteFields(out);
  // Saved as a number, so the enumerators must keep their values, or existing saves would name
  // another placement.
  out["AdPlacement"] = static_cast<int>(AdPlacement);
  out["VideoClickTimestamp"] = OptTicks(VideoClickTimestamp);
  out["VideoAccept"] = VideoAccept ? platform::Json(*VideoAccept) : platform::Json();
  out["VideoErrorCount"] = VideoErrorCount;
  out["VideoErrorMessages"] = VideoErrorMessages;
  out["VideoShownTimestamp"] = OptTicks(VideoShownTimestamp);
  out["VideoCompletedTimestamp"] = OptTicks(VideoCompletedTimestamp);
  out["RewardReceived"] = RewardReceived;
  out["RewardType"] = OrNull(RewardType);
  out["RewardValue"] = RewardValue;
  out["RewardText"] = RewardText;
  out["Precision"] = Precision;
  out["AdValDouble"] = AdValDouble ? platform::Json(*AdValDouble) : platform::Json();
  out["CurrencyCode"] = CurrencyCode;
  out["MediationName"] = MediationName;
  out["Placement"] = Placement;
  out["AdSkipped"] = AdSkipped;
  out["AdEarlyClose"] = AdEarlyClose;
  out["TimeoutError"] = TimeoutError;
  out["AdResponseInfo"] = AdResponseInfo;
}

void AdVideoDataWarehouseEvent::ReadFields(const platform::Json& in) {
  DataWarehouseEvent::ReadFields(in);
  // A number outside 0 to VideoPetEgg becomes None instead of being cast to a placement that does
  // not exist. VideoPetEgg is the upper bound, so a placement numbered above it would be restored
  // as None until the bound is raised.
  const int placement = Int(in, "AdPlacement");
  AdPlacement = placement >= 0 && placement <= static_cast<int>(AdsPlacement::VideoPetEgg)
                    ? static_cast<AdsPlacement>(placement)
                    : AdsPlacement::None;
  VideoClickTimestamp = OptFromTicks(in, "VideoClickTimestamp");
  VideoAccept = OptInt(in, "VideoAccept");
  VideoErrorCount = Int(in, "VideoErrorCount");
  VideoErrorMessages = Text(in, "VideoErrorMessages");
  VideoShownTimestamp = OptFromTicks(in, "VideoShownTimestamp");
  VideoCompletedTimestamp = OptFromTicks(in, "VideoCompletedTimestamp");
  RewardReceived = Int(in, "RewardReceived");
  RewardType = OptText(in, "RewardType");
  RewardValue = Real(in, "RewardValue");
  RewardText = Text(in, "RewardText");
  Precision = Text(in, "Precision");
  // Read by hand because Real would turn a missing value into 0, and a reported 0 differs from no
  // report.
  auto value = in.find("AdValDouble");
  AdValDouble = value != in.end() && value->is_number() ? std::optional(value->get<double>())
                                                        : std::nullopt;
  CurrencyCode = Text(in, "CurrencyCode");
  MediationName = Text(in, "MediationName");
  Placement = Text(in, "Placement");
  AdSkipped = Int(in, "AdSkipped");
  AdEarlyClose = Int(in, "AdEarlyClose");
  TimeoutError = Int(in, "TimeoutError");
  AdResponseInfo = Text(in, "AdResponseInfo");
}

// Presets the reward type for the placements that have a fixed one and leaves it alone for the
// others. On a restore the saved reward replaces it, even when the saved type is null.
AdDisplayDataWarehouseEvent::AdDisplayDataWarehouseEvent(AdsPlacement placement) {
  AdPlacement = placement;
  switch (placement) {
    case AdsPlacement::WelcomeBackPanel: RewardType = "Stages"; break;
    case AdsPlacement::DailyAchievementWatchVideos:
      RewardType = "Diamonds";
      RewardValue = -1;
      break;
    case AdsPlacement::VideoAllDamage: RewardType = "Damage"; break;
    case AdsPlacement::PrestigeBonus: RewardType = "Relics"; break;
    case AdsPlacement::VideoPetEgg: RewardType = "Pet"; break;
    default: break;
  }
}

// Renames five of the parent's keys: the full dictionary is built, the video_ keys are erased, and
// the same fields go in under ad_ names. An unset time is null under its new name, not empty text.
// The error messages keep the key video_error_msg.
platform::Json AdDisplayDataWarehouseEvent::GetAsDict() const {
  platform::Json dict = AdVideoDataWarehouseEvent::GetAsDict();
  dict["ad_type"] = GetAdType(AdPlacement);
  for (const char* key : {"video_click_timestamp", "video_accept", "video_error_count",
                          "video_shown_timestamp", "video_completed_timestamp"}) {
    dict.erase(key);
  }
  dict["ad_click_time"] = DefaultTextOrNull(VideoClickTimestamp);
  dict["ad_accept"] = VideoAccept ? platform::Json(*VideoAccept) : platform::Json();
  dict["ad_error_count"] = VideoErrorCount;
  dict["ad_shown_timestamp"] = DefaultTextOrNull(VideoShownTimestamp);
  dict["ad_completed_timestamp"] = DefaultTextOrNull(VideoCompletedTimestamp);
  return dict;
}

// Copies the source's session, time, stage, ad and reward data into a new record. Id is not
// copied, so the impression keeps the one its base constructor made, and later changes to the
// source do not reach it.
AdImpressionDataWarehouseEvent::AdImpressionDataWarehouseEvent(
    const AdVideoDataWarehouseEvent& source) {
  SessionId = source.SessionId;
  Timestamp = source.Timestamp;
  CurrentStage = source.CurrentStage;
  SupportCode = source.SupportCode;
  VendorId = source.VendorId;
  VideoErrorCount = source.VideoErrorCount;
  VideoErrorMessages = source.VideoErrorMessages;
  AdResponseInfo = source.AdResponseInfo;
  AdEarlyClose = source.AdEarlyClose;
  TimeoutError = source.TimeoutError;
  VideoShownTimestamp = source.VideoShownTimestamp;
  VideoCompletedTimestamp = source.VideoCompletedTimestamp;
  AdSkipped = source.AdSkipped;
  AdPlacement = source.AdPlacement;
  Precision = source.Precision;
  AdValDouble = source.AdValDouble;
  CurrencyCode = source.CurrencyCode;
  MediationName = source.MediationName;
  RewardReceived = source.RewardReceived;
  RewardType = source.RewardType;
  RewardText = source.RewardText;
  RewardValue = source.RewardValue;
}

platform::Json AdImpressionDataWarehouseEvent::GetAsDict() const {
  platform::Json dict = AdVideoDataWarehouseEvent::GetAsDict();
  // The state is read now, not taken from the source ad, and goes in as a nested object.
  dict["player_state"] = GetPlayerStateDictionary();
  return dict;
}

FairyShowDataWarehouseEvent::FairyShowDataWarehouseEvent() { AdPlacement = AdsPlacement::Fairy; }

// Maps a reward number to its reported type: 1 to 8 and 14 are active skills, 13 and 15 gold, 22
// to 27 perks, and 16 to 21 have one type each. Other numbers, such as 0 or 9 to 12, give empty
// text, which SetRewardInfo takes as no type.
std::string FairyShowDataWarehouseEvent::MapFairyRewardToRewardType(int fairyReward) {
  if ((fairyReward >= 1 && fairyReward <= 8) || fairyReward == 14) return ACTIVE_SKILL_REWARD_TYPE;
  if (fairyReward == 13 || fairyReward == 15) return GOLD_REWARD_TYPE;
  if (fairyReward >= 22 && fairyReward <= 27) return PERK_REWARD_TYPE;
  switch (fairyReward) {
    case 16: return DIAMONDS_REWARD_TYPE;
    case 17: return MANA_REWARD_TYPE;
    case 18: return REDUCE_GOLD_COSTS_REWARD_TYPE;
    case 19: return ALL_GOLD_REWARD_TYPE;
    case 20: return ALL_DAMAGE_REWARD_TYPE;
    case 21: return EQUIPMENT_REWARD_TYPE;
    default: return "";
  }
}

// Fills type, text and value from the reward number and leaves untouched what that number has no
// rule for: 16 sets the type and a value but no text. Server variables are read during the call,
// so a later change to them does not reach the record.
void FairyShowDataWarehouseEvent::SetRewardInfo(int fairyReward,
                                                const std::optional<std::string>& equipmentId,
                                                double timedSkillAmount) {
  static constexpr const char* kSkillTexts[] = {"heavenly_strike", "deadly_strike", "war_cry",
                                                "fire_sword",      "shadow_clone",  "hand_of_midas",
                                                "dual_pet"};
  static constexpr const char* kPerkTexts[] = {"make_it_rain",     "clan_crate",
                                               "doom",             "power_of_swiping",
                                               "adrenaline_rush",  "mana_potion"};
  FairyRewardType = fairyReward;
  const std::string type = MapFairyRewardToRewardType(fairyReward);
  if (!type.empty()) RewardType = type;
  // The range test keeps the index within the seven texts: 4 gives index 2, "war_cry", and 8 gives
  // index 6, "dual_pet". Number 1 shares the type but gets no text here.
  if (fairyReward >= 2 && fairyReward <= 8) RewardText = kSkillTexts[fairyReward - 2];
  // The same scheme for the six perks: 24 - 22 is index 2, "doom".
  if (fairyReward >= 22 && fairyReward <= 27) RewardText = kPerkTexts[fairyReward - 22];
  switch (fairyReward) {
    case 13: RewardValue = ServerVarsModel::fairyGoldStageScaleExpo; break;
    case 14: RewardText = "all_active_skills"; break;
    case 15: RewardValue = ServerVarsModel::fairyAdGoldStageScaleExpo; break;
    case 16: RewardValue = ServerVarsModel::fairyVideoDiamondCount; break;
    case 17: RewardValue = ServerVarsModel::fairyManaPotionPercent; break;
    // For 18 to 20 the value comes from the caller, while 13, 15, 16 and 17 take theirs from a
    // server variable.
    case 18: RewardValue = timedSkillAmount; break;
    case 19:
      RewardText = ALL_GOLD_REWARD_TYPE;
      RewardValue = timedSkillAmount;
      break;
    case 20:
      RewardText = ALL_DAMAGE_REWARD_TYPE;
      RewardValue = timedSkillAmount;
      break;
    // Without an equipment id the text says "ungenerated", which keeps that case visible in the
    // report.
    case 21: RewardText = equipmentId ? *equipmentId : "ungenerated"; break;
    default: break;
  }
}

void FairyShowDataWarehouseEvent::UpdateDiamondFairyInfo(int collectedToday,
                                                         bool hasAdditionalEventReward) {
  FairyDiamondCollectedAmount = collectedToday;
  // Kept as 1 or 0, the form in which it is both saved and reported.
  FairyDiamondHasAdditionalReward = hasAdditionalEventReward ? 1 : 0;
}

// Replaces both maps, so a second call does not add to the first. Reward numbers become type names
// here, and the names are what gets saved and reported.
void FairyShowDataWarehouseEvent::SetShownAndAcceptedRewardsDict(
    const std::vector<std::pair<int, int>>& shown,
    const std::vector<std::pair<int, int>>& accepted) {
  ShownRewards.clear();
  for (const auto& [reward, count] : shown) ShownRewards[MapFairyRewardToRewardType(reward)] = count;
  AcceptedRewards.clear();
  for (const auto& [reward, count] : accepted) {
    AcceptedRewards[MapFairyRewardToRewardType(reward)] = count;
  }
}

// Builds the fairy fields once for two users, the record's own dictionary and its player state, so
// that both carry the same values.
platform::Json FairyShowDataWarehouseEvent::FairyBlock() const {
  platform::Json block = platform::Json::object();
  block["fairy_type"] = FairyType;
  block["fairy_accept"] = VideoAccept ? platform::Json(*VideoAccept) : platform::Json();
  block["fairy_diamond_collected_amount"] = FairyDiamondCollectedAmount;
  block["fairy_diamond_has_additional_reward"] = FairyDiamondHasAdditionalReward;
  // A missing test group is reported as null, and so is the action None below; another action goes
  // out as its enumerator name in lower case.
  block["nn_test_group"] = NNTestGroup.empty() ? platform::Json() : platform::Json(NNTestGroup);
  block["nn_used_neural_net"] = NNGeneratedReward;
  block["nn_selected_action"] =
      NNActionType == FairyNeuralNetActionType::None
          ? platform::Json()
          : platform::Json(platform::ToLowerAscii(EnumName(NNActionType)));
  platform::Json inputs = platform::Json::object();
  for (const auto& [name, value] : NNInputDictSnapShot) inputs[name] = value;
  block["nn_input_snap_shot"] = std::move(inputs);
  block["shown_rewards"] = CountsJson(ShownRewards);
  block["accepted_rewards"] = CountsJson(AcceptedRewards);
  return block;
}

// The click time and the answer are reported under fairy_ names, so the parent's two keys for them
// are erased. The click time is added here, null when unset, and the answer comes with the block
// as fairy_accept.
platform::Json FairyShowDataWarehouseEvent::GetAsDict() const {
  platform::Json dict = AdVideoDataWarehouseEvent::GetAsDict();
  dict.erase("video_click_timestamp");
  dict.erase("video_accept");
  dict["fairy_click_timestamp"] = DefaultTextOrNull(VideoClickTimestamp);
  // The block is held here: iterating the items of a temporary reads freed memory.
  const platform::Json block = FairyBlock();
  for (const auto& [key, value] : block.items()) dict[key] = value;
  dict["player_state"] = GetPlayerStateDictionary();
  return dict;
}

// The general state plus the fairy fields, which replace state entries of the same name. GetAsDict
// nests the result, so the fairy fields appear at the top level and again inside player_state.
platform::Json FairyShowDataWarehouseEvent::GetPlayerStateDictionary() const {
  platform::Json state = GetPlayerStateDict();
  const platform::Json block = FairyBlock();
  for (const auto& [key, value] : block.items()) {
    if (key != "fairy_type") state[key] = value;
  }
  state["fairy_type"] = FairyType;
  return state;
}

void FairyShowDataWarehouseEvent::WriteFields(platform::Json& out) const {
  AdVideoDataWarehouseEvent::WriteFields(out);
  out["FairyType"] = FairyType;
  out["FairyDiamondCollectedAmount"] = FairyDiamondCollectedAmount;
  out["FairyDiamondHasAdditionalReward"] = FairyDiamondHasAdditionalReward;
  out["NNGeneratedReward"] = NNGeneratedReward;
  out["NNTestGroup"] = NNTestGroup;
  out["ShownRewards"] = CountsJson(ShownRewards);
  out["AcceptedRewards"] = CountsJson(AcceptedRewards);
  out["NNActionType"] = static_cast<int>(NNActionType);
  platform::Json inputs = platform::Json::object();
  for (const auto& [name, value] : NNInputDictSnapShot) inputs[name] = value;
  out["NNInputDictSnapShot"] = std::move(inputs);
  // The two panel flags and the reward number are kept in the save but do not go into the
  // dictionary built by GetAsDict.
  out["FairyPanelShown"] = FairyPanelShown;
  out["FairyPanelUsedCloseButton"] = FairyPanelUsedCloseButton;
  out["FairyRewardType"] = FairyRewardType;
}

void FairyShowDataWarehouseEvent::ReadFields(const platform::Json& in) {
  AdVideoDataWarehouseEvent::ReadFields(in);
  FairyType = Text(in, "FairyType");
  FairyDiamondCollectedAmount = Int(in, "FairyDiamondCollectedAmount");
  FairyDiamondHasAdditionalReward = Int(in, "FairyDiamondHasAdditionalReward");
  NNGeneratedReward = Int(in, "NNGeneratedReward");
  NNTestGroup = Text(in, "NNTestGroup");
  ShownRewards = Counts(in, "ShownRewards");
  AcceptedRewards = Counts(in, "AcceptedRewards");
  // Saves from before these fields read as a record without them.
  const auto action = static_cast<FairyNeuralNetActionType>(Int(in, "NNActionType"));
  // An action number for which EnumName has no name becomes None, so FairyBlock reports null for
  // it.
  NNActionType = EnumName(action).empty() ? FairyNeuralNetActionType::None : action;
  // Cleared first, as reading must replace the map and not merge into it. Inputs that are not
  // numbers are skipped one at a time.
  NNInputDictSnapShot.clear();
  auto inputs = in.find("NNInputDictSnapShot");
  if (inputs != in.end() && inputs->is_object()) {
    for (const auto& [name, value] : inputs->items()) {
      if (value.is_number()) NNInputDictSnapShot[name] = value.get<float>();
    }
  }
  FairyPanelShown = Flag(in, "FairyPanelShown");
  FairyPanelUsedCloseButton = Flag(in, "FairyPanelUsedCloseButton");
  FairyRewardType = Int(in, "FairyRewardType");
}

// ---- stages ----

StageDataWarehouseEvent::StageDataWarehouseEvent() {
  // Rounds the stage that the base constructor stored, so UniqueKey is formed from the rounded
  // one. On a restore ReadFields puts the saved stage over it and does not round again.
  CurrentStage = GetHighestStageToLog(CurrentStage, ServerVarsModel::maxStage);
}

// Rounds down in coarser steps as the stage grows: 87 stays 87, 457 becomes 450, 4321 becomes
// 4300, 23456 becomes 23000 and, if maxStage is higher, 47300 becomes 45000. Stages above 30000
// that reach maxStage are kept exact. The tests rely on their ascending order, since the first
// match decides the step.
int StageDataWarehouseEvent::GetHighestStageToLog(int stage, int maxStage) {
  if (stage <= 100) return stage;
  if (stage <= 1000) return stage / 10 * 10;
  if (stage <= 10000) return stage / 100 * 100;
  if (stage <= 30000) return stage / 1000 * 1000;
  if (stage < maxStage) return stage / 5000 * 5000;
  return stage;
}

// Stages rounded to the same step share a key: with a higher maxStage, 451 and 457 both give
// "StageDataWarehouseEvent.450". Beyond maxStage the season is appended, so the same stage has a
// new key in another season; at maxStage itself it is not.
std::string StageDataWarehouseEvent::UniqueKey() const {
  std::string key = "StageDataWarehouseEvent." + std::to_string(CurrentStage);
  if (CurrentStage > ServerVarsModel::maxStage) key += "." + std::to_string(SeasonId);
  return key;
}

void StageDataWarehouseEvent::WriteFields(platform::Json& out) const {
  DataWarehouseEvent::WriteFields(out);
  out["SeasonId"] = SeasonId;
}
void StageDataWarehouseEvent::ReadFields(const platform::Json& in) {
  DataWarehouseEvent::ReadFields(in);
  // A save without a season reads as -1, which keeps it apart from a season numbered 0.
  SeasonId = Int(in, "SeasonId", -1);
}

// Carries no season, and its own prefix keeps it apart from a StageDataWarehouseEvent key for the
// same stage.
std::string CurrentStageDataWarehouseEvent::UniqueKey() const {
  return "CurrentStageDataWarehouseEvent." + std::to_string(CurrentStage);
}

// ---- tutorials ----

platform::Json FTUELoadingDataWarehouseEvent::GetAsDict() const {
  platform::Json dict = DataWarehouseEvent::GetAsDict();
  dict["loading_name"] = LoadingName;
  return dict;
}
void FTUELoadingDataWarehouseEvent::WriteFields(platform::Json& out) const {
  DataWarehouseEvent::WriteFields(out);
  out["LoadingName"] = LoadingName;
}
void FTUELoadingDataWarehouseEvent::ReadFields(const platform::Json& in) {
  DataWarehouseEvent::ReadFields(in);
  LoadingName = Text(in, "LoadingName");
}

platform::Json TutorialTextDataWarehouseEvent::GetAsDict() const {
  platform::Json dict = DataWarehouseEvent::GetAsDict();
  dict["tutorial_name"] = TutorialName;
  dict["tutorial_event_index"] = EventIndex;
  return dict;
}
void TutorialTextDataWarehouseEvent::WriteFields(platform::Json& out) const {
  DataWarehouseEvent::WriteFields(out);
  out["TutorialName"] = TutorialName;
  out["EventIndex"] = EventIndex;
}
// A save without these two fields still gives a record, with an empty name and index 0.
void TutorialTextDataWarehouseEvent::ReadFields(const platform::Json& in) {
  DataWarehouseEvent::ReadFields(in);
  TutorialName = Text(in, "TutorialName");
  EventIndex = Int(in, "EventIndex");
}

// ---- notifications ----

void LocalNotificationDataWarehouseEvent::UpdateClickedInfo() {
  // The session of the click is stored beside the record's own SessionId, as the player may tap a
  // notification in a later session than the one that made the record.
  ClickedTimestamp = ZVTime::currentTimeUTC();
  ClickedSessionId = SessionModel::CurrentSessionId();
}

// Time and session are stamped together, so they describe the same moment; a later call replaces
// both.
void LocalNotificationDataWarehouseEvent::UpdateSentSessionInfo() {
  SentTime = ZVTime::currentTimeUTC();
  SentSessionId = SessionModel::CurrentSessionId();
}

// The three retention messages share one text, so the text does not tell them apart, while the two
// leader warnings differ. A type without a case of its own falls back to its enumerator name.
std::string LocalNotificationDataWarehouseEvent::GetTextDescription(LocalNotificationType type) {
  switch (type) {
    case LocalNotificationType::Retention1:
    case LocalNotificationType::Retention2:
    case LocalNotificationType::Retention3: return "Retention Message";
    case LocalNotificationType::LeaderWarning1:
      return "Leader Warning - Inactivity for 15 days warning";
    case LocalNotificationType::LeaderWarning2:
      return "Leader Warning - Inactivity for 2 days warning";
    case LocalNotificationType::ChurnedPlayer:
      return "Churned Player - Limited time offer of special bundle";
    default: return std::string(EnumName(type));
  }
}

platform::Json LocalNotificationDataWarehouseEvent::GetAsDict() const {
  platform::Json dict = DataWarehouseEvent::GetAsDict();
  // These three times use MinValue for not set, which FormatTimestamp turns into empty text.
  dict["scheduled_display_timestamp"] = FormatTimestamp(ScheduledDisplayTimestamp);
  dict["clicked_timestamp"] = FormatTimestamp(ClickedTimestamp);
  dict["sent_timestamp"] = FormatTimestamp(SentTime);
  dict["notification_value"] = NotificationId;
  dict["notification_text"] = NotificationText;
  // Without a click the session is null; the sent session goes out as it is, even when empty.
  dict["clicked_session_id"] =
      ClickedSessionId.empty() ? platform::Json() : platform::Json(ClickedSessionId);
  dict["sent_session_id"] = SentSessionId;
  return dict;
}
void LocalNotificationDataWarehouseEvent::WriteFields(platform::Json& out) const {
  DataWarehouseEvent::WriteFields(out);
  out["ScheduledDisplayTimestamp"] = Ticks(ScheduledDisplayTimestamp);
  out["NotificationId"] = NotificationId;
  out["NotificationText"] = NotificationText;
  out["ClickedTimestamp"] = Ticks(ClickedTimestamp);
  out["ClickedSessionId"] = ClickedSessionId;
  out["SentTime"] = Ticks(SentTime);
  out["SentSessionId"] = SentSessionId;
}
void LocalNotificationDataWarehouseEvent::ReadFields(const platform::Json& in) {
  DataWarehouseEvent::ReadFields(in);
  ScheduledDisplayTimestamp = FromTicks(in, "ScheduledDisplayTimestamp");
  NotificationId = Int(in, "NotificationId");
  NotificationText = Text(in, "NotificationText");
  ClickedTimestamp = FromTicks(in, "ClickedTimestamp");
  ClickedSessionId = Text(in, "ClickedSessionId");
  SentTime = FromTicks(in, "SentTime");
  SentSessionId = Text(in, "SentSessionId");
}

// Turns the type into text at once and does not keep the type itself, so a restored record shows
// the wording that was saved, even if GetTextDescription has changed since.
LocalNotificationToggleDataWarehouseEvent::LocalNotificationToggleDataWarehouseEvent(
    LocalNotificationType type, bool enabled)
    : notificationVal(enabled ? 1 : 0),
      notificationText(LocalNotificationDataWarehouseEvent::GetTextDescription(type)) {}

platform::Json LocalNotificationToggleDataWarehouseEvent::GetAsDict() const {
  platform::Json dict = DataWarehouseEvent::GetAsDict();
  // Here the value is the switch, 1 for on and 0 for off, while
  // LocalNotificationDataWarehouseEvent puts its notification id under the same key.
  dict["notification_value"] = notificationVal;
  dict["notificaton_text"] = notificationText;
  // Derived from the value and so not saved on its own. A number other than 1 counts as disabled,
  // which includes the 0 read from a save without the field.
  dict["notification_status"] = notificationVal == 1 ? "enabled" : "disabled";
  return dict;
}
void LocalNotificationToggleDataWarehouseEvent::WriteFields(platform::Json& out) const {
  DataWarehouseEvent::WriteFields(out);
  out["notificationVal"] = notificationVal;
  out["notificationText"] = notificationText;
}
void LocalNotificationToggleDataWarehouseEvent::ReadFields(const platform::Json& in) {
  DataWarehouseEvent::ReadFields(in);
  notificationVal = Int(in, "notificationVal");
  notificationText = Text(in, "notificationText");
}

// ---- the simple kinds ----

platform::Json AchievementDataWarehouseEvent::GetAsDict() const {
  platform::Json dict = DataWarehouseEvent::GetAsDict();
  dict["achievement_type"] = AchievementDataType;
  // The achievement's own id; the record's id is already in the dictionary under "id".
  dict["achievement_id"] = IdName;
  dict["achievement_level"] = TierLevel;
  return dict;
}
void AchievementDataWarehouseEvent::WriteFields(platform::Json& out) const {
  DataWarehouseEvent::WriteFields(out);
  out["AchievementDataType"] = AchievementDataType;
  out["IdName"] = IdName;
  out["TierLevel"] = TierLevel;
}
void AchievementDataWarehouseEvent::ReadFields(const platform::Json& in) {
  DataWarehouseEvent::ReadFields(in);
  // A save without a type, or with one that is not text, counts as a progression achievement.
  AchievementDataType = Text(in, "AchievementDataType", PROGRESSION_ACHIEVEMENT_TYPE);
  IdName = Text(in, "IdName");
  TierLevel = Int(in, "TierLevel");
}

platform::Json ActiveSkillUseDataWarehouseEvent::GetAsDict() const {
  platform::Json dict = DataWarehouseEvent::GetAsDict();
  // The same key as in ActiveSkillLevelUpDataWarehouseEvent, so uses and level-ups of one skill
  // can be matched by it.
  dict["active_skill_id"] = IdName;
  return dict;
}
void ActiveSkillUseDataWarehouseEvent::WriteFields(platform::Json& out) const {
  DataWarehouseEvent::WriteFields(out);
  out["IdName"] = IdName;
}
void ActiveSkillUseDataWarehouseEvent::ReadFields(const platform::Json& in) {
  DataWarehouseEvent::ReadFields(in);
  IdName = Text(in, "IdName");
}

platform::Json AdRequestDataWarehouseEvent::GetAsDict() const {
  platform::Json dict = DataWarehouseEvent::GetAsDict();
  // Reports the short name from GetAdType, while the save keeps the enumerator's number.
  dict["ad_type"] = AdVideoDataWarehouseEvent::GetAdType(adType);
  return dict;
}
void AdRequestDataWarehouseEvent::WriteFields(platform::Json& out) const {
  DataWarehouseEvent::WriteFields(out);
  out["adType"] = static_cast<int>(adType);
}
void AdRequestDataWarehouseEvent::ReadFields(const platform::Json& in) {
  DataWarehouseEvent::ReadFields(in);
  // The same bounds as in AdVideoDataWarehouseEvent::ReadFields; a placement numbered above
  // VideoPetEgg needs both raised.
  const int type = Int(in, "adType");
  adType = type >= 0 && type <= static_cast<int>(AdsPlacement::VideoPetEgg)
               ? static_cast<AdsPlacement>(type)
               : AdsPlacement::None;
}

platform::Json PerkUsageDataWarehouseEvent::GetAsDict() const {
  platform::Json dict = DataWarehouseEvent::GetAsDict();
  dict["perk_id"] = PerkID;
  dict["perk_tier"] = PerkTier;
  return dict;
}
void PerkUsageDataWarehouseEvent::WriteFields(platform::Json& out) const {
  DataWarehouseEvent::WriteFields(out);
  out["PerkID"] = PerkID;
  out["PerkTier"] = PerkTier;
}
// Missing fields read as an empty id and tier 0, and the record is still restored.
void PerkUsageDataWarehouseEvent::ReadFields(const platform::Json& in) {
  DataWarehouseEvent::ReadFields(in);
  PerkID = Text(in, "PerkID");
  PerkTier = Int(in, "PerkTier");
}

// Collects up to two group names, the player's group first. A source that answers with empty text
// adds nothing, so the list may be empty.
PlayerInfoDataWarehouseEvent::PlayerInfoDataWarehouseEvent() {
  std::string group = TelemetrySources::Get().playerGroup();
  if (!group.empty()) testGroups.push_back(std::move(group));
  std::string network = TelemetrySources::Get().nnGroup();
  if (!network.empty()) testGroups.push_back(std::move(network));
}
// The groups are reported inside the player state, not at the top level, and replace a state entry
// named test_groups.
platform::Json PlayerInfoDataWarehouseEvent::GetPlayerStateDictionary() const {
  platform::Json state = GetPlayerStateDict();
  state["test_groups"] = testGroups;
  return state;
}
platform::Json PlayerInfoDataWarehouseEvent::GetAsDict() const {
  platform::Json dict = DataWarehouseEvent::GetAsDict();
  dict["player_state"] = GetPlayerStateDictionary();
  return dict;
}
void PlayerInfoDataWarehouseEvent::WriteFields(platform::Json& out) const {
  DataWarehouseEvent::WriteFields(out);
  out["testGroups"] = testGroups;
}
void PlayerInfoDataWarehouseEvent::ReadFields(const platform::Json& in) {
  DataWarehouseEvent::ReadFields(in);
  // The constructor has already put the present groups in the list; without this the record would
  // hold those and the saved ones. It comes before the early return, so a save with no array gives
  // an empty list.
  testGroups.clear();
  auto it = in.find("testGroups");
  if (it == in.end() || !it->is_array()) return;
  for (const auto& group : *it) {
    if (group.is_string()) testGroups.push_back(group.get<std::string>());
  }
}

SessionStartDataWarehouseEvent::SessionStartDataWarehouseEvent() {
  // The record brings a session id of its own, in place of the one the base constructor took from
  // SessionModel.
  SessionId = NewUuid();
  OSVersion = "desktop";
  DeviceModel = "desktop";
  // Rounded to whole seconds, so an offset of 19799.9996 is stored and saved as 19800.
  UTCOffsetSeconds = std::nearbyint(TelemetrySources::Get().utcOffsetSeconds());
  NotificationOptInStatus = true;
}

// Gives hh:mm:ss with a minus for negative input. The sign comes from the input and the parts from
// the absolute value, as a negative remainder would put a minus in the later parts too: -12600
// gives "-03:30:00". Hours are not wrapped into days, so 90000 gives "25:00:00".
std::string SessionStartDataWarehouseEvent::TimeSpanText(double seconds) {
  const long long total = std::llround(std::fabs(seconds));
  char text[32];
  // For 19800, 19800 / 3600 is 5, 19800 / 60 is 330, 330 % 60 is 30 and no seconds remain, which
  // gives "05:30:00".
  std::snprintf(text, sizeof text, "%s%02lld:%02lld:%02lld", seconds < 0 ? "-" : "",
                total / 3600, total / 60 % 60, total % 60);
  return text;
}

platform::Json SessionStartDataWarehouseEvent::GetAsDict() const {
  platform::Json dict = DataWarehouseEvent::GetAsDict();
  dict["platform"] = Platform;
  dict["os_version"] = OSVersion;
  dict["device_model"] = DeviceModel;
  dict["utc_offset"] = TimeSpanText(UTCOffsetSeconds);
  // Reported as 1 or 0 but saved as a boolean, the type that ReadFields tests for.
  dict["notification_opt_in"] = NotificationOptInStatus ? 1 : 0;
  return dict;
}
void SessionStartDataWarehouseEvent::WriteFields(platform::Json& out) const {
  DataWarehouseEvent::WriteFields(out);
  // Saved as a number of seconds under a key that differs from the field's name; ReadFields has to
  // use the same key.
  out["UTCOffset"] = UTCOffsetSeconds;
  out["Platform"] = Platform;
  out["OSVersion"] = OSVersion;
  out["DeviceModel"] = DeviceModel;
  out["NotificationOptInStatus"] = NotificationOptInStatus;
}
void SessionStartDataWarehouseEvent::ReadFields(const platform::Json& in) {
  DataWarehouseEvent::ReadFields(in);
  UTCOffsetSeconds = Real(in, "UTCOffset");
  // A save without a platform counts as android, whereas the version and model below fall back to
  // empty text.
  Platform = Text(in, "Platform", "android");
  OSVersion = Text(in, "OSVersion");
  DeviceModel = Text(in, "DeviceModel");
  auto it = in.find("NotificationOptInStatus");
  // A missing or non-boolean flag reads as false and replaces the true set by the constructor.
  NotificationOptInStatus = it != in.end() && it->is_boolean() && it->get<bool>();
}

platform::Json ShopTabMenuDataWarehouseEvent::GetAsDict() const {
  platform::Json dict = DataWarehouseEvent::GetAsDict();
  dict["open_tab_count"] = OpenTabCount;
  return dict;
}
void ShopTabMenuDataWarehouseEvent::WriteFields(platform::Json& out) const {
  DataWarehouseEvent::WriteFields(out);
  out["OpenTabCount"] = OpenTabCount;
}
// A save without the count gives a record with 0 opened tabs.
void ShopTabMenuDataWarehouseEvent::ReadFields(const platform::Json& in) {
  DataWarehouseEvent::ReadFields(in);
  OpenTabCount = Int(in, "OpenTabCount");
}
