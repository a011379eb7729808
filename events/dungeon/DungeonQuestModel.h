#pragma once
// The dungeon quest: a holiday event whose floors the server holds. The model downloads a window
// of floors into a small cache, lets the player explore at once on the cached floor (torches from
// pet levels, keys from tiles), keeps what was explored since the last exchange in a pending
// list and sends it in a discover, whose reply pays the rewards and replaces the local states. It
// also keeps the minimap records and the timed tiles' dates, and saves itself locally and on the
// server. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/dungeon/DungeonQuestMap.h"
#include "events/dungeon/DungeonQuestResource.h"
#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/net/JsonFwd.h"
#include "rewards/RewardClass.h"

class ServerResponse;

// The minimap's record of one floor.
struct DungeonQuestMinimapFloorInfo {
  int FloorNumber = -1;
  bool IsComplete = false;
  bool HasVisitedOnce = false;
  DateTime LadderStartTime = DateTime::MinValue;
  bool HasAccessibleLadder = false;  // recomputed, not saved

  DungeonQuestMinimapFloorInfo() = default;
  explicit DungeonQuestMinimapFloorInfo(int floor) : FloorNumber(floor) {}
  explicit DungeonQuestMinimapFloorInfo(const DungeonQuestMap& mapInfo) { Init(mapInfo); }
  void Init(const DungeonQuestMap& mapInfo);
  bool IsLadderTimedLocked() const;
  platform::Json GetSaveDict() const;
  void LoadFromDict(const platform::Json& floorDict);
};

