/*
 * Derives the game's time by adding a server-learned offset to the device clock, and measures play
 * time and time spent away. LoadFromSaveDict fills the static state, then the GameLoaded step
 * opens the pause handling and runs ForegroundStep, which later resumes run too. That step reports
 * the absence and asks for a sync, whose reply arrives in OnServerTime and replaces the offset.
 * Absence, sync age and round trip are measured on the uncorrected device clock, so a new offset
 * does not distort them.
 */
#include "foundation/ZVTime.h"

#include <cmath>

#include "foundation/InstanceController.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "platform/core/Time.h"
#include "platform/net/Json.h"

// Placed by its neighbours, which this folder cannot name: after the save model, before the panels
// and the game controller, which connects to the clock's inactive-time event in its Awake.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::Place{}, ZVTime);

SKYREND_SAVE_PARTICIPANT(ISavableGlobal, ZVTime);
SKYREND_SERVER_SAVE_PARTICIPANT(ZVTime);



const DateTime ZVTime::epochStartUTC(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc);
TimeSpan ZVTime::serverOffset;
DateTime ZVTime::lastSyncedTime = DateTime::MinValue;
DateTime ZVTime::startDateTime = DateTime::MinValue;
DateTime ZVTime::lastInactiveTime = DateTime::MinValue;
DateTime ZVTime::gameInstallDate = DateTime::MinValue;
// In seconds, across sessions: Update adds each frame's time, and a load replaces the sum,
// including frames counted before it.
double ZVTime::totalActiveGameTime = 0;

void ZVTime::ResetForTests() {
  serverOffset = TimeSpan();
  lastSyncedTime = startDateTime = lastInactiveTime = gameInstallDate = DateTime::MinValue;
  totalActiveGameTime = 0;
}

DateTime ZVTime::DeviceUtcNow() {
  return DateTime::UtcNow();
}
// With no offset loaded or synced yet, serverOffset is zero and this equals the device's UTC time.
DateTime ZVTime::currentTimeUTC() {
  return DeviceUtcNow() + serverOffset;
}
DateTime ZVTime::currentTime() {
  return DateTime::Now() + serverOffset;
}

// The result is strictly after now: 15:30 on 4 May gives 5 May 00:00, and exactly 00:00 on 5 May
// gives 6 May.
DateTime ZVTime::midnightUTC() {
  DateTime now = currentTimeUTC();
  return (now - now.TimeOfDay()).AddDays(1);
}

TimeSpan ZVTime::timeToMidnight() {
  return midnightUTC() - currentTimeUTC();
}

DateTime ZVTime::nextSundayMidnightUTC() {
  DateTime midnight = midnightUTC();
  // Day 0, 1 January 0001, is a Monday, so the remainder is 0 for Monday and 6 for Sunday. It is
  // taken from tomorrow's date but added to today's: on a Saturday tomorrow gives 6, so 7 - 6 = 1
  // day leads to Sunday 00:00. On a Sunday tomorrow gives 0, and the result is a full week ahead.
  std::int64_t wholeDays = midnight.Ticks() / TimeSpan::TicksPerDay;
  return midnight.AddDays(-1).AddDays(static_cast<double>(7 - wholeDays % 7));
}

bool ZVTime::isTimeSyncedToServer() {
  return lastSyncedTime != DateTime::MinValue;
}
TimeSpan ZVTime::timeSinceLastSync() {
  return DeviceUtcNow() - lastSyncedTime;
}

// Leaves serverOffset out, unlike currentTimeUTC.
double ZVTime::epochTimeMillisecondsUTC() {
  return (DeviceUtcNow() - epochStartUTC).TotalSeconds() * 1000.0;
}

double ZVTime::totalGameTime() {
  return (currentTimeUTC() - gameInstallDate).TotalSeconds();
}
double ZVTime::totalInactiveGameTime() {
  return totalGameTime() - totalActiveGameTime;
}
TimeSpan ZVTime::totalTimeSinceLastInactive() {
  return currentTimeUTC() - lastInactiveTime;
}

// Counts from the moment LoadFromSaveDict set startDateTime.
float ZVTime::realtimeSinceStartup() {
  return static_cast<float>((DeviceUtcNow() - startDateTime).TotalSeconds());
}

float ZVTime::time() {
  return platform::Time::time();
}
float ZVTime::deltaTime() {
  return platform::Time::deltaTime();
}

void ZVTime::Awake() {
  InstanceController::RegisterInstance(this);
  // The callback holds a handle instead of a raw pointer, so it does nothing if the component is
  // gone.
  platform::Handle<ZVTime> self(this);
  gameLoadedConnection_ = LoadChain::Join(LoadStep::GameLoaded, [self] {
    if (ZVTime* clock = self.Get()) clock->GameLoadedHandler();
  });
}

void ZVTime::OnDestroy() {
  gameLoadedConnection_.Disconnect();
}

void ZVTime::Update() {
  totalActiveGameTime += platform::Time::deltaTime();
}

void ZVTime::OnApplicationPause(bool paused) {
  // A pause during loading must not overwrite lastInactiveTime before GameLoadedHandler has
  // reported the absence measured from it.
  if (!gameLoaded_) return;
  if (paused) {
    lastInactiveTime = DeviceUtcNow();
  } else {
    ForegroundStep();
  }
}

