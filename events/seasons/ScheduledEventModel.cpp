/*
 * Keeps one scheduled event up to date and turns its bonuses on and off. A repeating timer,
 * started once the game is loaded, runs CheckEventTimer, which asks the server again when the
 * stored record is missing, over or stale. A reply and a local save entry both go through
 * ParseEventInfo, which refills the event record and bonus list that the queries read.
 * RefreshBonuses then posts or withdraws each bonus according to the time window, the player's
 * eligibility and the prestige cap. The local save holds the full record, while the server save
 * carries just the event id and the use count.
 */
#include "events/seasons/ScheduledEventModel.h"

#include <algorithm>

#include "data/ResourceOverrideModel.h"
#include "foundation/EnumNamesJson.h"
#include "foundation/GameFacts.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "player/bonus/BonusModel.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerLoadState.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/EventsAPI.h"
#include "shop/VIPModel.h"

// Awake looks up PrestigeModel a single time to hook the prestige counter, so that model has to
// exist first; with a null instance no prestige would be counted locally.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("BonusModel", "PrestigeModel", "VIPModel"),
                        ScheduledEventModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, ScheduledEventModel);
SKYREND_SERVER_SAVE_PARTICIPANT(ScheduledEventModel);

namespace {

constexpr const char* kLog = "scheduled_event";
// Names the timer for both InvokeRepeating and CancelInvoke, so the two calls must use the same
// text.
constexpr const char* kCheck = "CheckEventTimer";
constexpr double kMaxBackoffSeconds = 60;

DateTime Now() {
  return ZVTime::currentTimeUTC();
}

bool InChallenge() {
  return GameFacts::Get().isInChallengeMode();
}

// An absent date becomes MinValue. As a start it lies in the past, so the window is already open;
// as an end it closes the window for good.
DateTime Date(const platform::Json& dict, const char* key) {
  return ZVTool::GetValueOrDefault<DateTime>(key, dict, DateTime::MinValue);
}

// Clamped at zero, so a countdown to a past date never turns negative.
TimeSpan Until(DateTime target) {
  const DateTime now = Now();
  return now < target ? target - now : TimeSpan();
}

std::string TypeName(ScheduledEventType type) {
  return std::string(EnumName(type));
}

}  // namespace

// ---- records ----

bool ParsedScheduledEventInfo::TryParse(const platform::Json& eventDict) {
  *this = ParsedScheduledEventInfo();
  // The record was just reset to defaults, so nothing of an earlier parse survives. A false result
  // may still leave EventId filled in, so callers go by the return value.
  if (!eventDict.is_object()) return false;
  EventId = ZVTool::GetValueOrDefault<std::string>("id", eventDict, "");
  const std::string type = ZVTool::GetValueOrDefault<std::string>("event_type", eventDict, "");
  EventType = ParseEnum<ScheduledEventType>(type, !type.empty(), false, ScheduledEventType::None);
  // Only text identical to the enum's own name counts, whatever else ParseEnum may accept. An
  // empty or unknown type ends as None and is rejected on the next line.
  if (EnumName(EventType) != type) EventType = ScheduledEventType::None;
  if (EventId.empty() || EventType == ScheduledEventType::None) return false;
  PreviewStartDate = Date(eventDict, "preview_start_date");
  StartDate = Date(eventDict, "start_date");
  EndDate = Date(eventDict, "end_date");
  if (auto it = eventDict.find("additional_data"); it != eventDict.end()) {
    ParsePrestigeEventAdditionalData(*it);
  }
  return true;
}

// A cap of -1 means unlimited. It is what remains when the limits object is absent, and what a
// single absent tier gets, so limits of just FREE 3 leave PAID and VIP uncapped.
void ParsedScheduledEventInfo::ParsePrestigeEventAdditionalData(const platform::Json& data) {
  if (!data.is_object()) return;
  auto limits = data.find("limits");
  if (limits == data.end() || !limits->is_object()) return;
  MaxPrestigesFree = ZVTool::GetInt("FREE", *limits, -1);
  MaxPrestigesPaid = ZVTool::GetInt("PAID", *limits, -1);
  MaxPrestigesVip = ZVTool::GetInt("VIP", *limits, -1);
}

// The cheap flag is tested first and outweighs any VIP level. With caps 1, 3 and 5, a cheap player
// gets 1, a paying player at level 4 gets 3 and one at level 5 gets 5.
int ParsedScheduledEventInfo::CapFor(bool cheap, int vipLevel, int freeCap, int paidCap,
                                     int vipCap) {
  if (cheap) return freeCap;
  // The VIP tier is VIP level 5 itself; every other paying player is PAID.
  return vipLevel == 5 ? vipCap : paidCap;
}

