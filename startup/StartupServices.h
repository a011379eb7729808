#pragma once
// What start-up and the player session ask of subsystems that may not exist yet (analytics,
// notifications, battle, challenge tournaments, sign-in). Each owner fills its slots when it
// starts; the defaults do nothing, as when the model is absent. The prestige record is asked
// through GameFacts.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"
#include "platform/net/Json.h"

struct StartupServices : HookSlots<StartupServices> {
  // Analytics sessions, first-time loading events and the data-warehouse queue.
  SKYREND_SLOT(telemetry, startSession, std::function<void()>) = [] {};
  SKYREND_SLOT(telemetry, sendFTUELoadingEvent,
               std::function<void(const std::string& eventName)>) = [](const std::string&) {};
  SKYREND_SLOT(telemetry, setCurrentSessionEndEvent, std::function<void()>) = [] {};
  SKYREND_SLOT(telemetry, checkCurrentSessionEndEvent, std::function<void()>) = [] {};
  SKYREND_SLOT(telemetry, endSession, std::function<void()>) = [] {};
  SKYREND_SLOT(telemetry, downloadProgressEvents, std::function<platform::Json()>) = [] {
    return platform::Json::array();
  };
  SKYREND_SLOT(telemetry, deleteLastEndSessionEvent, std::function<void()>) = [] {};
  SKYREND_SLOT(telemetry, clearStaticEvents, std::function<void()>) = [] {};
  // The player-info record of every applied player sync.
  SKYREND_SLOT(telemetry, sendPlayerInfoEvent, std::function<void()>) = [] {};
  // The session's stored stage (the main game's, or the challenge's in challenge mode).
  SKYREND_SLOT(telemetry, setStagePlayerPref, std::function<void(int stage)>) = [](int) {};
  SKYREND_SLOT(telemetry, logAnalyticsEvent, std::function<void(const std::string& eventName)>) =
      [](const std::string&) {};
  // Local notifications on going to and coming back from the background.
  SKYREND_SLOT(telemetry, notificationsPause, std::function<void()>) = [] {};
  SKYREND_SLOT(telemetry, notificationsUnPause, std::function<void()>) = [] {};
  // Battle: collect everything still lying on the battlefield (start-up connects it, as the
  // battle cannot see this struct).
  SKYREND_SLOT(startup, collectAll, std::function<void()>) = [] {};
  // Challenge tournaments (start-up reads the tournament's process-wide flags; whether one runs
  // now is GameFacts::isInChallengeMode).
  SKYREND_SLOT(startup, prevWasInChallengeMode, std::function<bool()>) = [] { return false; };
  // Sign-in at the end of the load chain.
  SKYREND_SLOT(startup, googlePlayGamesLogin, std::function<void()>) = [] {};
  // The account's support code, which the damaged-save message shows (the account model sits
  // above the game model).
  SKYREND_SLOT(startup, supportCode, std::function<std::string()>) = [] { return std::string(); };
  // The game intro for a new game.
  SKYREND_SLOT(tutorials, createGameIntro, std::function<void()>) = [] {};
};
