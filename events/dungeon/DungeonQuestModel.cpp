/*
 * Keeps the dungeon event's progress and squares it with the server. GetFloor and
 * DungeonQuestDiscover send requests, and ParseDungeonQuestFromServer turns their replies into
 * cached floors, resources and minimap records. Exploring and opening doors change the cached
 * floor at once and note positions in discoveredTilesPositions, which the next discover call
 * sends; until then JumpToFloor refuses to leave the floor. A sync the server refuses leads to
 * ReSyncProgress, which drops local progress and fetches again. Saves hold the unsent positions
 * but no maps, so the first opening after a load fetches the floor and replays them.
 */
#include "events/dungeon/DungeonQuestModel.h"

#include <algorithm>
#include <limits>
#include <set>

#include "events/dungeon/DungeonQuestScreenHooks.h"
#include "events/holiday/HolidayEventModel.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "pets/PetModel.h"
#include "platform/core/Log.h"
#include "platform/net/Json.h"
#include "rewards/RewardModel.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/EventsAPI.h"
#include "telemetry/notifications/LocalNotificationController.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

// Hears the pets' level totals and the holiday event's info, so it comes after both.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("HolidayEventModel", "PetModel"),
                        DungeonQuestModel);
// The model is registered for both the global save and the server save; both use SaveJson and
// LoadJson, so the two records have the same shape.
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, DungeonQuestModel);
SKYREND_SERVER_SAVE_PARTICIPANT(DungeonQuestModel);

namespace {

constexpr const char* kLog = "dungeon_quest";
// Names the delayed call, so ScheduleReSync can cancel one that is still waiting.
constexpr const char* kReSync = "ReSyncProgress";
using Json = platform::Json;
using State = DungeonQuestTileState;

void Alert(const std::string& title, const std::string& text) {
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel(title, text);
}

HolidayEventModel* Holiday() {
  return HolidayEventModel::instance();
}

}  // namespace

// ---- the minimap record ---------------------------------------------------------------------

void DungeonQuestMinimapFloorInfo::Init(const DungeonQuestMap& mapInfo) {
  // Rebuilds only what the floor's ladders tell. IsComplete and HasVisitedOnce are left alone, as
  // they come from the reply or the save.
  FloorNumber = mapInfo.Floor;
  HasAccessibleLadder = false;
  LadderStartTime = DateTime::MinValue;
  for (const DungeonQuestTileInfo* ladder : mapInfo.GetAllForwardLadderInfos()) {
    DateTime offered;
    // A ladder whose content is shown offers its start date, a visited one offers MinValue,
    // meaning no wait, and in any other state it does not count as accessible.
    if (ladder->State == State::ContentVisible) {
      offered = ladder->StartDate;
    } else if (ladder->State == State::Visited) {
      offered = DateTime::MinValue;
    } else {
      continue;
    }
    HasAccessibleLadder = true;
    // A date of MaxValue is not stored, though the ladder still counts as accessible. With several
    // ladders the last usable date stands.
    if (offered < DateTime::MaxValue) LadderStartTime = offered;
  }
}

bool DungeonQuestMinimapFloorInfo::IsLadderTimedLocked() const {
  // MinValue is never later than now, so a floor without a timed ladder is not reported as locked.
  return LadderStartTime > ZVTime::currentTimeUTC() && LadderStartTime != DateTime::MaxValue;
}

Json DungeonQuestMinimapFloorInfo::GetSaveDict() const {
  return {{"floor_number", FloorNumber}, {"is_complete", IsComplete},
          {"ladder_start_time", Json(LadderStartTime)}, {"visited", HasVisitedOnce}};
}

void DungeonQuestMinimapFloorInfo::LoadFromDict(const Json& floorDict) {
  FloorNumber = ZVTool::GetValueOrDefault<int>("floor_number", floorDict, -1);
  IsComplete = ZVTool::GetValueOrDefault<bool>("is_complete", floorDict, false);
  LadderStartTime =
      ZVTool::GetValueOrDefault<DateTime>("ladder_start_time", floorDict, DateTime::MinValue);
  HasVisitedOnce = ZVTool::GetValueOrDefault<bool>("visited", floorDict, false);
}

// ---- lifecycle ------------------------------------------------------------------------------

DungeonQuestModel::DungeonQuestModel() : MaxFloor(ServerVarsModel::dungeonQuestDefaultDepth) {
  // The slot looks the model up by instance() each time instead of capturing this, and gives no
  // value while the event is not running.
  hookFills_.push_back(FillSlot(&NotificationSources::secondsToDungeonQuestEnd, []() -> std::optional<double> {
    DungeonQuestModel* model = instance();
    if (!model || !model->IsEventRunning()) return std::nullopt;
    // Warned the configured number of days before the end.
    const DateTime warnAt =
        model->EndDate().AddDays(-ServerVarsModel::daysRemainingBeforeDungeonQuestEndingNotification);
    // With a warning 2 days ahead and an end 5 days away this gives 3 days, or 259200 seconds. It
    // turns negative once the moment of the warning has passed.
    return (warnAt - ZVTime::currentTimeUTC()).TotalSeconds();
  }));
}

DungeonQuestModel::~DungeonQuestModel() = default;

void DungeonQuestModel::Awake() {
  // Taken before the delegate is connected, so levels the pets already have do not bring torches.
  lastSeenTotalPetLevel = CurrentPetTotal();
  if (PetModel* pets = PetModel::instance()) {
    connections_.push_back(
        pets->TotalPetLevelsChangedDelegate.Connect([this](int total) { OnTotalPetLevelsChanged(total); }));
  }
  if (HolidayEventModel* holiday = Holiday()) {
    connections_.push_back(
        holiday->EventInfoUpdatedDelegate.Connect([this] { OnHolidayEventInfoUpdated(); }));
  }
}