int ParsedScheduledEventInfo::GetMaxPrestiges() const {
  VIPModel* vip = VIPModel::instance();
  // Without a VIPModel the player is treated as FREE.
  const bool cheap = !vip || vip->IsPlayerCheap();
  return CapFor(cheap, vip ? vip->VIPLevel : 0, MaxPrestigesFree, MaxPrestigesPaid,
                MaxPrestigesVip);
}

// The key under which a bonus is both posted and removed. It depends on the type alone, which is
// why bonuses_ may hold just one entry per type.
std::string ScheduledBonusInfo::BonusIdentifier() const {
  return "ScheduledBonus." + std::string(EnumName(Type));
}

std::string ScheduledEventVisualData::PathFor(ScheduledEventType type) {
  const std::string name = TypeName(type);
  return "ScheduledEvents/" + name + "/" + name + "VisualData.json";
}

std::optional<ScheduledEventVisualData> ScheduledEventVisualData::Load(ScheduledEventType type) {
  if (type == ScheduledEventType::None) return std::nullopt;
  std::optional<platform::Json> json = platform::Resources::LoadJson(PathFor(type));
  if (!json || !json->is_object()) return std::nullopt;
  ScheduledEventVisualData data;
  // The field's present value doubles as the fallback, so a key absent from the file leaves the
  // default set in the struct.
  auto text = [&](const char* key, std::string& field) {
    field = ZVTool::GetValueOrDefault<std::string>(key, *json, field);
  };
  text("eventBadgeIconName", data.eventBadgeIconName);
  text("eventActiveButtonIconName", data.eventActiveButtonIconName);
  text("eventPreviewButtonIcoName", data.eventPreviewButtonIcoName);
  text("eventBonusIconName", data.eventBonusIconName);
  text("blurbIconName", data.blurbIconName);
  text("blurbDescription", data.blurbDescription);
  text("PreviewPanelEventTitle", data.PreviewPanelEventTitle);
  text("PreviewPanelEventDesc", data.PreviewPanelEventDesc);
  text("BonusEventPanelEventTitle", data.BonusEventPanelEventTitle);
  text("BonusEventPanelEventDesc", data.BonusEventPanelEventDesc);
  text("prestigePanelSpriteRef", data.prestigePanelSpriteRef);
  data.overlayBonusType = ZVTool::GetValueOrDefault<BonusType>("overlayBonusType", *json, BonusType::None);
  text("bonusOverlayIconName", data.bonusOverlayIconName);
  text("bonusAmountHolderIconName", data.bonusAmountHolderIconName);
  text("overlayTooltipTitle", data.overlayTooltipTitle);
  text("overlayTooltipDesc", data.overlayTooltipDesc);
  auto colour = [&](const char* key, platform::Color& field) {
    std::string hex;
    text(key, hex);
    // An absent or empty colour leaves the field at its white default.
    if (!hex.empty()) field = ZVTool::TryParseHtmlString(hex);
  };
  colour("bonusOverlayAmountColor", data.bonusOverlayAmountColor);
  colour("bonusOverlayTooltipColor", data.bonusOverlayTooltipColor);
  // Builds a rule even when the section is absent; its override list is then simply empty, so both
  // rule pointers are set in any loaded data.
  auto overrides = [&](const char* key, bool preview) {
    auto rule = std::make_shared<ScheduledEventResourceOverrideData>();
    rule->eventType = type;
    rule->isEventPreviewData = preview;
    if (auto it = json->find(key); it != json->end() && it->is_object()) {
      for (const auto& [from, to] : it->items()) {
        if (!to.is_string()) continue;
        OverridePair pair;
        pair.resource = ResourceReference(from);
        pair.overrideResource = ResourceReference(to.get<std::string>());
        rule->overrides.push_back(pair);
      }
    }
    return rule;
  };
  data.previewResourceOverrideData = overrides("previewResourceOverrides", true);
  data.activeResourceOverrideData = overrides("activeResourceOverrides", false);
  return data;
}

// ---- lifecycle ----

