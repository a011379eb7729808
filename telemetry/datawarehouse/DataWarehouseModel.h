#pragma once
// The queue of data-warehouse records: kept in the save, sent in batches to "/dw/events" when
// the send interval has passed, with the open records that other subsystems complete over time
// (fairy shows, ad displays, the shop-tab count, notifications), the keys of records logged once
// per player, and the session records. Loading-scene records go out one per request before the
// model exists. Main thread only.
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/SaveDict.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"
#include "telemetry/datawarehouse/DataWarehouseEvent.h"

class DataWarehouseModel final : public Singleton<DataWarehouseModel>,
                                 public ISavableGlobal,
                                 public IServerSave {
 public:
  using Record = std::shared_ptr<DataWarehouseEvent>;
  // The most records the queue keeps; beyond it the oldest that is not in flight goes.
  static constexpr std::size_t kMaxQueuedRecords = 10000;

  DataWarehouseModel();
  void Awake() override;
  void OnDestroy() override;

  // ---- queueing ----
  void AddEvent(Record dwEvent);
  bool AddUniqueEvent(Record dwEvent);
  bool UniqueEventHasBeenSent(const DataWarehouseEvent& dwEvent) const;
  static bool IsUUIDString(const std::string& uniqueKey);

  void LogStage(int seasonId = -1);
  void LogCurrentStage();
  void CheckAndUpdateSendInterval(int maxStageReached);
  void LogUniqueTutorialEvent(const std::string& tutorialName, int index);
  void LogUniquePetTutorial();
  void QueueZezadEvudizUpgradeFirstPrestige(int start, int end);
  void QueueHelperLevelUpFirstPrestige(const std::string& helperId, int start, int end);
  void QueueActiveSkillLevelUpFirstPrestige(const std::string& skillId, int start, int end);
  void QueueBeforeFirstPrestigeEvent(Record dwEvent);
  void QueueActiveSkillUse(Record skillUseEvent) { AddEvent(std::move(skillUseEvent)); }
  void QueueAchievementCollectionEvent(Record achievementEvent) {
    AddEvent(std::move(achievementEvent));
  }
  void SendPerkUsageEvent(const std::string& perkId, int stackCount);
  void SendPlayerInfoEvent();
  void QueueAdRequest(AdsPlacement type);
  void AddLocalNotificationToggleEvent(LocalNotificationType type, bool enabled);
  void IncrementOpenShopTabEvent();

  // ---- open records ----
  std::shared_ptr<FairyShowDataWarehouseEvent> CreateFairyShowDataWarehouseEvent(
      const std::string& fairyType);
  void FlushFairyShowEvent(const std::shared_ptr<FairyShowDataWarehouseEvent>& fairyShowEvent);
  std::shared_ptr<AdDisplayDataWarehouseEvent> GetOrCreateAdDisplayEvents(AdsPlacement adType);
  void SetAdRewardReceived(AdsPlacement adType, bool received);
  void SendAdDisplayEvent(AdsPlacement adType);
  std::shared_ptr<LocalNotificationDataWarehouseEvent> AddNotificationEvent(
      LocalNotificationType id, DateTime scheduledTime);
  void ClearNotificationEvents() { localNotificationDatawarehouseEvents.clear(); }
  std::shared_ptr<LocalNotificationDataWarehouseEvent> GetLocalNotificationDataWarehouseEvent(
      LocalNotificationType id);
  void DelayFlushLocalNotificationEvents(float delaySeconds, std::function<void()> postFlush);
  void FlushLocalNotificationEvents();

  // ---- sending ----
  void SendQueuedEvents();
  void TrySendingEvents();
  platform::Json GetDataWarehouseEventsForDownloadProgress();
  static void ClearStaticEvents();
  // Takes over the records of the challenge run's save once no challenge tournament is running;
  // with deleteAltSave its save files and stage preference then go.
  void FlushAltAccountEvents(bool deleteAltSave);
  static void SendFTUELoadingEvent(const std::string& loadingEventName);
  static void SendUniqueLoadingSceneEvent(Record dwEvent);
  static void SendLoadingSceneEvent(Record dwEvent);

  // ---- sessions ----
  void StartNewSession(bool useSessionModelSession);
  void SetCurrentSessionEndEvent();
  void CheckCurrentSessionEndEvent();
  void EndSession();
  void DeleteLastEndSessionEvent();

  // ---- save and server ----
  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json&) override {}
  void SaveToServer(platform::Json& saveDict) override;
  void LoadFromServer(const platform::Json& saveDict) override;

  const std::deque<Record>& Queue() const { return dataWarehouseEventList; }
  const std::set<std::string>& SentEventUniqueKeys() const { return sentEventUniqueKeys; }
  std::size_t InFlight() const { return pendingDataWarehouseEvents.size(); }
  int SendInterval() const { return secondsBetweenTrySendingEvents; }

  // What this run did, for the scripted player's line.
  long long queuedCount = 0;
  long long sentCount = 0;
  long long batchCount = 0;

  // The loading-scene records whose direct send failed, and those in flight.
  static std::vector<Record> failedLoadingSceneEvents;
  static std::vector<Record> pendingSentLoadingSceneEvents;

 private:
  void GameLoadedHandler();
  void StageChangedHandler(int stage);
  void AccountRegisteredHandler();
  void FlushAllFairyShowEvents();
  void FlushAdDisplayEvents();
  void FlushShopTabEvent();
  void FlushFailedLoadingSceneEvents();
  void QueueInFlightLoadingSceneEvents();
  void SendAdImpressionsEvent(const AdVideoDataWarehouseEvent& source);
  void ClearUUIDKeysFromSave();
  void StartCheckSendLoop();
  bool Contains(const std::string& id) const;
  // Queues a record not queued yet, within the cap, whatever the mode.
  void Append(Record dwEvent);
  bool Dropped() const;

  std::deque<Record> dataWarehouseEventList;
  std::set<std::string> pendingDataWarehouseEvents;
  std::set<std::string> sentEventUniqueKeys;
  std::set<std::string> sentEventUniqueKeysUUID;
  std::shared_ptr<SessionStartDataWarehouseEvent> lastSessionStartEvent;
  std::shared_ptr<SessionEndDataWarehouseEvent> currentSessionEndEvent;
  std::vector<std::shared_ptr<FairyShowDataWarehouseEvent>> fairyShowDataWarehouseEvents;
  std::map<AdsPlacement, std::shared_ptr<AdDisplayDataWarehouseEvent>>
      adDisplayDataWarehouseEvents;
  std::shared_ptr<ShopTabMenuDataWarehouseEvent> shopTabEvent;
  std::map<int, std::shared_ptr<LocalNotificationDataWarehouseEvent>>
      localNotificationDatawarehouseEvents;
  // Engine seconds of the last timed batch; below zero until the first.
  double lastTrySendEventsTime = -1;
  int secondsBetweenTrySendingEvents = 600;
  int highestStageLogged_ = 0;
  std::vector<platform::Connection> connections_;
};