void ZVTime::GameLoadedHandler() {
  gameLoaded_ = true;
  ForegroundStep();
}

void ZVTime::ForegroundStep() {
  BroadcastInactiveElapsedTime();
  SyncServerTime(false, nullptr, nullptr);
}

void ZVTime::BroadcastInactiveElapsedTime() {
  float elapsed = static_cast<float>((DeviceUtcNow() - lastInactiveTime).TotalSeconds());
  // A device clock set back gives a negative span, reported as 0: last inactive at 12:00 and now
  // 11:50 yields 0, not -600. lastInactiveTime is left as it is, so a second call reports the same
  // absence again.
  if (InactiveElapsedTime.HandlerCount() > 0) InactiveElapsedTime(elapsed > 0 ? elapsed : 0.0f);
}

void ZVTime::SyncServerTime(bool forceSync, std::function<void(const DateTime&)> successAction,
                            std::function<void()> failAction) {
  if (!forceSync) {
    // The absolute value lets a sync through when the device clock was moved far back too. With
    // the default of 10 minutes, a sync at 12:00 blocks unforced ones until 12:10; a blocked call
    // runs neither callback.
    double minutes = std::fabs((lastSyncedTime - DeviceUtcNow()).TotalMinutes());
    if (minutes < ZVTimeHooks::Get().minutesToSyncServerTime()) return;
  }
  const auto& requestServerTime = ZVTimeHooks::Get().requestServerTime;
  if (!requestServerTime) {
    if (failAction) failAction();
    return;
  }
  // Captured by value, so overlapping requests each measure their own round trip.
  DateTime syncStartTime = DeviceUtcNow();
  platform::Handle<ZVTime> self(this);
  requestServerTime([self, syncStartTime, successAction, failAction](bool has, DateTime time) {
    if (ZVTime* clock = self.Get()) {
      clock->OnServerTime(syncStartTime, has, time, successAction, failAction);
    }
  });
}

void ZVTime::OnServerTime(DateTime syncStartTime, bool hasServerTime, DateTime serverTime,
                          const std::function<void(const DateTime&)>& successAction,
                          const std::function<void()>& failAction) {
  DateTime now = DeviceUtcNow();
  TimeSpan rtt = now - syncStartTime;
  // A clock change during the request can make the trip negative, hence the absolute value. At the
  // default limit 9.9 seconds passes and 10 is rejected; a rejected reply leaves the old offset
  // and sync time in force.
  bool tooSlow = std::fabs(rtt.TotalSeconds()) >= ZVTimeHooks::Get().secondsToRejectTimeSync();
  if (!hasServerTime || tooSlow) {
    if (failAction) failAction();
    return;
  }
  double halfTripMs = std::round(rtt.TotalMilliseconds() / 2.0);
  serverOffset = (serverTime - now) - TimeSpan::FromMilliseconds(halfTripMs);
  lastSyncedTime = now;
  // Raised after the offset and sync time are stored, so handlers that read the clock see the new
  // values.
  ServerTimeSyncedDelegate(serverTime);
  if (successAction) successAction(serverTime);
}

void ZVTime::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  writeToThis.Set("serverOffset", serverOffset);
  writeToThis.Set("totalActiveGameTime", totalActiveGameTime);
  // Stores the moment of saving, not the field, so the next launch can measure the absence even if
  // no pause was seen before the app ended.
  writeToThis.Set("lastInactiveTime", DeviceUtcNow());
  writeToThis.Set("lastSyncedTime", lastSyncedTime);
  writeToThis.Set("gameInstallDate", gameInstallDate);
}

void ZVTime::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  // One reading serves all the defaults, so a save without these entries starts with matching
  // dates.
  DateTime now = DeviceUtcNow();
  serverOffset = readFromThis.GetValueOrDefault<TimeSpan>("serverOffset", TimeSpan());
  totalActiveGameTime = readFromThis.GetValueOrDefault<double>("totalActiveGameTime", 0.0);
  lastInactiveTime = readFromThis.GetValueOrDefault<DateTime>("lastInactiveTime", now);
  lastSyncedTime = readFromThis.GetValueOrDefault<DateTime>("lastSyncedTime", now);
  gameInstallDate = readFromThis.GetValueOrDefault<DateTime>("gameInstallDate", now);
  startDateTime = now;
}

void ZVTime::SyncToServer(const platform::Json&) {}

void ZVTime::SaveToServer(platform::Json& saveDict) {
  // The server copy carries date-times in the protocol writer's general form.
  saveDict["installDate"] = gameInstallDate.ToString();
  saveDict["gameTime"] = totalActiveGameTime;
}

void ZVTime::LoadFromServer(const platform::Json& saveDict) {
  // Wrapping the JSON gives the same typed reads as the local save; a missing key keeps the
  // current value.
  SaveDict<ISavableGlobal> dict(saveDict);
  DateTime installDate = dict.GetValueOrDefault<DateTime>("installDate", gameInstallDate);
  // The general form carries no zone; the clock's dates are all UTC.
  if (installDate.Kind() == DateTimeKind::Unspecified) {
    // Only the kind changes, not the clock reading: 08:00 stays 08:00.
    installDate = DateTime::SpecifyKind(installDate, DateTimeKind::Utc);
  }
  gameInstallDate = installDate;
  totalActiveGameTime = dict.GetValueOrDefault<double>("gameTime", totalActiveGameTime);
}