void ScheduledEventModel::Awake() {
  if (PrestigeModel* prestige = PrestigeModel::instance()) {
    // Counting stops at the cap: with a cap of 3 the third prestige moves the count from 2 to 3
    // and a fourth leaves it there. The next successful reply replaces this local count with the
    // server's.
    connections_.push_back(prestige->prestigeDelegate.Connect([this] {
      const int cap = GetMaxPrestiges();
      if (cap == -1 || CurrentEventUses < cap) ++CurrentEventUses;
    }));
  }
  // Both cases are needed: the connection covers a load that finishes later, the check below one
  // that finished before this Awake.
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] { StartCheckTimer(); }));
  if (ServerLoadState::Get().isGameLoaded()) StartCheckTimer();
}

void ScheduledEventModel::OnDestroy() {
  connections_.clear();
}

void ScheduledEventModel::StartCheckTimer() {
  // StartCheckTimer can run more than once, so the old timer goes first to avoid two running side
  // by side. Cancelling ahead of the challenge test also stops a timer that was already going.
  CancelInvoke(kCheck);
  if (InChallenge()) return;
  InvokeRepeating(kCheck, 1, timerUpdateRateSeconds, [this] { CheckEventTimer(); });
}

// ---- queries ----

ParsedScheduledEventInfo ScheduledEventModel::GetCurrentEventInfo() const {
  auto it = events_.find(CurrentEventId);
  return it == events_.end() ? ParsedScheduledEventInfo() : it->second;
}

bool ScheduledEventModel::IsFeatureUnlocked() {
  PrestigeModel* prestige = PrestigeModel::instance();
  return prestige && prestige->HasPrestigedBefore();
}

bool ScheduledEventModel::CanPlayerParticipate() const {
  const ParsedScheduledEventInfo info = GetCurrentEventInfo();
  if (!info.HasValidInfo() || !IsFeatureUnlocked()) return false;
  // This event type stays closed to a player who still has the new player bonus.
  if (info.EventType == ScheduledEventType::BonusAdditiveRelicMultiplier) {
    PrestigeModel* prestige = PrestigeModel::instance();
    return !(prestige && prestige->HasNewPlayerBonus());
  }
  return true;
}

// The start is inclusive and the end exclusive. Preview and event windows meet at StartDate, so at
// that exact moment the event is running and the preview is over, never both.
bool ScheduledEventModel::IsWithinTimeWindow(DateTime start, DateTime end) {
  const DateTime now = Now();
  return start <= now && now < end;
}

bool ScheduledEventModel::IsEventActiveAndRunning() const {
  const ParsedScheduledEventInfo info = GetCurrentEventInfo();
  return CanPlayerParticipate() && IsWithinTimeWindow(info.StartDate, info.EndDate);
}

bool ScheduledEventModel::IsInPreview() const {
  const ParsedScheduledEventInfo info = GetCurrentEventInfo();
  return CanPlayerParticipate() && IsWithinTimeWindow(info.PreviewStartDate, info.StartDate);
}

ScheduledEventType ScheduledEventModel::GetActiveEventType() const {
  const ParsedScheduledEventInfo info = GetCurrentEventInfo();
  return info.HasValidInfo() && IsEventActiveAndRunning() ? info.EventType
                                                          : ScheduledEventType::None;
}

// The two countdowns ignore whether the player may take part; they return zero when there is no
// valid event or the date has passed.
TimeSpan ScheduledEventModel::GetTimeUntilEventStart() const {
  const ParsedScheduledEventInfo info = GetCurrentEventInfo();
  return info.HasValidInfo() ? Until(info.StartDate) : TimeSpan();
}

TimeSpan ScheduledEventModel::GetTimeUntilEventEnd() const {
  const ParsedScheduledEventInfo info = GetCurrentEventInfo();
  return info.HasValidInfo() ? Until(info.EndDate) : TimeSpan();
}

int ScheduledEventModel::GetMaxPrestiges() const {
  const ParsedScheduledEventInfo info = GetCurrentEventInfo();
  return info.HasValidInfo() ? info.GetMaxPrestiges() : -1;
}

// With a cap of 3, counts 0 to 2 are under it and 3 is not. A cap of 0 allows no use at all, and
// having no valid event counts as uncapped.
bool ScheduledEventModel::IsUnderMaxPrestiges() const {
  const int cap = GetMaxPrestiges();
  return cap == -1 || CurrentEventUses < cap;
}

ScheduledBonusInfo ScheduledEventModel::GetBonusInfo(BonusType type) const {
  for (const ScheduledBonusInfo& bonus : bonuses_) {
    if (bonus.Type == type) return bonus;
  }
  // The default record, whose Type is None, serves as the "not found" answer that
  // IsBonusCurrentlyScheduled tests for.
  return {};
}

