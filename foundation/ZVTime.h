#pragma once
// The game clock: the device's UTC time corrected by an offset learned from the game server,
// so a wrong device clock does not move the game's days. Also counts foreground time, reports
// the time spent away, and keeps its state in the save and in the server's copy of the player.
// Nearly all state is static so the clock can be read before the component exists.
#include <functional>

#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "foundation/TimeSpan.h"
#include "platform/core/Event.h"

// How the clock reaches the server, which the server client fills when it is initialised: the
// server-time request, which reports whether the reply succeeded with a "server_time" and its
// value (empty: no client, a sync fails), and the two server variables the clock reads.
struct ZVTimeHooks : HookSlots<ZVTimeHooks> {
  using ServerTimeReply = std::function<void(bool hasServerTime, DateTime serverTime)>;
  SKYREND_SLOT(server, requestServerTime, std::function<void(ServerTimeReply)>);
  SKYREND_SLOT(server, minutesToSyncServerTime, std::function<double()>) = [] { return 10.0; };
  SKYREND_SLOT(server, secondsToRejectTimeSync, std::function<double()>) = [] { return 10.0; };
};

class ZVTime : public Singleton<ZVTime>, public ISavableGlobal, public IServerSave {
 public:
  using ServerTimeReply = ZVTimeHooks::ServerTimeReply;

  platform::Event<const DateTime&> ServerTimeSyncedDelegate;
  platform::Event<float> InactiveElapsedTime;

  static const DateTime epochStartUTC;
  static TimeSpan serverOffset;
  static DateTime lastSyncedTime;
  static DateTime startDateTime;
  static DateTime lastInactiveTime;
  static DateTime gameInstallDate;
  static double totalActiveGameTime;

  static DateTime DeviceUtcNow();
  static DateTime currentTimeUTC();
  static DateTime currentTime();
  static DateTime midnightUTC();
  static TimeSpan timeToMidnight();
  static DateTime nextSundayMidnightUTC();
  static bool isTimeSyncedToServer();
  static TimeSpan timeSinceLastSync();
  static double epochTimeMillisecondsUTC();
  static DateTime GameInstallDate() { return gameInstallDate; }
  static double totalGameTime();
  static double totalInactiveGameTime();
  static TimeSpan totalTimeSinceLastInactive();
  static float realtimeSinceStartup();
  static float time();
  static float deltaTime();
  // Back to the state at start (tests).
  static void ResetForTests();

  void SyncServerTime(bool forceSync, std::function<void(const DateTime&)> successAction,
                      std::function<void()> failAction);
  void BroadcastInactiveElapsedTime();

  // The load chain's game-loaded step: reports the time away once and syncs.
  void GameLoadedHandler();

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& saveDict) override;
  void SaveToServer(platform::Json& saveDict) override;
  void LoadFromServer(const platform::Json& saveDict) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  void ForegroundStep();
  void OnServerTime(DateTime syncStartTime, bool hasServerTime, DateTime serverTime,
                    const std::function<void(const DateTime&)>& successAction,
                    const std::function<void()>& failAction);

  bool gameLoaded_ = false;
  platform::Connection gameLoadedConnection_;
};