class DungeonQuestModel final : public Singleton<DungeonQuestModel>,
                                public ISavableGlobal,
                                public IServerSave {
 public:
  static constexpr int KEYS_PER_DOOR = 1;
  static constexpr int TORCHES_PER_TILE = 1;
  static constexpr int BUFFER_BACKWARD_WINDOW = 4;
  static constexpr int BUFFER_FORWARD_WINDOW = 1;
  static constexpr int BUFFER_MAX_SIZE = 6;

  using Callback = std::function<void(bool success, const ServerResponse* response)>;
  using ErrorCallback = std::function<void(const ServerResponse& response)>;

  DungeonQuestModel();
  ~DungeonQuestModel() override;
  void Awake() override;
  void OnDestroy() override;

  platform::Event<int, int, int> TileStateChangedDelegate;
  platform::Event<bool, const ServerResponse*> DungeonQuestInfoUpdatedDelegate;
  platform::Event<const ServerResponse&> MapDiscoveredDelegate;
  platform::Event<const DungeonQuestResource&> ResourceChangedDelegate;
  platform::Event<> ProgressReSyncedDelegate;
  platform::Event<bool> EventPanelVisibilityChangedDelegate;
  platform::Event<int, bool> TimedTileNotificationChangedDelegate;

  int CurrentFloor = 0;
  int MaxFloor = 0;
  int HighestFloorUnlocked = 0;
  std::string CurrentEventId;
  bool IsDungeonEventPanelOpened = false;
  std::optional<RewardClass> CompletionReward;
  int lastSeenTotalPetLevel = 0;
  bool hasLoadedDiscoveredTiles = false;
  std::vector<std::vector<int>> discoveredTilesPositions;
  DateTime lastCacheUpdate = DateTime::MinValue;
  bool forceExpiredCache = false;

  // Queries.
  bool IsEventRunning() const;
  bool IsCurrentHolidayEvent() const;
  DateTime EndDate() const;
  DungeonQuestMap& CurrentMap();
  bool TryGetFloorMapInfo(int floor, DungeonQuestMap*& mapInfo);
  DungeonQuestMinimapFloorInfo GetMinimapFloorInfo(int floor) const;
  const std::map<int, DungeonQuestMinimapFloorInfo>& AllMinimapInfo() const { return allMinimapInfo_; }
  bool CanAccessFloor(int floor) const { return floor <= HighestFloorUnlocked; }
  int GetLastVisitedFloor() const;
  bool IsDungeonComplete() const;
  bool HasPendingDiscoveredTiles() const { return !discoveredTilesPositions.empty(); }
  bool HasExplorableTiles() const;
  int GetResourceAmount(DungeonQuestResourceType type, int variation = 0) const;
  DungeonQuestResource GetResourceInfo(DungeonQuestResourceType type, int variation = 0) const;
  std::vector<DungeonQuestResource> GetAllSpecialKeys() const;
  std::vector<DateTime> GetTimedTileNotificationDates(int floor) const;
  DateTime GetMinTimedTileNotificationDate(int floor) const;
  DateTime GetMinTimedTileNotificationDate() const;
  DateTime CacheExpirationDate() const;
  bool IsCacheExpired() const;
  size_t CachedFloorCount() const { return cachedDungeonMaps_.size(); }
  int GetCachedExplorableTilesCount(int floor) const;
  // The floors the last download asked for (a test reads the window).
  const std::vector<int>& LastRequestedFloors() const { return lastRequestedFloors_; }
  int ScreenBlockerId() const { return screenBlockerId_; }

  // Commands.
  void GetFloor(int floorNumber, bool useCache, bool broadcastDelegate, Callback callback);
  void GetCurrentFloor(bool useCache, bool broadcastDelegate, Callback callback) {
    GetFloor(CurrentFloor, useCache, broadcastDelegate, std::move(callback));
  }
  void JumpToFloor(int floor, ErrorCallback errorCallback, bool useCache);
  void SyncAndGoToFloor(int floor, ErrorCallback errorCallback);
  bool CanGoThroughLadder(const DungeonQuestTileInfo* tileInfo);
  void SyncAndGoThroughLadder(const DungeonQuestTileInfo* tileInfo, ErrorCallback errorCallback,
                              bool useCache);
  void CollectAllRewards(ErrorCallback errorCallback);
  void DungeonQuestDiscover(std::function<void(const ServerResponse&)> callback);
  void ExploreTile(DungeonQuestTileInfo* tileInfo, bool addToExploredList);
  // A tap on an explorable tile: the torch is spent only for a tile the floor can explore.
  bool TryExploreWithTorch(DungeonQuestTileInfo* tileInfo);
  bool TryOpenDoor(DungeonQuestTileInfo* tileInfo, bool addToExploredList);
  bool TrySpendResource(DungeonQuestResourceType type, int amount, int variation);
  void AddTorchesLocally(int torchesIncrement);
  void AddToExploredList(const DungeonQuestTileInfo* tileInfo);
  void AddToDiscoverList(const DungeonQuestTileInfo* tileInfo);
  bool ApplyExploredList();
  void AddCachedExplorableTileCount(int floor, int amount);
  void OpenDungeonQuestMapPanel();
  void UpdateHolidayEventInfo();
  void ReSyncProgress();
  void ClearAllInfo();
  void InvalidateCache() { forceExpiredCache = true; }
  void SetEventPanelOpened(bool isOpen);
  void UpdateMinimapInfo(const DungeonQuestMap* mapInfo);
  void AddNotificationForTimedTile(int floor, DateTime startDate);
  void RemoveTimedTileNotificationsForFloor(int floor);
  void OnTotalPetLevelsChanged(int total);
  void OnHolidayEventInfoUpdated();
  void ParseDungeonQuestFromServer(const platform::Json& reply);

  // Persistence.
  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SaveToServer(platform::Json& dict) override;
  void LoadFromServer(const platform::Json& dict) override;
  // The periodic player sync carries no dungeon data.
  void SyncToServer(const platform::Json&) override {}

 private:
  platform::Json SaveJson() const;
  void LoadJson(const platform::Json& dict);
  void ScheduleReSync();
  void FailedSync(const ServerResponse& response, const ErrorCallback& errorCallback);
  static int CurrentPetTotal();
  void SetResource(const DungeonQuestResource& resource, bool raise);

  std::map<std::string, DungeonQuestResource> allResources_;
  std::map<int, std::unique_ptr<DungeonQuestMap>> cachedDungeonMaps_;
  std::vector<int> cacheOrder_;  // the cache's enumeration order: insertion
  std::map<int, DungeonQuestMinimapFloorInfo> allMinimapInfo_;
  std::map<int, std::vector<DateTime>> allPendingNotificationsForTimedTiles_;
  std::map<int, int> cachedExplorableTilesCount_;
  std::vector<int> lastRequestedFloors_;
  std::unique_ptr<DungeonQuestMap> emptyMap_;
  int screenBlockerId_ = -1;
  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> hookFills_;
};