// Ignores the prestige cap, unlike IsBonusActive. The display string relies on this one, so the
// bonus can still be shown after the player has used up the cap.
bool ScheduledEventModel::IsBonusCurrentlyScheduled(BonusType type) const {
  return type != BonusType::None && IsEventActiveAndRunning() &&
         GetBonusInfo(type).Type != BonusType::None;
}

bool ScheduledEventModel::IsBonusActive(BonusType type) const {
  return IsBonusCurrentlyScheduled(type) && IsUnderMaxPrestiges();
}

std::string ScheduledEventModel::GetBonusDisplayString(BonusType type) const {
  if (!IsBonusCurrentlyScheduled(type)) return {};
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return {};
  return bonuses->GetBonusDisplayString(ZVDouble(GetBonusInfo(type).Amount), type, "");
}

// Gives one string per entry of Bonuses(), in the same order and whether or not the event runs.
// Without a BonusModel the strings are empty, but the indexes still line up.
std::vector<std::string> ScheduledEventModel::GetAllBonusDisplayString() const {
  std::vector<std::string> out;
  BonusModel* bonuses = BonusModel::instance();
  for (const ScheduledBonusInfo& bonus : bonuses_) {
    out.push_back(bonuses ? bonuses->GetBonusDisplayString(ZVDouble(bonus.Amount), bonus.Type, "")
                          : std::string());
  }
  return out;
}

// ---- the check, the fetch and the bonuses ----

void ScheduledEventModel::CheckEventTimer() {
  UpdateScheduledEvent();
  // Repeating this on each tick is what withdraws the bonuses after a prestige reaches the cap,
  // since the prestige handler only counts.
  if (IsEventActiveAndRunning()) RefreshBonuses();
}

void ScheduledEventModel::UpdateScheduledEvent() {
  // The flag allows one request in flight at a time.
  if (!ServerLoadState::Get().isPlayerRegistered() || isUpdatingEventInfo_) return;
  const DateTime now = Now();
  // A failed fetch waits out its back-off instead of asking again every second.
  if (now < retryAfter_) return;
  const ParsedScheduledEventInfo info = GetCurrentEventInfo();
  // An id without a usable record, as LoadFromServer can leave behind, calls for a fetch
  // regardless of the cache age.
  const bool missingInfo = !info.HasValidInfo() && !CurrentEventId.empty();
  const DateTime reference = missingInfo ? DateTime::MinValue : info.EndDate;
  // True once the event is over and the last fetch was no later than its end. For an end at 12:00
  // and a fetch at 11:50 it holds from 12:00 on, until a successful reply moves lastUpdateTime
  // past 12:00.
  const bool endedSinceFetch = reference <= now && lastUpdateTime <= reference;
  // The UTC day has changed since the last fetch; the year is compared too, as the same day number
  // returns each year. lastUpdateTime starts at MinValue and is not saved, so the first check of a
  // session finds this true.
  const bool afterMidnight =
      lastUpdateTime.DayOfYear() != now.DayOfYear() || lastUpdateTime.Year() != now.Year();
  const bool cacheExpired =
      afterMidnight ||
      now >= lastUpdateTime.AddSeconds(ServerVarsModel::scheduledEventGetInfoCacheDurationSeconds);
  if (!(missingInfo || endedSinceFetch || cacheExpired || forceInfoUpdate_)) return;
  // Raised before the request goes out, so that a reply arriving within the call itself can still
  // lower it.
  isUpdatingEventInfo_ = true;
  ClearBonuses();
  // LoadFromSaveDict raises generation_, so a reply requested before a load no longer matches and
  // cannot overwrite the loaded state.
  const int generation = generation_;
  ServerAPI::GetScheduledEvent(
      [this, generation](const ServerResponse& response) {
        // Lowered before the generation test; otherwise a dropped reply would block all later
        // fetches.
        isUpdatingEventInfo_ = false;
        if (generation != generation_) return;
        HandleReply(response);
      },
      this);
}