// The connections hold callbacks that capture this, so they have to go with the object. A blocker
// still stored is removed too, or it would outlast the model that put it up.
void DungeonQuestModel::OnDestroy() {
  connections_.clear();
  CancelInvoke();
  if (screenBlockerId_ >= 0) ScreenBlocker::Remove(screenBlockerId_);
}

int DungeonQuestModel::CurrentPetTotal() {
  PetModel* pets = PetModel::instance();
  return pets ? pets->totalPetLevels : 0;
}

// Pays torches for new levels only: from 40 to 43 with a multiplier of 2 gives 6. A drop in the
// total does not lower the mark, so going from 43 to 41 and back pays nothing.
void DungeonQuestModel::OnTotalPetLevelsChanged(int total) {
  if (total <= lastSeenTotalPetLevel) return;
  AddTorchesLocally((total - lastSeenTotalPetLevel) * ServerVarsModel::dungeonQuestPetToTorchesMult);
  lastSeenTotalPetLevel = total;
}

void DungeonQuestModel::OnHolidayEventInfoUpdated() {
  HolidayEventModel* holiday = Holiday();
  // Goes on only when a running dungeon event differs from the one whose progress is held; an
  // update about the current event must not wipe that progress.
  if (ZVConst::IsInChallengeMode() || IsCurrentHolidayEvent() || !holiday ||
      !holiday->IsEventRunning() || holiday->EventTypeID != HolidayEventType::DungeonQuest) {
    return;
  }
  // Clears the old event's progress and takes the new id, so the request that follows starts from
  // floor 0.
  UpdateHolidayEventInfo();
  ReSyncProgress();
}

// ---- queries --------------------------------------------------------------------------------

bool DungeonQuestModel::IsEventRunning() const {
  // A running event is not enough; it must also be the one this progress belongs to.
  HolidayEventModel* holiday = Holiday();
  return holiday && holiday->IsEventRunning() && IsCurrentHolidayEvent();
}

bool DungeonQuestModel::IsCurrentHolidayEvent() const {
  HolidayEventModel* holiday = Holiday();
  // CurrentEventId is optional, so its presence is checked before it is dereferenced below.
  if (!holiday || !holiday->HasEventId()) return false;
  return *holiday->CurrentEventId == CurrentEventId &&
         holiday->EventTypeID == HolidayEventType::DungeonQuest;
}

DateTime DungeonQuestModel::EndDate() const {
  return IsCurrentHolidayEvent() ? Holiday()->EndDate : DateTime::MinValue;
}

// A reference to a cached floor lasts only until that floor leaves the cache. GetFloor erases the
// floors it asks for as soon as it sends the request, so tiles must not be kept across that call.
DungeonQuestMap& DungeonQuestModel::CurrentMap() {
  auto it = cachedDungeonMaps_.find(CurrentFloor);
  if (it != cachedDungeonMaps_.end()) return *it->second;
  // An empty floor, never stored in the cache: without tiles nothing can change it, so one
  // serves every call and a reference taken earlier stays valid.
  if (!emptyMap_) emptyMap_ = std::make_unique<DungeonQuestMap>();
  return *emptyMap_;
}

bool DungeonQuestModel::TryGetFloorMapInfo(int floor, DungeonQuestMap*& mapInfo) {
  auto it = cachedDungeonMaps_.find(floor);
  mapInfo = it == cachedDungeonMaps_.end() ? nullptr : it->second.get();
  return mapInfo != nullptr;
}

// Returns a copy, so changing it does not touch the stored record. An unknown floor gives a
// default one.
DungeonQuestMinimapFloorInfo DungeonQuestModel::GetMinimapFloorInfo(int floor) const {
  auto it = allMinimapInfo_.find(floor);
  return it == allMinimapInfo_.end() ? DungeonQuestMinimapFloorInfo() : it->second;
}

// Counts up from floor 0 and stops at the first gap: with 0, 1 and 3 visited the result is 1. If
// floor 0 has no visited record, the current floor is returned.
int DungeonQuestModel::GetLastVisitedFloor() const {
  int last = -1;
  for (int floor = 0; floor <= HighestFloorUnlocked; ++floor) {
    auto it = allMinimapInfo_.find(floor);
    if (it == allMinimapInfo_.end() || !it->second.HasVisitedOnce) break;
    last = floor;
  }
  return last < 0 ? CurrentFloor : last;
}

bool DungeonQuestModel::IsDungeonComplete() const {
  for (int floor = 0; floor <= HighestFloorUnlocked; ++floor) {
    auto it = allMinimapInfo_.find(floor);
    if (it == allMinimapInfo_.end() || !it->second.IsComplete) return false;
  }
  // MaxFloor is the index of the last floor, not a count. When a reply gives no depth it is the
  // largest int, so the dungeon then does not count as complete.
  return HighestFloorUnlocked == MaxFloor;
}

// Uses the stored counts instead of the maps, so it also works after a load, when no floor is
// cached.
bool DungeonQuestModel::HasExplorableTiles() const {
  return std::any_of(cachedExplorableTilesCount_.begin(), cachedExplorableTilesCount_.end(),
                     [](const auto& entry) { return entry.second >= 1; });
}

int DungeonQuestModel::GetResourceAmount(DungeonQuestResourceType type, int variation) const {
  auto it = allResources_.find(DungeonQuestResource::ComputeResourceId(type, variation));
  return it == allResources_.end() ? 0 : it->second.Amount;
}

DungeonQuestResource DungeonQuestModel::GetResourceInfo(DungeonQuestResourceType type,
                                                        int variation) const {
  auto it = allResources_.find(DungeonQuestResource::ComputeResourceId(type, variation));
  return it == allResources_.end() ? DungeonQuestResource(type, variation, 0) : it->second;
}

std::vector<DungeonQuestResource> DungeonQuestModel::GetAllSpecialKeys() const {
  std::vector<DungeonQuestResource> keys;
  for (const auto& [id, r] : allResources_) {
    if (r.Type == DungeonQuestResourceType::KeySpecial) keys.push_back(r);
  }
  return keys;
}

