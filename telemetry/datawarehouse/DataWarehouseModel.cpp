/*
 * Collects gameplay records in a queue, keeps them across saves and sends them to the server in
 * batches. Handlers and Queue methods build a record and pass it through AddEvent or
 * AddUniqueEvent to Append; a one-second timer later calls SendQueuedEvents, and a record leaves
 * the queue once its batch is answered with success. Records that build up over time, such as
 * fairy shows and ad displays, wait in their own members until they are flushed. Loading-scene
 * records go out directly and use static lists until a model can take them. The save must be read
 * before the game-loaded step, because loading replaces the queue.
 */
#include "telemetry/datawarehouse/DataWarehouseModel.h"

#include <algorithm>

#include "data/SaveModel.h"
#include "foundation/GameEvents.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTime.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/io/Preferences.h"
#include "server/ServerLoadState.h"
#include "server/ServerVarsModel.h"
#include "server/api/ReportsAPI.h"
#include "telemetry/analytics/AnalyticsController.h"
#include "telemetry/datawarehouse/SessionModel.h"
#include "telemetry/datawarehouse/TelemetrySources.h"

// Placed after ServerVarsModel because the constructor already reads a server value for the send
// interval.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ServerVarsModel"), DataWarehouseModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, DataWarehouseModel);
SKYREND_SERVER_SAVE_PARTICIPANT(DataWarehouseModel);

// Static, because a loading-scene send can fail while there is no model instance to take the
// record; GameLoadedHandler later moves these into the queue.
std::vector<DataWarehouseModel::Record> DataWarehouseModel::failedLoadingSceneEvents;
// Loading-scene records sent but not yet answered. The answer removes them, and a save moves them
// into the queue.
std::vector<DataWarehouseModel::Record> DataWarehouseModel::pendingSentLoadingSceneEvents;

namespace {

constexpr const char* kLog = "DataWarehouseModel";

// The gate for new records: during a challenge run they are dropped unless the server switch
// allows logging there.
bool InChallengeWithoutLogging() {
  return GameFacts::Get().isInChallengeMode() && !ServerVarsModel::dataWarehouseCtLoggingEnabled;
}

platform::Json Dicts(const std::vector<DataWarehouseModel::Record>& batch) {
  platform::Json list = platform::Json::array();
  for (const auto& record : batch) list.push_back(record->GetAsDict());
  return list;
}

// Gives nullptr for a missing key, a null value, an unreadable record and a record of another
// type, so callers handle one kind of absence.
template <typename T>
std::shared_ptr<T> LoadOne(const platform::Json& dict, const char* key) {
  auto it = dict.find(key);
  if (it == dict.end() || it->is_null()) return nullptr;
  std::shared_ptr<DataWarehouseEvent> record = DataWarehouseEvent::FromSave(*it);
  return std::dynamic_pointer_cast<T>(record);
}

// A missing or malformed list reads as an empty set, and entries that are not strings are skipped.
std::set<std::string> LoadKeys(const platform::Json& dict, const char* key) {
  std::set<std::string> keys;
  auto it = dict.find(key);
  if (it == dict.end() || !it->is_array()) return keys;
  for (const auto& entry : *it) {
    if (entry.is_string()) keys.insert(entry.get<std::string>());
  }
  return keys;
}

using FairyShows = std::vector<std::shared_ptr<FairyShowDataWarehouseEvent>>;
using AdDisplays = std::map<AdsPlacement, std::shared_ptr<AdDisplayDataWarehouseEvent>>;

// Entries are judged one at a time: one that cannot be read, or is no fairy show, is left out and
// the others keep their order.
FairyShows LoadFairyShows(const platform::Json& dict) {
  FairyShows shows;
  auto it = dict.find("fairyShowDataWarehouseEvents");
  if (it == dict.end() || !it->is_array()) return shows;
  for (const auto& saved : *it) {
    auto record = std::dynamic_pointer_cast<FairyShowDataWarehouseEvent>(
        std::shared_ptr<DataWarehouseEvent>(DataWarehouseEvent::FromSave(saved)));
    if (record) shows.push_back(std::move(record));
  }
  return shows;
}

AdDisplays LoadAdDisplays(const platform::Json& dict) {
  AdDisplays displays;
  auto it = dict.find("adDisplayDataWarehouseEvents");
  if (it == dict.end() || !it->is_object()) return displays;
  for (const auto& [name, saved] : it->items()) {
    // The saved key is the placement's name. None is the fallback passed for a name that does not
    // parse, and such an entry is refused below.
    const AdsPlacement placement = ParseEnum<AdsPlacement>(name, true, false, AdsPlacement::None);
    auto record = std::dynamic_pointer_cast<AdDisplayDataWarehouseEvent>(
        std::shared_ptr<DataWarehouseEvent>(DataWarehouseEvent::FromSave(saved)));
    if (record && placement != AdsPlacement::None) displays[placement] = record;
  }
  return displays;
}

}  // namespace