void ScheduledEventModel::HandleReply(const ServerResponse& response) {
  if (!response.IsSuccess) {
    platform::LogError(kLog, response.ErrorMessage);
    // Successive failures wait 1, 2, 4, 8, 16, 32 and then 60 seconds, as 64 is cut to the
    // maximum. The stored event, lastUpdateTime and forceInfoUpdate_ stay untouched, so the fetch
    // is still due after the wait.
    backoffSeconds_ = std::min(kMaxBackoffSeconds, backoffSeconds_ > 0 ? backoffSeconds_ * 2 : 1);
    retryAfter_ = Now().AddSeconds(backoffSeconds_);
    return;
  }
  backoffSeconds_ = 0;
  retryAfter_ = DateTime::MinValue;
  forceInfoUpdate_ = false;
  // Taken before ParseEventInfo overwrites the id, to tell below whether the event changed.
  const std::string oldId = CurrentEventId;
  lastUpdateTime = Now();
  ParseEventInfo(response.data);
  const platform::Json status = ZVTool::GetValueOrDefault<platform::Json>(
      "player_status", response.data, platform::Json::object());
  // Must be set before RefreshBonuses, which compares it with the cap. A reply without a player
  // status resets the count to 0.
  CurrentEventUses = ZVTool::GetInt("current_event_uses", status, 0);
  RefreshBonuses();
  const bool changed = oldId != CurrentEventId;
  // Raised on each accepted reply, even if nothing changed; the argument says whether the event id
  // is a different one.
  ScheduledEventUpdatedDelegate.Invoke(changed);
  // Worked out afresh per reply, so a badge removed by ClearNotification comes back with the next
  // reply while the preview lasts. Listeners hear of it only when the value flips.
  const bool notify = !IsFeatureUnlocked() || IsInPreview() || changed;
  if (notify != HasNotification) {
    HasNotification = notify;
    NotificationChangedDelegate.Invoke();
  }
}

// Reads both the server's reply and the entry written by SaveEntry, so the two layouts must stay
// alike. RemoveBonus is called just for entries of bonuses_, so posted bonuses have to be
// withdrawn before the list is emptied here, as LoadFromSaveDict does.
void ScheduledEventModel::ParseEventInfo(const platform::Json& infoDict) {
  events_.clear();
  bonuses_.clear();
  ParsedScheduledEventInfo parsed;
  const bool ok = parsed.TryParse(infoDict);
  if (ok) {
    events_[parsed.EventId] = parsed;
    if (auto it = infoDict.find("bonuses"); it != infoDict.end() && it->is_object()) {
      for (const auto& [key, value] : it->items()) {
        const BonusType type = ParseEnum<BonusType>(key, true, false, BonusType::None);
        // Unknown kinds and names not spelled exactly like the enum's are skipped; the rest of the
        // event still counts.
        if (type == BonusType::None || EnumName(type) != key) continue;
        ScheduledBonusInfo bonus;
        bonus.Type = type;
        // An amount that is not a number keeps the bonus in the list, with amount 0.
        bonus.Amount = value.is_number() ? value.get<float>() : 0.0f;
        auto same = [type](const ScheduledBonusInfo& b) { return b.Type == type; };
        auto existing = std::find_if(bonuses_.begin(), bonuses_.end(), same);
        if (existing != bonuses_.end()) {
          *existing = bonus;
        } else {
          bonuses_.push_back(bonus);
        }
      }
    }
    // The new event may be of another type, so the look is dropped and LoadVisualData reads it
    // again on demand. Pointers returned earlier by LoadVisualData are invalid from here on.
    UnloadVisualData();
  }
  // A rejected record can still supply its id. CurrentEventId then has no entry in events_, which
  // UpdateScheduledEvent takes as missing info and a reason to fetch.
  CurrentEventId = ok ? parsed.EventId
                      : ZVTool::GetValueOrDefault<std::string>("id", infoDict, std::string());
}

// Goes through the whole list and removes what is not active, so calling it again after any change
// of time, count or event brings the posted bonuses in line with bonuses_.
void ScheduledEventModel::RefreshBonuses() {
  BonusModel* model = BonusModel::instance();
  if (!model) return;
  for (const ScheduledBonusInfo& bonus : bonuses_) {
    if (IsBonusActive(bonus.Type)) {
      model->ModifyBonus(bonus.Type, ZVDouble(bonus.Amount), bonus.BonusIdentifier(), true);
    } else {
      model->RemoveBonus(bonus.BonusIdentifier(), true);
    }
  }
}

// Withdraws the posted bonuses but leaves bonuses_ filled, so RefreshBonuses can post them again.
void ScheduledEventModel::ClearBonuses() {
  BonusModel* model = BonusModel::instance();
  if (!model) return;
  for (const ScheduledBonusInfo& bonus : bonuses_) model->RemoveBonus(bonus.BonusIdentifier(), true);
}