std::vector<DateTime> DungeonQuestModel::GetTimedTileNotificationDates(int floor) const {
  auto it = allPendingNotificationsForTimedTiles_.find(floor);
  return it == allPendingNotificationsForTimedTiles_.end() ? std::vector<DateTime>() : it->second;
}

DateTime DungeonQuestModel::GetMinTimedTileNotificationDate(int floor) const {
  auto it = allPendingNotificationsForTimedTiles_.find(floor);
  return it == allPendingNotificationsForTimedTiles_.end() || it->second.empty()
             ? DateTime::MaxValue
             : it->second.front();
}

// MaxValue stands for no pending date, so floors without one do not affect the minimum.
DateTime DungeonQuestModel::GetMinTimedTileNotificationDate() const {
  DateTime earliest = DateTime::MaxValue;
  for (const auto& [floor, dates] : allPendingNotificationsForTimedTiles_) {
    earliest = std::min(earliest, GetMinTimedTileNotificationDate(floor));
  }
  return earliest;
}

DateTime DungeonQuestModel::CacheExpirationDate() const {
  const double seconds = ServerVarsModel::dungeonQuestCacheDurationSeconds;
  // A cache that was never filled has MinValue as its expiry and so counts as expired.
  if (lastCacheUpdate == DateTime::MinValue) return DateTime::MinValue;
  return lastCacheUpdate.AddSeconds(seconds);
}

bool DungeonQuestModel::IsCacheExpired() const {
  return forceExpiredCache || CacheExpirationDate() < ZVTime::currentTimeUTC();
}

int DungeonQuestModel::GetCachedExplorableTilesCount(int floor) const {
  auto it = cachedExplorableTilesCount_.find(floor);
  return it == cachedExplorableTilesCount_.end() ? 0 : it->second;
}

// ---- the server exchange --------------------------------------------------------------------

void DungeonQuestModel::GetFloor(int floorNumber, bool useCache, bool broadcastDelegate,
                                 Callback callback) {
  // Refused at once in challenge mode. The callback gets a null reply here, as on a cache hit, so
  // callers must test the pointer before using it.
  if (ZVConst::IsInChallengeMode()) {
    if (callback) callback(false, nullptr);
    return;
  }
  // On a cache hit the delegate fires whatever broadcastDelegate says, and the callback runs
  // before this method returns.
  if (useCache && !IsCacheExpired() && cachedDungeonMaps_.count(floorNumber)) {
    DungeonQuestInfoUpdatedDelegate.Invoke(true, nullptr);
    if (callback) callback(true, nullptr);
    return;
  }
  // Each request keeps its own block, so a later one never strands it until its time-out.
  const int block = ScreenBlocker::Add(true, 0.5f);
  screenBlockerId_ = block;
  std::vector<int> floors;
  // Neighbouring floors are fetched along with the wanted one. If the windows were 1 back and 2
  // ahead, floor 5 with 6 as the highest unlocked would ask for 4, 5 and 6.
  for (int f = std::max(0, floorNumber - BUFFER_BACKWARD_WINDOW);
       f <= std::min(floorNumber + BUFFER_FORWARD_WINDOW, HighestFloorUnlocked); ++f) {
    floors.push_back(f);
    // The requested floors are dropped now, not when the reply comes. Until then CurrentMap gives
    // the empty map if the current floor is among them.
    cachedDungeonMaps_.erase(f);
    cacheOrder_.erase(std::remove(cacheOrder_.begin(), cacheOrder_.end(), f), cacheOrder_.end());
  }
  lastRequestedFloors_ = floors;
  ServerAPI::GetDungeonQuest(
      floors,
      [this, block, broadcastDelegate, callback = std::move(callback)](const ServerResponse& reply) {
        ScreenBlocker::Remove(block);
        // A later request may have stored its own block by now, so the id is cleared only if it is
        // still this one.
        if (screenBlockerId_ == block) screenBlockerId_ = -1;
        if (reply.IsSuccess) {
          ParseDungeonQuestFromServer(reply.data);
          // Later pet gains are counted from the total at this reply.
          lastSeenTotalPetLevel = CurrentPetTotal();
        } else {
          platform::LogError(kLog, reply.ErrorMessage);
        }
        // Parsing is done by this point, so listeners and the callback see the new state,
        // listeners first.
        if (broadcastDelegate) DungeonQuestInfoUpdatedDelegate.Invoke(reply.IsSuccess, &reply);
        if (callback) callback(reply.IsSuccess, &reply);
      },
      this);
}

void DungeonQuestModel::SetResource(const DungeonQuestResource& resource, bool raise) {
  auto [it, added] = allResources_.insert_or_assign(resource.GetResourceId(), resource);
  (void)added;
  if (raise) ResourceChangedDelegate.Invoke(it->second);
}