// Only a starting value; StartCheckSendLoop and each stage change recompute the interval from the
// best stage.
DataWarehouseModel::DataWarehouseModel()
    : secondsBetweenTrySendingEvents(ServerVarsModel::secondsBetweenTrySendingDwEvents) {}

// The connections are kept so that OnDestroy can drop them; the handlers capture this and must not
// outlive the model.
void DataWarehouseModel::Awake() {
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] { GameLoadedHandler(); }));
  connections_.push_back(GameEvents::AccountRegistered().Connect([this] { AccountRegisteredHandler(); }));
  connections_.push_back(GameEvents::StageChanged().Connect([this](int stage) { StageChangedHandler(stage); }));
}

// Below the fast-logging stage every stage reached is logged; a new best stage logs its rounded
// STAGE record, and the analytics hear of it.
void DataWarehouseModel::StageChangedHandler(int stage) {
  const int best = GameFacts::Get().maxStageReached();
  if (best < ServerVarsModel::dataWarehouseFastLoggingMaxStage) LogCurrentStage();
  // The second test keeps a stage already handled in this run from building another record.
  // highestStageLogged_ is not saved, so after a restart the unique key check in LogStage does
  // that work.
  if (stage >= best && stage > highestStageLogged_) {
    highestStageLogged_ = stage;
    LogStage();
  }
  CheckAndUpdateSendInterval(best);
  AnalyticsController::LogStageAdvanced(stage);
}

// Timers and connections both hold this, so both have to go before the object does.
void DataWarehouseModel::OnDestroy() {
  CancelInvoke();
  connections_.clear();
}

// ---- queueing ----

bool DataWarehouseModel::Contains(const std::string& id) const {
  // Identity is the record's Id and not its address, so a copy rebuilt from a save counts as the
  // same record.
  return std::any_of(dataWarehouseEventList.begin(), dataWarehouseEventList.end(),
                     [&id](const Record& r) { return r->Id == id; });
}

// Applies the challenge gate and then queues. FlushAltAccountEvents calls Append directly for
// records that were already queued once.
void DataWarehouseModel::AddEvent(Record dwEvent) {
  if (!dwEvent || InChallengeWithoutLogging()) return;
  Append(std::move(dwEvent));
}

void DataWarehouseModel::Append(Record dwEvent) {
  // A record offered again (a loading-scene send queued at a save and failing later) is one.
  if (!dwEvent || Contains(dwEvent->Id)) return;
  dataWarehouseEventList.push_back(std::move(dwEvent));
  // Counts records accepted, including one that the size limit drops again just below.
  ++queuedCount;
  if (dataWarehouseEventList.size() <= kMaxQueuedRecords) return;
  // Looks for the oldest record that is not in flight, since the answer to a send still has to
  // find its records in the queue. If all the earlier ones are in flight, the new record is itself
  // the one dropped.
  auto oldest = std::find_if(dataWarehouseEventList.begin(), dataWarehouseEventList.end(),
                             [this](const Record& r) {
                               return pendingDataWarehouseEvents.count(r->Id) == 0;
                             });
  if (oldest != dataWarehouseEventList.end()) {
    platform::LogWarning(kLog, "The queue is full; dropped the oldest record " + (*oldest)->Id);
    dataWarehouseEventList.erase(oldest);
  }
}

// Looks in both sets, so the answer does not depend on which one the key was filed in.
bool DataWarehouseModel::UniqueEventHasBeenSent(const DataWarehouseEvent& dwEvent) const {
  const std::string key = dwEvent.UniqueKey();
  return sentEventUniqueKeys.count(key) > 0 || sentEventUniqueKeysUUID.count(key) > 0;
}

// Tests the shape only: 36 characters in groups of 8, 4, 4, 4 and 12, which puts the dashes at 8,
// 13, 18 and 23. The characters between them are not checked.
bool DataWarehouseModel::IsUUIDString(const std::string& uniqueKey) {
  return uniqueKey.size() == 36 && uniqueKey[8] == '-' && uniqueKey[13] == '-' &&
         uniqueKey[18] == '-' && uniqueKey[23] == '-';
}

// The key is filed when the record is queued, not when the server confirms it, so a second record
// with that key is refused while the first still waits. The result tells whether the record was
// new and let through.
bool DataWarehouseModel::AddUniqueEvent(Record dwEvent) {
  if (!dwEvent || InChallengeWithoutLogging() || UniqueEventHasBeenSent(*dwEvent)) return false;
  // UUID-shaped keys go to a set of their own because SaveToServer sends only the other one. The
  // key is copied out first, as the record is moved away below.
  const std::string key = dwEvent->UniqueKey();
  (IsUUIDString(key) ? sentEventUniqueKeysUUID : sentEventUniqueKeys).insert(key);
  AddEvent(std::move(dwEvent));
  return true;
}

