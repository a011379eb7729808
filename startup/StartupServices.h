#pragma once
// What start-up and the player session ask of subsystems that may not exist yet (analytics,
// notifications, battle, challenge tournaments, prestige, sign-in). Each owner fills its slots
// when it starts; the defaults do nothing, as when the model is absent.
#include <functional>
#include <string>

#include "platform/net/Json.h"

struct StartupServices {
  // Analytics sessions and first-time loading events.
  std::function<void()> startSession = [] {};
  std::function<void(const std::string& eventName)> sendFTUELoadingEvent = [](const std::string&) {
  };
  std::function<void()> setCurrentSessionEndEvent = [] {};
  std::function<void()> checkCurrentSessionEndEvent = [] {};
  std::function<void()> endSession = [] {};
  std::function<platform::Json()> downloadProgressEvents = [] { return platform::Json::array(); };
  std::function<void()> deleteLastEndSessionEvent = [] {};
  std::function<void()> clearStaticEvents = [] {};
  std::function<void(int stage)> setStagePlayerPref = [](int) {};
  std::function<void(const std::string& eventName)> logAnalyticsEvent = [](const std::string&) {};
  // Local notifications on going to and coming back from the background.
  std::function<void()> notificationsPause = [] {};
  std::function<void()> notificationsUnPause = [] {};
  // Battle: collect everything still lying on the battlefield.
  std::function<void()> collectAll = [] {};
  // Challenge tournaments.
  std::function<bool()> isInChallengeMode = [] { return false; };
  std::function<bool()> prevWasInChallengeMode = [] { return false; };
  // Prestige.
  std::function<bool()> isPrestiging = [] { return false; };
  std::function<int()> prestigeCount = [] { return 0; };
  // Sign-in at the end of the load chain.
  std::function<void()> googlePlayGamesLogin = [] {};
  // The game intro for a new game.
  std::function<void()> createGameIntro = [] {};
  // A toast; false when the toast owner is missing.
  std::function<bool(const std::string& text, float seconds)> showNotification =
      [](const std::string&, float) { return false; };

  static StartupServices& Get() {
    static StartupServices services;
    return services;
  }
};