// The order of the steps matters. The legend must be read before the floors that refer to it, an
// expired cache must be emptied before new floors are stored, and the minimap flags are reset
// before the completed floors set them again.
void DungeonQuestModel::ParseDungeonQuestFromServer(const Json& reply) {
  if (!reply.is_object()) return;
  if (const Json* resources = ZVTool::detail::Find("resources", &reply); resources && resources->is_object()) {
    for (const auto& [text, amount] : resources->items()) {
      const DungeonQuestResource r(text, amount.is_number_integer() ? amount.get<int>() : 0);
      if (r.Type == DungeonQuestResourceType::None) continue;
      auto old = allResources_.find(r.GetResourceId());
      // The change event is for amounts that replace a different one. Torches going from 5 to 8
      // raise it; an unchanged amount or a resource seen for the first time does not.
      const bool changed = old != allResources_.end() && old->second.Amount != r.Amount;
      SetResource(r, changed);
    }
  }
  std::map<int, std::string> legend;
  if (const Json* l = ZVTool::detail::Find("legend", &reply); l && l->is_object()) {
    for (const auto& [key, text] : l->items()) {
      try {
        size_t used = 0;
        const int index = std::stoi(key, &used);
        // JSON keys are text, so the whole key must be a number: for "12a" std::stoi uses 2 of 3
        // characters and the entry is skipped. A key that is no number or is out of range throws
        // and is skipped as well.
        if (used == key.size() && text.is_string() && !text.get<std::string>().empty()) {
          legend[index] = text.get<std::string>();
        }
      } catch (const std::exception&) {
      }
    }
  }
  const bool hasMaxFloor = reply.contains("max_floor") && reply["max_floor"].is_number_integer();
  MaxFloor = hasMaxFloor ? reply["max_floor"].get<int>() : std::numeric_limits<int>::max();
  HighestFloorUnlocked = ZVTool::GetValueOrDefault<int>("highest_floor_unlocked", reply, 0);
  const std::string completion = ZVTool::GetValueOrDefault<std::string>("completion_reward", reply, "");
  // A reply without a completion reward leaves the one already known.
  if (!completion.empty()) CompletionReward = RewardClass(completion);
  // The time stamp is renewed only here, so the cache's age counts from the first reply after an
  // expiry and not from the latest reply.
  if (IsCacheExpired()) {
    cachedDungeonMaps_.clear();
    cacheOrder_.clear();
    lastCacheUpdate = ZVTime::currentTimeUTC();
    forceExpiredCache = false;
  }
  // Holds the floors cached earlier; those the reply brings again are taken out below, and what is
  // left may be evicted.
  std::vector<int> stale = cacheOrder_;
  if (const Json* floors = ZVTool::detail::Find("floors", &reply); floors && floors->is_array()) {
    for (const Json& f : *floors) {
      if (!f.is_object()) continue;
      auto map = std::make_unique<DungeonQuestMap>();
      // One unreadable floor is skipped without losing the others.
      if (!map->TryParseLayoutFromServer(f, legend)) continue;
      const int number = map->Floor;
      // The pointer is taken before the move. The map stays at the same heap address, so it
      // remains valid afterwards.
      DungeonQuestMap* stored = map.get();
      cachedDungeonMaps_[number] = std::move(map);
      // Removing the number before appending it keeps cacheOrder_ free of duplicates and sorted
      // from the least to the most recently stored.
      cacheOrder_.erase(std::remove(cacheOrder_.begin(), cacheOrder_.end(), number), cacheOrder_.end());
      cacheOrder_.push_back(number);
      stale.erase(std::remove(stale.begin(), stale.end(), number), stale.end());
      UpdateMinimapInfo(stored);
      cachedExplorableTilesCount_[number] = stored->GetExplorableTileCount();
    }
  }
  // If the limit were 5 with 7 floors cached, the two oldest stale ones would go. When there are
  // fewer stale floors than needed, the cache stays above the limit, so a floor that just arrived
  // is not dropped.
  const int over = static_cast<int>(cachedDungeonMaps_.size()) - BUFFER_MAX_SIZE;
  for (int i = 0; i < std::min<int>(over, static_cast<int>(stale.size())); ++i) {
    cachedDungeonMaps_.erase(stale[i]);
    cacheOrder_.erase(std::remove(cacheOrder_.begin(), cacheOrder_.end(), stale[i]), cacheOrder_.end());
  }
  // A reply without a depth (or with the default one) would ask for a record per floor up to
  // the largest int: the records go up to the highest unlocked floor only.
  const bool boundless = !hasMaxFloor || MaxFloor >= ServerVarsModel::dungeonQuestDefaultDepth;
  const int lastRecord = boundless ? HighestFloorUnlocked : MaxFloor;
  for (int floor = 0; floor <= lastRecord; ++floor) {
    // An existing record keeps the ladder data written while the floors were parsed; only the two
    // flags are overwritten.
    auto [it, added] = allMinimapInfo_.try_emplace(floor, floor);
    (void)added;
    it->second.HasVisitedOnce = floor <= HighestFloorUnlocked;
    it->second.IsComplete = false;
  }
  if (const Json* done = ZVTool::detail::Find("completed_floors", &reply); done && done->is_array()) {
    for (const Json& n : *done) {
      if (!n.is_number_integer()) continue;
      auto it = allMinimapInfo_.find(n.get<int>());
      // Completed floors beyond the last record are ignored, so the reply cannot create records
      // here.
      if (it == allMinimapInfo_.end()) continue;
      it->second.IsComplete = true;
      RemoveTimedTileNotificationsForFloor(n.get<int>());
    }
  }
}

void DungeonQuestModel::UpdateMinimapInfo(const DungeonQuestMap* mapInfo) {
  if (!mapInfo) return;
  auto it = allMinimapInfo_.find(mapInfo->Floor);
  if (it != allMinimapInfo_.end() && it->second.FloorNumber == mapInfo->Floor) {
    // Init on the stored record keeps its complete and visited flags, which a replacement would
    // lose. Maps also call this from SetState while they are being parsed.
    it->second.Init(*mapInfo);
  } else {
    allMinimapInfo_.insert_or_assign(mapInfo->Floor, DungeonQuestMinimapFloorInfo(*mapInfo));
  }
}