void DataWarehouseModel::LogStage(int seasonId) {
  auto stage = std::make_shared<StageDataWarehouseEvent>();
  stage->SeasonId = seasonId;
  // Leaving here also skips the send check, so reaching a stage that was already logged cannot
  // trigger a send.
  if (UniqueEventHasBeenSent(*stage)) return;
  const int rounded = stage->CurrentStage;
  AddUniqueEvent(stage);
  const int every = ServerVarsModel::everyNumStagesToSendStageEvents;
  // -1 sends after each new stage record, and 0 or another negative number never does. With 50, a
  // rounded stage of 150 sends at once and 160 waits for the timer. The test for above 0 comes
  // first, so the remainder is never taken by zero.
  if (every == -1 || (every > 0 && rounded % every == 0)) SendQueuedEvents();
}

void DataWarehouseModel::LogCurrentStage() {
  AddUniqueEvent(std::make_shared<CurrentStageDataWarehouseEvent>());
}

// Players below the fast-logging stage get their own interval; once the best stage equals the
// limit, the general one applies.
void DataWarehouseModel::CheckAndUpdateSendInterval(int maxStageReached) {
  secondsBetweenTrySendingEvents = maxStageReached < ServerVarsModel::dataWarehouseFastLoggingMaxStage
                                       ? ServerVarsModel::secondsBetweenTrySendingDwEventsNewPlayer
                                       : ServerVarsModel::secondsBetweenTrySendingDwEvents;
}

void DataWarehouseModel::LogUniqueTutorialEvent(const std::string& tutorialName, int index) {
  const bool added =
      AddUniqueEvent(std::make_shared<TutorialTextDataWarehouseEvent>(tutorialName, index));
  // Only a step not logged before forces a send, so replaying a tutorial causes no extra requests.
  if (added && ServerVarsModel::sendTextTutorialEventsRightAway) SendQueuedEvents();
}

void DataWarehouseModel::LogUniquePetTutorial() {
  AddUniqueEvent(std::make_shared<PetTutorialDataWarehouseEvent>());
  // Sends whether or not the record was new, unlike the text tutorial above.
  SendQueuedEvents();
}

// The level-up records below pass through here, so their logging stops once the player has
// prestiged.
void DataWarehouseModel::QueueBeforeFirstPrestigeEvent(Record dwEvent) {
  if (!TelemetrySources::Get().hasPrestigedBefore()) AddEvent(std::move(dwEvent));
}

void DataWarehouseModel::QueueZezadEvudizUpgradeFirstPrestige(int start, int end) {
  QueueBeforeFirstPrestigeEvent(std::make_shared<ZezadEvudizLevelUpDataWarehouseEvent>(start, end));
}

void DataWarehouseModel::QueueHelperLevelUpFirstPrestige(const std::string& helperId, int start,
                                                         int end) {
  QueueBeforeFirstPrestigeEvent(
      std::make_shared<HelperLevelUpDataWarehouseEvent>(helperId, start, end));
}

void DataWarehouseModel::QueueActiveSkillLevelUpFirstPrestige(const std::string& skillId,
                                                              int start, int end) {
  QueueBeforeFirstPrestigeEvent(
      std::make_shared<ActiveSkillLevelUpDataWarehouseEvent>(skillId, start, end));
}

// Despite its name this only queues; the record leaves with a later batch.
void DataWarehouseModel::SendPerkUsageEvent(const std::string& perkId, int stackCount) {
  AddEvent(std::make_shared<PerkUsageDataWarehouseEvent>(perkId, stackCount));
}

void DataWarehouseModel::SendPlayerInfoEvent() {
  AddEvent(std::make_shared<PlayerInfoDataWarehouseEvent>());
}

void DataWarehouseModel::QueueAdRequest(AdsPlacement type) {
  AddEvent(std::make_shared<AdRequestDataWarehouseEvent>(type));
}

void DataWarehouseModel::AddLocalNotificationToggleEvent(LocalNotificationType type,
                                                         bool enabled) {
  AddEvent(std::make_shared<LocalNotificationToggleDataWarehouseEvent>(type, enabled));
}

// One record gathers the count of many openings. It is saved with the model and queued at the next
// game load, after which a new count begins.
void DataWarehouseModel::IncrementOpenShopTabEvent() {
  if (!shopTabEvent) shopTabEvent = std::make_shared<ShopTabMenuDataWarehouseEvent>();
  shopTabEvent->IncrementOpenCount();
}

// ---- open records ----