// ---- visual data ----

const ScheduledEventVisualData* ScheduledEventModel::LoadVisualData(bool logErrors) {
  if (!ServerLoadState::Get().isGameLoaded()) return nullptr;
  if (CurrentEventId.empty()) {
    if (logErrors) {
      platform::LogError(kLog, "Could not load visual data: event id is either null or empty.");
    }
    return nullptr;
  }
  const ParsedScheduledEventInfo info = GetCurrentEventInfo();
  // Only a successful load is kept; after a failure the next call tries the file again.
  if (!visualData_) visualData_ = ScheduledEventVisualData::Load(info.EventType);
  if (!visualData_) {
    if (logErrors) {
      platform::LogError(kLog, "Could not load " + CurrentEventId +
                                   " visual data with event type " + TypeName(info.EventType) +
                                   ".");
    }
    return nullptr;
  }
  // The rules go to the override model once per loaded asset, not on every call.
  if (!overridesAdded_) {
    if (ResourceOverrideModel* overrides = ResourceOverrideModel::instance()) {
      overrides->AddOverrideData(visualData_->activeResourceOverrideData);
      overrides->AddOverrideData(visualData_->previewResourceOverrideData);
    }
    overridesAdded_ = true;
  }
  return &*visualData_;
}

void ScheduledEventModel::UnloadVisualData() {
  visualData_.reset();
  overridesAdded_ = false;
}

void ScheduledEventModel::ClearNotification() {
  HasNotification = false;
  NotificationChangedDelegate.Invoke();
}

// ---- persistence ----

platform::Json ScheduledEventModel::SaveEntry() const {
  const ParsedScheduledEventInfo info = GetCurrentEventInfo();
  platform::Json entry = platform::Json::object();
  entry["id"] = CurrentEventId;
  entry["event_type"] = TypeName(info.EventType);
  entry["preview_start_date"] = info.PreviewStartDate;
  entry["start_date"] = info.StartDate;
  entry["end_date"] = info.EndDate;
  entry["additional_data"] = {{"limits",
                               {{"FREE", info.MaxPrestigesFree},
                                {"PAID", info.MaxPrestigesPaid},
                                {"VIP", info.MaxPrestigesVip}}}};
  platform::Json bonuses = platform::Json::object();
  for (const ScheduledBonusInfo& bonus : bonuses_) bonuses[std::string(EnumName(bonus.Type))] = bonus.Amount;
  entry["bonuses"] = bonuses;
  entry["current_event_uses"] = CurrentEventUses;
  return entry;
}

void ScheduledEventModel::SaveToSaveDict(SaveDict<ISavableGlobal>& w) {
  if (InChallenge()) return;
  w["current_scheduled_event"] = SaveEntry();
}

void ScheduledEventModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& r) {
  // Comes before the challenge test, so event bonuses are withdrawn in challenge mode too, and
  // before ParseEventInfo empties the list they are found by.
  ClearBonuses();
  if (InChallenge()) return;
  ++generation_;
  const platform::Json entry = ZVTool::GetValueOrDefault<platform::Json>(
      "current_scheduled_event", r.AsJson(), platform::Json::object());
  // A negative count in the save is raised to 0.
  CurrentEventUses = std::max(0, ZVTool::GetInt("current_event_uses", entry, 0));
  ParseEventInfo(entry);
}

void ScheduledEventModel::SaveToServer(platform::Json& dict) {
  if (InChallenge()) {
    dict["current_scheduled_event"] = platform::Json::object();
    return;
  }
  // Dates, caps and bonuses are left out: the id is enough to fetch them again.
  dict["current_scheduled_event"] = {{"event_id", CurrentEventId},
                                     {"current_event_uses", CurrentEventUses}};
}

void ScheduledEventModel::LoadFromServer(const platform::Json& dict) {
  if (InChallenge() || !dict.is_object()) return;
  // Absent keys keep the present count and id.
  CurrentEventUses = ZVTool::GetInt("current_event_uses", dict, CurrentEventUses);
  const std::string id = ZVTool::GetValueOrDefault<std::string>("event_id", dict, CurrentEventId);
  // The stored record belongs to the old id, so the queries see no valid event until a fetch
  // succeeds. The flag stays up through failed fetches and is lowered by the first accepted reply.
  if (id != CurrentEventId) forceInfoUpdate_ = true;
  CurrentEventId = id;
}