// Sends the positions noted on the current floor. On success the rewards are paid, the reply is
// parsed and the list is emptied; on failure the list stays, so it can be sent again.
void DungeonQuestModel::DungeonQuestDiscover(std::function<void(const ServerResponse&)> callback) {
  // This request's own block; the one stored for an earlier request is released first.
  if (screenBlockerId_ >= 0) ScreenBlocker::Remove(screenBlockerId_);
  const int block = ScreenBlocker::Add(true, 0.5f);
  screenBlockerId_ = block;
  ServerAPI::DungeonQuestDiscover(
      CurrentFloor, discoveredTilesPositions,
      [this, block, callback = std::move(callback)](const ServerResponse& reply) {
        if (reply.IsSuccess) {
          RewardModel::ProcessRewards(reply, "HolidayEvent", "", "", "reward_list", true, {});
          ParseDungeonQuestFromServer(reply.data);
          lastSeenTotalPetLevel = CurrentPetTotal();
          // Must happen before the callback, which may call JumpToFloor, and that refuses to move
          // while positions are pending.
          discoveredTilesPositions.clear();
        } else {
          platform::LogError(kLog, reply.ErrorMessage);
        }
        MapDiscoveredDelegate.Invoke(reply);
        ScreenBlocker::Remove(block);
        if (screenBlockerId_ == block) screenBlockerId_ = -1;
        if (callback) callback(reply);
      },
      this);
}

// ---- local exploration ----------------------------------------------------------------------

void DungeonQuestModel::ExploreTile(DungeonQuestTileInfo* tileInfo, bool addToExploredList) {
  DungeonQuestMap& map = CurrentMap();
  if (!map.ExploreTile(tileInfo)) return;
  // The explored tile itself is no longer explorable, hence the minus one: a dead end that opens
  // nothing lowers the count by 1.
  AddCachedExplorableTileCount(map.Floor, tileInfo->GetExplorableNeighborsCount() - 1);
  if (addToExploredList) AddToExploredList(tileInfo);
}

bool DungeonQuestModel::TryExploreWithTorch(DungeonQuestTileInfo* tileInfo) {
  // Checked before the torch goes, so a tap on a tile that cannot be explored costs nothing.
  if (!CurrentMap().IsInFloorLayout(tileInfo) || !tileInfo->IsExplorable()) return false;
  if (!TrySpendResource(DungeonQuestResourceType::Torches, TORCHES_PER_TILE, 0)) return false;
  ExploreTile(tileInfo, true);
  return true;
}

// Opens a door whose content is already shown. One that is already unlocked gives true without
// using a key or adding a position, while a time lock is refused whatever keys are held.
bool DungeonQuestModel::TryOpenDoor(DungeonQuestTileInfo* tileInfo, bool addToExploredList) {
  DungeonQuestMap& map = CurrentMap();
  if (!map.IsInFloorLayout(tileInfo) || tileInfo->TileType != DungeonQuestTileType::Door ||
      tileInfo->State != State::ContentVisible) {
    return false;
  }
  if (tileInfo->IsUnlocked()) return true;
  if (tileInfo->IsTimeLocked()) return false;
  const DungeonQuestResourceType keyType = tileInfo->GetKeyTypeRequired();
  DungeonQuestResource key(keyType, tileInfo->VariationId, KEYS_PER_DOOR);
  // A door that needs no key type skips the payment and opens for free.
  if (keyType != DungeonQuestResourceType::None &&
      (GetResourceAmount(keyType, tileInfo->VariationId) < KEYS_PER_DOOR ||
       !TrySpendResource(keyType, KEYS_PER_DOOR, tileInfo->VariationId))) {
    return false;
  }
  // The order of these three calls counts: OpenPathToNeighbors does nothing for a locked door, and
  // it only promotes tiles the flood has made visible.
  map.UnlockDoor(tileInfo, &key);
  map.FloodFillAt(tileInfo);
  map.OpenPathToNeighbors(tileInfo);
  // No minus one here, unlike in ExploreTile, because the door left the count when it was
  // explored.
  AddCachedExplorableTileCount(map.Floor, tileInfo->GetExplorableNeighborsCount());
  if (addToExploredList) AddToExploredList(tileInfo);
  return true;
}

bool DungeonQuestModel::TrySpendResource(DungeonQuestResourceType type, int amount, int variation) {
  // A missing resource counts as 0, so any positive amount fails here and an existing balance
  // cannot fall below zero.
  if (amount < 0 || GetResourceAmount(type, variation) < amount) return false;
  auto it = allResources_.find(DungeonQuestResource::ComputeResourceId(type, variation));
  // Reached without an entry only when the amount is 0; there is nothing to subtract, so it
  // succeeds without an event.
  if (type == DungeonQuestResourceType::None || it == allResources_.end()) return true;
  it->second.Amount -= amount;
  ResourceChangedDelegate.Invoke(it->second);
  return true;
}

void DungeonQuestModel::AddTorchesLocally(int torchesIncrement) {
  // Creates the torch entry at zero if there is none yet, so the first torches are not lost.
  auto [it, added] = allResources_.try_emplace(
      DungeonQuestResource::ComputeResourceId(DungeonQuestResourceType::Torches, 0),
      DungeonQuestResourceType::Torches, 0, 0);
  (void)added;
  it->second.Amount += torchesIncrement;
  ResourceChangedDelegate.Invoke(it->second);
}

void DungeonQuestModel::AddToExploredList(const DungeonQuestTileInfo* tileInfo) {
  if (!tileInfo || tileInfo->TileType == DungeonQuestTileType::None) return;
  discoveredTilesPositions.push_back({tileInfo->Row, tileInfo->Column});
  // A timed forward ladder whose start has passed is noted twice: at row 3, column 4 the list gets
  // {3, 4} two times. A start of MinValue means it is not timed, so it is noted once.
  if (tileInfo->IsForwardLadder() && tileInfo->StartDate != DateTime::MinValue &&
      tileInfo->StartDate < ZVTime::currentTimeUTC()) {
    discoveredTilesPositions.push_back({tileInfo->Row, tileInfo->Column});
  }
}

void DungeonQuestModel::AddToDiscoverList(const DungeonQuestTileInfo* tileInfo) {
  if (tileInfo) discoveredTilesPositions.push_back({tileInfo->Row, tileInfo->Column});
}