std::shared_ptr<FairyShowDataWarehouseEvent> DataWarehouseModel::CreateFairyShowDataWarehouseEvent(
    const std::string& fairyType) {
  auto record = std::make_shared<FairyShowDataWarehouseEvent>();
  record->FairyType = fairyType;
  // The list and the caller share the record, so later changes are included in a save. A show that
  // is never flushed stays here and is queued at the next game load.
  fairyShowDataWarehouseEvents.push_back(record);
  return record;
}

void DataWarehouseModel::SendAdImpressionsEvent(const AdVideoDataWarehouseEvent& source) {
  AddEvent(std::make_shared<AdImpressionDataWarehouseEvent>(source));
}

void DataWarehouseModel::FlushFairyShowEvent(
    const std::shared_ptr<FairyShowDataWarehouseEvent>& fairyShowEvent) {
  auto it = std::find(fairyShowDataWarehouseEvents.begin(), fairyShowDataWarehouseEvents.end(),
                      fairyShowEvent);
  // A show that is no longer open has already been flushed, so a second call adds neither the
  // record nor its impression again.
  if (it == fairyShowDataWarehouseEvents.end()) return;
  fairyShowDataWarehouseEvents.erase(it);
  AddEvent(fairyShowEvent);
  SendAdImpressionsEvent(*fairyShowEvent);
}

std::shared_ptr<AdDisplayDataWarehouseEvent> DataWarehouseModel::GetOrCreateAdDisplayEvents(
    AdsPlacement adType) {
  auto it = adDisplayDataWarehouseEvents.find(adType);
  if (it != adDisplayDataWarehouseEvents.end()) return it->second;
  const int value = static_cast<int>(adType);
  // Only placements numbered 2 to 9 have display records. Others, such as 1 or 10, return nullptr,
  // which callers must expect.
  if (value < 2 || value > 9) return nullptr;
  auto record = std::make_shared<AdDisplayDataWarehouseEvent>(adType);
  adDisplayDataWarehouseEvents[adType] = record;
  return record;
}

// Updates an open record only; with none open the result is ignored and no record is created.
void DataWarehouseModel::SetAdRewardReceived(AdsPlacement adType, bool received) {
  auto it = adDisplayDataWarehouseEvents.find(adType);
  if (it != adDisplayDataWarehouseEvents.end()) it->second->SetRewardReceived(received);
}

void DataWarehouseModel::SendAdDisplayEvent(AdsPlacement adType) {
  auto it = adDisplayDataWarehouseEvents.find(adType);
  if (it == adDisplayDataWarehouseEvents.end()) return;
  auto record = it->second;
  // Closing the record before it is queued means the next display of this placement starts with a
  // fresh one.
  adDisplayDataWarehouseEvents.erase(it);
  AddEvent(record);
  // An impression belongs to an ad the player accepted, so a declined offer sends the display
  // record alone.
  if (record->VideoAccept == 1) SendAdImpressionsEvent(*record);
}

std::shared_ptr<LocalNotificationDataWarehouseEvent> DataWarehouseModel::AddNotificationEvent(
    LocalNotificationType id, DateTime scheduledTime) {
  auto record = std::make_shared<LocalNotificationDataWarehouseEvent>();
  record->NotificationId = static_cast<int>(id);
  record->NotificationText = LocalNotificationDataWarehouseEvent::GetTextDescription(id);
  record->ScheduledDisplayTimestamp = scheduledTime;
  // One slot per notification type: scheduling the same type again replaces the record that was
  // waiting.
  localNotificationDatawarehouseEvents[static_cast<int>(id)] = record;
  return record;
}

std::shared_ptr<LocalNotificationDataWarehouseEvent>
DataWarehouseModel::GetLocalNotificationDataWarehouseEvent(LocalNotificationType id) {
  // The lookup creates an empty slot when the type is new, and the block below fills it at once. A
  // record made here has its id but is given neither text nor scheduled time.
  auto& slot = localNotificationDatawarehouseEvents[static_cast<int>(id)];
  if (!slot) {
    slot = std::make_shared<LocalNotificationDataWarehouseEvent>();
    slot->NotificationId = static_cast<int>(id);
  }
  return slot;
}

void DataWarehouseModel::DelayFlushLocalNotificationEvents(float delaySeconds,
                                                           std::function<void()> postFlush) {
  // Cancelling first leaves a single flush pending, so a repeated call starts the delay again and
  // its postFlush takes the place of the earlier one.
  CancelInvoke("FlushLocalNotificationEvents");
  Invoke("FlushLocalNotificationEvents", delaySeconds, [this, postFlush = std::move(postFlush)] {
    FlushLocalNotificationEvents();
    if (postFlush) postFlush();
  });
}