// Replays the positions from a save on the floor just fetched, paying torches and keys again as it
// goes. It stops at the first entry that does not fit; entries before it stay applied, and the
// caller answers a false result with a re-sync.
bool DungeonQuestModel::ApplyExploredList() {
  DungeonQuestMap& map = CurrentMap();
  const std::vector<int>* previous = nullptr;
  for (const std::vector<int>& entry : discoveredTilesPositions) {
    // Loading drops values that are not integers, so an entry can end up shorter than two.
    if (entry.size() != 2) return false;
    DungeonQuestTileInfo* tile = map.GetTileInLayout(entry[0], entry[1]);
    if (tile->TileType == DungeonQuestTileType::None) return false;
    const bool repeated = previous && *previous == entry;
    previous = &entry;
    if (repeated && tile->IsForwardLadder() && tile->State == State::ContentVisible) {
      // A passed timed ladder is listed twice when explored; the second entry is no fault.
      continue;
    }
    if (tile->IsExplorable()) {
      if (!TrySpendResource(DungeonQuestResourceType::Torches, TORCHES_PER_TILE, 0)) return false;
      // False, because the position is already in the list. Adding it again would also grow the
      // vector this loop is iterating over and could invalidate its iterators.
      ExploreTile(tile, false);
    } else if (tile->TileType == DungeonQuestTileType::Door && tile->State == State::ContentVisible) {
      // A door that was explored and then opened is in the list twice: the first entry explores
      // it, the second comes here and unlocks it.
      if (!TryOpenDoor(tile, false)) return false;
    } else {
      return false;
    }
  }
  return true;
}

void DungeonQuestModel::AddCachedExplorableTileCount(int floor, int amount) {
  int& count = cachedExplorableTilesCount_[floor];
  // Kept at zero or above, since HasExplorableTiles treats 1 or more as something left to explore.
  count = std::max(0, count + amount);
}

// ---- opening and navigation -----------------------------------------------------------------

void DungeonQuestModel::OpenDungeonQuestMapPanel() {
  // After a load the cache is bypassed, so the saved positions are replayed on fresh server data.
  GetFloor(CurrentFloor, !hasLoadedDiscoveredTiles, true, [this](bool success, const ServerResponse*) {
    if (!success) {
      Alert("ERROR", "CANT_GET_DUNGEON_QUEST");
      return;
    }
    bool applied = true;
    if (hasLoadedDiscoveredTiles) {
      applied = ApplyExploredList();
      // Cleared only after a successful fetch, so a failed opening leaves the replay for the next
      // attempt.
      hasLoadedDiscoveredTiles = false;
    }
    // The panel marks the model open when it starts and closed when it goes.
    DungeonQuestScreenHooks::Get().createEventPanel();
    if (HolidayEventModel* holiday = Holiday(); holiday && holiday->CanShowEventInfoOnce()) {
      holiday->UpdateSeenEventId();
      DungeonQuestScreenHooks::Get().createHelpPanel();
      DungeonQuestScreenHooks::Get().createHolidayInfoPanel(holiday->EventTypeID);
    }
    if (!applied) {
      Alert("ERROR", "DQ_DISCOVER_ERROR");
      ScheduleReSync();
    }
  });
}

void DungeonQuestModel::ScheduleReSync() {
  // Several failures in a row lead to one re-sync, a second after the last of them.
  CancelInvoke(kReSync);
  Invoke(kReSync, 1.0f, [this] { ReSyncProgress(); });
}

void DungeonQuestModel::FailedSync(const ServerResponse& response, const ErrorCallback& errorCallback) {
  if (errorCallback) errorCallback(response);
  // Without a connection the local progress is kept and can be sent later. Any other failure means
  // the server did not accept it, and the re-sync throws it away.
  if (!response.CouldNotConnectToServer()) ScheduleReSync();
}

void DungeonQuestModel::JumpToFloor(int floor, ErrorCallback errorCallback, bool useCache) {
  if (floor > HighestFloorUnlocked) {
    Alert("ERROR", "DQ_CANNOT_JUMP_TO_FLOOR");
    platform::LogError(kLog, ZVTool::Format("Error: cannot jump to unexplored floor {0}", floor));
    return;
  }
  // DungeonQuestDiscover sends the positions together with CurrentFloor, so moving now would send
  // them under the wrong floor.
  if (!discoveredTilesPositions.empty()) {
    platform::LogError(kLog, ZVTool::Format("Error: needs to sync with server before jumping to floor {0}", floor));
    return;
  }
  // The upper bound was checked above; what the clamp still does is turn a negative floor into 0.
  const int target = std::clamp(floor, 0, HighestFloorUnlocked);
  // The broadcast is switched off here because the callback raises the delegate itself, after
  // CurrentFloor has moved. On failure CurrentFloor keeps its value.
  GetFloor(target, useCache, false,
           [this, target, errorCallback = std::move(errorCallback)](bool success, const ServerResponse* response) {
             if (success) {
               CurrentFloor = target;
             } else if (errorCallback && response) {
               errorCallback(*response);
             }
             DungeonQuestInfoUpdatedDelegate.Invoke(success, response);
           });
}

void DungeonQuestModel::SyncAndGoToFloor(int floor, ErrorCallback errorCallback) {
  // A floor above the highest unlocked one is not refused yet: the sync below may unlock it, and
  // JumpToFloor checks again with the new value.
  if (discoveredTilesPositions.empty() && floor <= HighestFloorUnlocked) {
    JumpToFloor(floor, std::move(errorCallback), true);
    return;
  }
  DungeonQuestDiscover([this, floor, errorCallback = std::move(errorCallback)](const ServerResponse& reply) {
    if (reply.IsSuccess) {
      JumpToFloor(floor, errorCallback, true);
    } else {
      FailedSync(reply, errorCallback);
    }
  });
}

bool DungeonQuestModel::CanGoThroughLadder(const DungeonQuestTileInfo* tileInfo) {
  return CurrentMap().IsInFloorLayout(tileInfo) && tileInfo->HasConnectionToAnotherFloor() &&
         tileInfo->IsUnlocked();
}

void DungeonQuestModel::SyncAndGoThroughLadder(const DungeonQuestTileInfo* tileInfo,
                                               ErrorCallback errorCallback, bool useCache) {
  if (!CanGoThroughLadder(tileInfo)) return;
  const int next = tileInfo->IsForwardLadder() ? CurrentFloor + 1 : CurrentFloor - 1;
  // With nothing to send and the next floor already unlocked no sync is needed, and the cache is
  // used whatever useCache says.
  if (discoveredTilesPositions.empty() && next <= HighestFloorUnlocked) {
    JumpToFloor(next, std::move(errorCallback), true);
    return;
  }
  // The ladder's own position is sent last, after the tiles explored before it.
  AddToDiscoverList(tileInfo);
  DungeonQuestDiscover([this, next, useCache, errorCallback = std::move(errorCallback)](const ServerResponse& reply) {
    if (reply.IsSuccess) {
      JumpToFloor(next, errorCallback, useCache);
    } else {
      FailedSync(reply, errorCallback);
    }
  });
}

// The rewards are paid inside DungeonQuestDiscover, so only a failure needs handling. The request
// goes out even when no position is pending.
void DungeonQuestModel::CollectAllRewards(ErrorCallback errorCallback) {
  DungeonQuestDiscover([this, errorCallback = std::move(errorCallback)](const ServerResponse& reply) {
    if (!reply.IsSuccess) FailedSync(reply, errorCallback);
  });
}

// ---- the event's lifecycle ------------------------------------------------------------------

void DungeonQuestModel::UpdateHolidayEventInfo() {
  // Progress of the event that is already running is kept; otherwise all of it is cleared before
  // the new id is taken.
  if (IsEventRunning()) return;
  ClearAllInfo();
  HolidayEventModel* holiday = Holiday();
  CurrentEventId = holiday ? holiday->CurrentEventId.value_or("") : "";
}

// Throws away the cached floors, the resources and the unsent positions, then asks the server
// again. Exploration not yet sent is lost; the current floor is kept for the request.
void DungeonQuestModel::ReSyncProgress() {
  cachedDungeonMaps_.clear();
  cacheOrder_.clear();
  // With the old amounts gone, the reply stores the new ones without raising change events, so
  // listeners must rely on ProgressReSyncedDelegate.
  allResources_.clear();
  discoveredTilesPositions.clear();
  HolidayEventModel* holiday = Holiday();
  CurrentEventId = holiday ? holiday->CurrentEventId.value_or("") : "";
  if (IsEventRunning()) {
    GetFloor(CurrentFloor, false, true, [this](bool, const ServerResponse*) {
      // The server may know fewer floors than the client did: at floor 4 with 2 as the highest
      // unlocked, the player is put on floor 2.
      CurrentFloor = std::min(HighestFloorUnlocked, CurrentFloor);
      ProgressReSyncedDelegate.Invoke();
    });
    return;
  }
  // When the event is over everything is cleared, and listeners are still told so that they can
  // refresh.
  ClearAllInfo();
  ProgressReSyncedDelegate.Invoke();
}

void DungeonQuestModel::ClearAllInfo() {
  CurrentFloor = 0;
  // Moves the mark to the present total, so levels gained before the reset pay nothing in the next
  // event.
  lastSeenTotalPetLevel = CurrentPetTotal();
  HighestFloorUnlocked = 0;
  MaxFloor = ServerVarsModel::dungeonQuestDefaultDepth;
  allMinimapInfo_.clear();
  cachedDungeonMaps_.clear();
  cacheOrder_.clear();
  allResources_.clear();
  discoveredTilesPositions.clear();
  allPendingNotificationsForTimedTiles_.clear();
  cachedExplorableTilesCount_.clear();
  CompletionReward.reset();
}

void DungeonQuestModel::SetEventPanelOpened(bool isOpen) {
  IsDungeonEventPanelOpened = isOpen;
  EventPanelVisibilityChangedDelegate.Invoke(isOpen);
}

void DungeonQuestModel::AddNotificationForTimedTile(int floor, DateTime startDate) {
  // A date already passed needs no notification. Parsing a floor can bring such dates, as SetState
  // calls this for each timed tile whose content is shown.
  if (startDate < ZVTime::currentTimeUTC()) return;
  allPendingNotificationsForTimedTiles_[floor].push_back(startDate);
  TimedTileNotificationChangedDelegate.Invoke(floor, true);
}

// Drops the dates that have passed and keeps the rest: at 12:00, entries for 11:00 and 13:00 leave
// only 13:00. The delegate fires even when nothing was stored for the floor.
void DungeonQuestModel::RemoveTimedTileNotificationsForFloor(int floor) {
  auto it = allPendingNotificationsForTimedTiles_.find(floor);
  if (it != allPendingNotificationsForTimedTiles_.end()) {
    const DateTime now = ZVTime::currentTimeUTC();
    std::vector<DateTime> kept;
    for (const DateTime& d : it->second) {
      if (d > now) kept.push_back(d);
    }
    if (kept.empty()) {
      // An emptied list is removed along with its key, so no floor is left with an empty list.
      allPendingNotificationsForTimedTiles_.erase(it);
    } else {
      it->second = std::move(kept);
    }
  }
  TimedTileNotificationChangedDelegate.Invoke(floor, false);
}

// ---- persistence ----------------------------------------------------------------------------