void DataWarehouseModel::FlushLocalNotificationEvents() {
  const DateTime now = ZVTime::currentTimeUTC();
  for (auto it = localNotificationDatawarehouseEvents.begin();
       it != localNotificationDatawarehouseEvents.end();) {
    // Only notifications whose time has come are queued; later ones stay and are saved until a
    // flush finds them due.
    if (it->second && it->second->ScheduledDisplayTimestamp <= now) {
      // Done before queueing so the record carries the session details when it is sent or saved.
      it->second->UpdateSentSessionInfo();
      AddEvent(it->second);
      // erase returns the next position, which is why the loop header has no increment.
      it = localNotificationDatawarehouseEvents.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- game loaded ----

void DataWarehouseModel::FlushAllFairyShowEvents() {
  // The list is moved out before the loop, so the member is empty while records are queued. The
  // clear is needed because a moved-from vector is not promised to be empty.
  auto open = std::move(fairyShowDataWarehouseEvents);
  fairyShowDataWarehouseEvents.clear();
  for (const auto& record : open) {
    AddEvent(record);
    SendAdImpressionsEvent(*record);
  }
}

// Queues the displays left open by the last run. Fairy shows get an impression each, but here only
// accepted videos do.
void DataWarehouseModel::FlushAdDisplayEvents() {
  auto open = std::move(adDisplayDataWarehouseEvents);
  adDisplayDataWarehouseEvents.clear();
  for (const auto& [placement, record] : open) {
    AddEvent(record);
    if (record->VideoAccept == 1) SendAdImpressionsEvent(*record);
  }
}

// Failures collected before the game was loaded now have a model to hold them and take the normal
// sending path.
void DataWarehouseModel::FlushFailedLoadingSceneEvents() {
  auto failed = std::move(failedLoadingSceneEvents);
  failedLoadingSceneEvents.clear();
  for (auto& record : failed) AddEvent(std::move(record));
}

void DataWarehouseModel::FlushShopTabEvent() {
  if (shopTabEvent) AddEvent(std::exchange(shopTabEvent, nullptr));
}

// The records the challenge run left in its own save join this queue once its tournament is
// over: its open records as a game load would flush them, then its queue as it stood. Its unique
// keys stay behind.
void DataWarehouseModel::FlushAltAccountEvents(bool deleteAltSave) {
  TelemetrySources& sources = TelemetrySources::Get();
  // While the tournament runs, the challenge save is still in use and is left alone.
  if (sources.isChallengeTournamentOngoing()) return;
  std::optional<SaveDict<ISavableGlobal>> saved =
      SaveModel::GetSavableGlobalDict<DataWarehouseModel>(true);
  if (!saved || saved->empty()) return;
  const platform::Json& alt = saved->AsJson();
  for (const auto& record : LoadFairyShows(alt)) {
    AddEvent(record);
    SendAdImpressionsEvent(*record);
  }
  for (const auto& [placement, record] : LoadAdDisplays(alt)) {
    AddEvent(record);
    if (record->VideoAccept == 1) SendAdImpressionsEvent(*record);
  }
  // Also drains the static failures, which belong to no save.
  FlushFailedLoadingSceneEvents();
  // LoadOne gives nullptr when the save has no shop record, and AddEvent ignores that.
  AddEvent(LoadOne<ShopTabMenuDataWarehouseEvent>(alt, "shopTabEvent"));
  if (auto it = alt.find("dataWarehouseEventList"); it != alt.end() && it->is_array()) {
    // Append skips the challenge gate because these records were let through when first queued.
    // Unreadable entries arrive as nullptr and are ignored, as are ids already in this queue.
    for (const auto& entry : *it) Append(DataWarehouseEvent::FromSave(entry));
  }
  // Deletion comes last, after each readable record has been copied out of the challenge save.
  if (!deleteAltSave) return;
  sources.deleteChallengeSaveFiles();
  SessionModel::ClearStagePlayerPref(true);
}

// Leftovers of the previous run are queued first, so they stand ahead of the new session's start
// record.
void DataWarehouseModel::GameLoadedHandler() {
  FlushAllFairyShowEvents();
  FlushAdDisplayEvents();
  FlushFailedLoadingSceneEvents();
  FlushShopTabEvent();
  // true keeps a session that SessionModel has already begun, rather than starting a second one.
  if (TelemetrySources::Get().logsSessionStart()) StartNewSession(true);
  DelayFlushLocalNotificationEvents(1.0f, nullptr);
  StartCheckSendLoop();
}

void DataWarehouseModel::StartCheckSendLoop() {
  CheckAndUpdateSendInterval(GameFacts::Get().maxStageReached());
  // Removes a loop from an earlier game load, so that two timers never tick side by side.
  CancelInvoke("TrySendingEvents");
  // Ticks each second from now on; TrySendingEvents decides whether enough time has passed to
  // send.
  InvokeRepeating("TrySendingEvents", 0.0f, 1.0f, [this] { TrySendingEvents(); });
}

void DataWarehouseModel::AccountRegisteredHandler() {
  // A registration that arrives before the game is loaded needs no send here, as the loop started
  // at load picks up the queue.
  if (ServerLoadState::Get().isGameLoaded()) SendQueuedEvents();
}

// ---- sending ----

void DataWarehouseModel::TrySendingEvents() {
  // The engine's clock, so a scripted run sends at the same moments of play.
  const double now = platform::Time::time();
  // A negative last time means no attempt yet, so the first tick with records goes straight
  // through. With an interval of 30 and a last try at 100, the tick at 130 still waits and one at
  // 131 sends.
  if (lastTrySendEventsTime >= 0 && now - lastTrySendEventsTime <= secondsBetweenTrySendingEvents) {
    return;
  }
  // Checked before the time is noted, so an empty queue does not use up the interval and the next
  // record need not wait for it.
  if (dataWarehouseEventList.empty()) return;
  lastTrySendEventsTime = now;
  SendQueuedEvents();
}

void DataWarehouseModel::SendQueuedEvents() {
  if (!ServerVarsModel::dataWarehouseLoggingEnabled) return;
  if (!ServerLoadState::Get().isPlayerRegistered()) return;
  // At least 1, because a negative limit would turn into a huge number when cast to an unsigned
  // type.
  const std::size_t limit =
      static_cast<std::size_t>(std::max(1, ServerVarsModel::dataWarehouseEventRateLimit));
  std::vector<Record> batch;
  for (const Record& record : dataWarehouseEventList) {
    // Sent records stay in the queue until they are answered, so this skip keeps overlapping calls
    // apart. With a limit of 2 and three records, the first call takes two and a second call takes
    // the third.
    if (pendingDataWarehouseEvents.count(record->Id)) continue;
    // Refreshed before the dictionaries are built, so the batch goes out with the current support
    // code.
    record->UpdateSupportCode();
    batch.push_back(record);
    pendingDataWarehouseEvents.insert(record->Id);
    if (batch.size() >= limit) break;
  }
  if (batch.empty()) return;
  ++batchCount;
  ServerAPI::SendDataWarehouseEvents(
      Dicts(batch),
      [this, batch](const ServerResponse& response) {
        for (const Record& record : batch) {
          // Cleared on success and failure alike. After a failure the records are still queued and
          // become eligible for the next attempt.
          pendingDataWarehouseEvents.erase(record->Id);
          if (!response.IsSuccess) continue;
          // Searched again at answer time, since the queue may have grown, shrunk or been reloaded
          // since the send.
          auto it = std::find(dataWarehouseEventList.begin(), dataWarehouseEventList.end(), record);
          if (it != dataWarehouseEventList.end()) {
            dataWarehouseEventList.erase(it);
            ++sentCount;
          }
        }
      },
      this);
}

platform::Json DataWarehouseModel::GetDataWarehouseEventsForDownloadProgress() {
  platform::Json list = platform::Json::array();
  const int limit = ServerVarsModel::dataWarehouseDownloadProgressEventLimit;
  for (const Record& record : dataWarehouseEventList) {
    // The loop goes on past the limit so that each queued record gets its support code, though
    // only the first ones are copied. Nothing is removed or marked as pending here.
    record->UpdateSupportCode();
    if (static_cast<int>(list.size()) >= limit) continue;
    list.push_back(record->GetAsDict());
  }
  return list;
}

void DataWarehouseModel::ClearStaticEvents() {
  failedLoadingSceneEvents.clear();
  pendingSentLoadingSceneEvents.clear();
}

void DataWarehouseModel::SendFTUELoadingEvent(const std::string& loadingEventName) {
  SendUniqueLoadingSceneEvent(std::make_shared<FTUELoadingDataWarehouseEvent>(loadingEventName));
}

void DataWarehouseModel::SendUniqueLoadingSceneEvent(Record dwEvent) {
  if (!dwEvent) return;
  const std::string key = dwEvent->UniqueKey();
  // The mark lives in the device preferences and not in the model's key sets, so it can be read
  // without a loaded model.
  if (platform::Preferences::HasKey(key)) return;
  // Set before sending, so a second call made while the first is unanswered stops above. A failed
  // send is retried through the record itself, not by calling this again.
  platform::Preferences::SetInt(key, 1);
  platform::Preferences::SaveSoon();
  SendLoadingSceneEvent(std::move(dwEvent));
}

void DataWarehouseModel::SendLoadingSceneEvent(Record dwEvent) {
  if (!dwEvent || InChallengeWithoutLogging() || !ServerVarsModel::dataWarehouseLoggingEnabled) {
    return;
  }
  // Listed before the request goes out, so the callback can find it however early it runs.
  pendingSentLoadingSceneEvents.push_back(dwEvent);
  platform::Json list = platform::Json::array();
  list.push_back(dwEvent->GetAsDict());
  ServerAPI::SendDataWarehouseEvents(
      list,
      [dwEvent](const ServerResponse& response) {
        auto& pending = pendingSentLoadingSceneEvents;
        // Does nothing if a save has already moved the record into the queue.
        pending.erase(std::remove(pending.begin(), pending.end(), dwEvent), pending.end());
        if (response.IsSuccess) return;
        DataWarehouseModel* model = instance();
        // A loaded model takes the failed record into its queue, where Append ignores it if a save
        // put it there first. Otherwise it waits in the static list for the game to load.
        if (model && ServerLoadState::Get().isGameLoaded()) {
          model->AddEvent(dwEvent);
        } else if (std::find(failedLoadingSceneEvents.begin(), failedLoadingSceneEvents.end(),
                             dwEvent) == failedLoadingSceneEvents.end()) {
          failedLoadingSceneEvents.push_back(dwEvent);
        }
      },
      {});
}

void DataWarehouseModel::QueueInFlightLoadingSceneEvents() {
  // An unanswered send is treated as unsent, so closing the game before the answer loses nothing.
  // If that send succeeds later, the record stays queued and goes out again under the same Id.
  auto pending = std::move(pendingSentLoadingSceneEvents);
  pendingSentLoadingSceneEvents.clear();
  for (auto& record : pending) AddEvent(std::move(record));
}

// ---- sessions ----

void DataWarehouseModel::StartNewSession(bool useSessionModelSession) {
  // The held end record goes in first, so the old session closes ahead of the new one's start.
  if (currentSessionEndEvent) AddEvent(std::exchange(currentSessionEndEvent, nullptr));
  if (!useSessionModelSession) SessionModel::StartSession();
  // Covers a caller that asked to keep the current session when there is none, so the start record
  // below exists.
  if (!SessionModel::CurrentSessionStartEvent) SessionModel::StartSession();
  // Unique, so taking up the same session twice queues its start once.
  AddUniqueEvent(SessionModel::CurrentSessionStartEvent);
  lastSessionStartEvent = SessionModel::CurrentSessionStartEvent;
}

// Prepares an end record without queueing it. It is used if the player stays away long enough, and
// it is saved so that the next run can still close the session.
void DataWarehouseModel::SetCurrentSessionEndEvent() {
  if (!lastSessionStartEvent) return;
  currentSessionEndEvent =
      std::make_shared<SessionEndDataWarehouseEvent>(lastSessionStartEvent->SessionId);
}

void DataWarehouseModel::CheckCurrentSessionEndEvent() {
  if (!currentSessionEndEvent) return;
  // Time away counts from when the held end record was made. With a limit of 300 seconds, 299
  // changes nothing and 300 ends the old session and starts a new one.
  const double away = (ZVTime::currentTimeUTC() - currentSessionEndEvent->Timestamp).TotalSeconds();
  if (away >= ServerVarsModel::secondsBetweenNewSession) StartNewSession(false);
}

void DataWarehouseModel::EndSession() {
  if (!lastSessionStartEvent) return;
  AddEvent(std::make_shared<SessionEndDataWarehouseEvent>(lastSessionStartEvent->SessionId));
  // The held record would end the same session a second time at the next StartNewSession.
  currentSessionEndEvent.reset();
}

void DataWarehouseModel::DeleteLastEndSessionEvent() {
  if (dataWarehouseEventList.empty()) return;
  if (dataWarehouseEventList.back()->DataWarehouseEventName() != "SESSION_END") return;
  // A record in flight may already have reached the server, so it can no longer be taken back.
  if (pendingDataWarehouseEvents.count(dataWarehouseEventList.back()->Id)) return;
  dataWarehouseEventList.pop_back();
}

// ---- save and server ----

void DataWarehouseModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  // Has to come before the queue is written, or loading-scene records still awaiting an answer
  // would be missing from the save.
  QueueInFlightLoadingSceneEvents();
  platform::Json list = platform::Json::array();
  for (const Record& record : dataWarehouseEventList) list.push_back(record->ToSave());
  writeToThis["dataWarehouseEventList"] = std::move(list);
  writeToThis["sentEventUniqueKeys"] = platform::Json(sentEventUniqueKeys);
  writeToThis["sentEventUniqueKeysUUID"] = platform::Json(sentEventUniqueKeysUUID);
  // An absent record is written as null, which LoadOne turns back into nullptr.
  writeToThis["lastSessionStartEvent"] =
      lastSessionStartEvent ? lastSessionStartEvent->ToSave() : platform::Json();
  writeToThis["currentSessionEndEvent"] =
      currentSessionEndEvent ? currentSessionEndEvent->ToSave() : platform::Json();
  platform::Json fairies = platform::Json::array();
  for (const auto& record : fairyShowDataWarehouseEvents) fairies.push_back(record->ToSave());
  writeToThis["fairyShowDataWarehouseEvents"] = std::move(fairies);
  platform::Json ads = platform::Json::object();
  for (const auto& [placement, record] : adDisplayDataWarehouseEvents) {
    // Stored under the placement's name, which LoadAdDisplays parses back.
    ads[std::string(EnumName(placement))] = record->ToSave();
  }
  writeToThis["adDisplayDataWarehouseEvents"] = std::move(ads);
  writeToThis["shopTabEvent"] = shopTabEvent ? shopTabEvent->ToSave() : platform::Json();
  platform::Json notifications = platform::Json::object();
  for (const auto& [type, record] : localNotificationDatawarehouseEvents) {
    if (record) notifications[std::to_string(type)] = record->ToSave();
  }
  writeToThis["localNotificationDatawarehouseEvents"] = std::move(notifications);
}

void DataWarehouseModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  const platform::Json& dict = readFromThis.AsJson();
  dataWarehouseEventList.clear();
  // The pending ids belonged to the queue just cleared; kept, they could hold back reloaded
  // records with the same Id.
  pendingDataWarehouseEvents.clear();
  // Duplicates by Id are left out, and an overlong list is then trimmed from the front, so the
  // newest records are kept.
  if (auto it = dict.find("dataWarehouseEventList"); it != dict.end() && it->is_array()) {
    for (const auto& saved : *it) {
      if (Record record = DataWarehouseEvent::FromSave(saved)) {
        if (!Contains(record->Id)) dataWarehouseEventList.push_back(std::move(record));
      }
    }
  }
  while (dataWarehouseEventList.size() > kMaxQueuedRecords) dataWarehouseEventList.pop_front();
  sentEventUniqueKeys = LoadKeys(dict, "sentEventUniqueKeys");
  sentEventUniqueKeysUUID = LoadKeys(dict, "sentEventUniqueKeysUUID");
  lastSessionStartEvent = LoadOne<SessionStartDataWarehouseEvent>(dict, "lastSessionStartEvent");
  currentSessionEndEvent = LoadOne<SessionEndDataWarehouseEvent>(dict, "currentSessionEndEvent");
  fairyShowDataWarehouseEvents = LoadFairyShows(dict);
  adDisplayDataWarehouseEvents = LoadAdDisplays(dict);
  shopTabEvent = LoadOne<ShopTabMenuDataWarehouseEvent>(dict, "shopTabEvent");
  localNotificationDatawarehouseEvents.clear();
  if (auto it = dict.find("localNotificationDatawarehouseEvents");
      it != dict.end() && it->is_object()) {
    for (const auto& [type, saved] : it->items()) {
      auto record = std::dynamic_pointer_cast<LocalNotificationDataWarehouseEvent>(
          Record(DataWarehouseEvent::FromSave(saved)));
      int value = 0;
      try {
        // std::stoi throws on text that is no number or does not fit; catching it here loses that
        // one entry and not the rest.
        value = std::stoi(type);
      } catch (const std::exception&) {
        continue;
      }
      // Only type numbers from 1 to 27 are accepted, so an edited or outdated key cannot create a
      // slot beyond them.
      if (record && value >= 1 && value <= 27) localNotificationDatawarehouseEvents[value] = record;
    }
  }
  ClearUUIDKeysFromSave();
}

// Moves UUID-shaped keys out of the set that SaveToServer writes, so that one holds only named
// keys. UniqueEventHasBeenSent still finds the moved keys.
void DataWarehouseModel::ClearUUIDKeysFromSave() {
  for (auto it = sentEventUniqueKeys.begin(); it != sentEventUniqueKeys.end();) {
    if (IsUUIDString(*it)) {
      sentEventUniqueKeysUUID.insert(*it);
      it = sentEventUniqueKeys.erase(it);
    } else {
      ++it;
    }
  }
}

void DataWarehouseModel::SaveToServer(platform::Json& saveDict) {
  saveDict["sentEventUniqueKeys"] = platform::Json(sentEventUniqueKeys);
}

void DataWarehouseModel::LoadFromServer(const platform::Json& saveDict) {
  // Merges instead of replacing: with one key known here and another on the server, both count as
  // sent afterwards.
  for (const std::string& key : LoadKeys(saveDict, "sentEventUniqueKeys")) {
    sentEventUniqueKeys.insert(key);
  }
  // The server's list may hold UUID-shaped keys too, so the sets are sorted out again after the
  // merge.
  ClearUUIDKeysFromSave();
}