Json DungeonQuestModel::SaveJson() const {
  Json dict = Json::object();
  // Outside the event or in challenge mode an empty object is written, and loading that resets the
  // progress to its defaults.
  if (!IsEventRunning() || ZVConst::IsInChallengeMode()) return dict;
  dict["current_floor"] = CurrentFloor;
  dict["current_event_id"] = CurrentEventId;
  dict["highest_floor_unlocked"] = HighestFloorUnlocked;
  dict["max_floor"] = MaxFloor;
  dict["last_seen_total_pet_levels"] = lastSeenTotalPetLevel;
  // These are the positions not yet sent. The maps are not saved, since the first opening after a
  // load fetches the floor again.
  dict["explored_tiles"] = discoveredTilesPositions;
  Json minimap = Json::array();
  for (const auto& [floor, info] : allMinimapInfo_) minimap.push_back(info.GetSaveDict());
  dict["minimap_info"] = minimap;
  Json resources = Json::array();
  for (const auto& [id, r] : allResources_) resources.push_back(r.GetSaveDict());
  dict["resources"] = resources;
  Json dates = Json::object();
  for (const auto& [floor, list] : allPendingNotificationsForTimedTiles_) {
    Json each = Json::array();
    for (const DateTime& d : list) each.push_back(Json(d));
    // JSON object keys are text, so floor numbers are written as strings and converted back by
    // floorKey when loading.
    dates[std::to_string(floor)] = each;
  }
  dict["all_pending_timed_tiles_notifications"] = dates;
  Json counts = Json::object();
  for (const auto& [floor, count] : cachedExplorableTilesCount_) counts[std::to_string(floor)] = count;
  dict["num_explorable_tiles_per_floor"] = counts;
  return dict;
}

void DungeonQuestModel::LoadJson(const Json& dict) {
  const Json empty = Json::object();
  // Anything other than an object is read as an empty one, so the fields below are set to their
  // defaults and do not keep values from before the load.
  const Json& d = dict.is_object() ? dict : empty;
  cachedDungeonMaps_.clear();
  cacheOrder_.clear();
  CurrentFloor = std::max(0, ZVTool::GetValueOrDefault<int>("current_floor", d, 0));
  CurrentEventId = ZVTool::GetValueOrDefault<std::string>("current_event_id", d, "");
  HighestFloorUnlocked = std::max(0, ZVTool::GetValueOrDefault<int>("highest_floor_unlocked", d, 0));
  MaxFloor = ZVTool::GetValueOrDefault<int>("max_floor", d, 0);
  lastSeenTotalPetLevel = ZVTool::GetValueOrDefault<int>("last_seen_total_pet_levels", d, 0);
  discoveredTilesPositions.clear();
  if (const Json* tiles = ZVTool::detail::Find("explored_tiles", &d); tiles && tiles->is_array()) {
    for (const Json& entry : *tiles) {
      if (!entry.is_array()) continue;
      std::vector<int> position;
      for (const Json& n : entry) {
        // Values that are not integers are left out and the shortened entry is kept;
        // ApplyExploredList then refuses it, which leads to a re-sync.
        if (n.is_number_integer()) position.push_back(n.get<int>());
      }
      discoveredTilesPositions.push_back(std::move(position));
    }
  }
  allMinimapInfo_.clear();
  if (const Json* minimap = ZVTool::detail::Find("minimap_info", &d); minimap && minimap->is_array()) {
    for (const Json& entry : *minimap) {
      if (!entry.is_object()) continue;
      DungeonQuestMinimapFloorInfo info;
      info.LoadFromDict(entry);
      // Keyed by the number inside the record, so of two records for the same floor the later one
      // wins.
      allMinimapInfo_[info.FloorNumber] = info;
    }
  }
  allResources_.clear();
  if (const Json* resources = ZVTool::detail::Find("resources", &d); resources && resources->is_array()) {
    for (const Json& entry : *resources) {
      DungeonQuestResource r;
      r.LoadFromDict(entry);
      if (r.Type != DungeonQuestResourceType::None) allResources_[r.GetResourceId()] = r;
    }
  }
  // Accepts only a key that is a number from end to end, so "3x" is refused. The floor may already
  // have been written by then, so callers must go by the result.
  auto floorKey = [](const std::string& key, int& floor) {
    try {
      size_t used = 0;
      floor = std::stoi(key, &used);
      return used == key.size();
    } catch (const std::exception&) {
      return false;
    }
  };
  allPendingNotificationsForTimedTiles_.clear();
  if (const Json* dates = ZVTool::detail::Find("all_pending_timed_tiles_notifications", &d);
      dates && dates->is_object()) {
    for (const auto& [key, list] : dates->items()) {
      int floor = 0;
      if (!floorKey(key, floor) || !list.is_array()) continue;
      for (const Json& each : list) {
        DateTime at;
        std::string error;
        // A date that cannot be converted is skipped, and the other dates of that floor still
        // load.
        if (ZVTool::detail::ConvertDateTime(each, at, error)) allPendingNotificationsForTimedTiles_[floor].push_back(at);
      }
    }
  }
  cachedExplorableTilesCount_.clear();
  if (const Json* counts = ZVTool::detail::Find("num_explorable_tiles_per_floor", &d);
      counts && counts->is_object()) {
    for (const auto& [key, count] : counts->items()) {
      int floor = 0;
      if (floorKey(key, floor) && count.is_number_integer()) cachedExplorableTilesCount_[floor] = count.get<int>();
    }
  }
  // Set even when the save holds no positions, so the first opening after any load asks the server
  // instead of the cache.
  hasLoadedDiscoveredTiles = true;
}

void DungeonQuestModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  writeToThis["dungeon_quest"] = SaveJson();
}

void DungeonQuestModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  // A save without this entry loads an empty object, which clears the progress left from before.
  LoadJson(readFromThis.AsJson().contains("dungeon_quest") ? readFromThis.AsJson()["dungeon_quest"]
                                                           : Json::object());
}

void DungeonQuestModel::SaveToServer(Json& dict) {
  dict["dungeon_quest"] = SaveJson();
}

void DungeonQuestModel::LoadFromServer(const Json& dict) {
  // The type is checked before the lookup, so a reply that is no object also ends in a reset to
  // defaults.
  LoadJson(dict.is_object() && dict.contains("dungeon_quest") ? dict["dungeon_quest"] : Json::object());
}
