#pragma once
// What the server client reads from, and asks of, the rest of the game. Each owning subsystem
// fills its slots when it starts; until then the defaults below stand (no model present).
// Kept in one place so the client never reaches into folders that may not exist yet.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "platform/core/Event.h"
#include "platform/io/Preferences.h"
#include "platform/net/Json.h"

struct ServerClientHooks {
  // Build and session (start-up, telemetry).
  std::function<std::string()> deviceTypeName = [] { return std::string("android"); };
  std::function<std::string()> appVersion = [] { return std::string("1.0.0"); };
  std::function<std::string()> currentSessionId = [] { return std::string(); };
  std::function<std::string()> deviceUniqueIdentifier = [] { return std::string(); };
  // The battle's current stage when the battle controller exists.
  std::function<std::optional<int>()> battleCurrentStage = [] { return std::optional<int>(); };
  // The stage kept in the preferences, 0 when none.
  std::function<int()> storedCurrentStage = [] { return 0; };
  std::function<bool()> displayServerRequestStrings = [] { return false; };

  // Account model; empty when it does not exist.
  std::function<std::string()> accountAdID = [] { return std::string(); };
  std::function<std::string()> accountPlayerID = [] { return std::string(); };
  std::function<std::string()> accountAuthToken = [] { return std::string(); };
  std::function<double()> playerRaidXP = [] { return 0.0; };

  // Interface: toasts, alerts and panels. Each returns false when its owner is missing.
  std::function<bool(const std::string& message, float seconds)> showNotification =
      [](const std::string&, float) { return false; };
  std::function<void()> createMaintenanceGamePanel = [] {};
  std::function<void(const std::string& minVersion)> createUpdateGamePanel =
      [](const std::string&) {};
  std::function<void(const DateTime& endDate)> createAccountDeletionWarning = [](const DateTime&) {
  };

  // Account deleted on the server: wipe preferences, then the account's saves, then quit. The
  // defaults reach the save model, which keeps a copy of every save before the wipe.
  std::function<void()> backupSaveFiles = BackupSaveFilesBeforeWipe;
  std::function<void()> deleteAllPreferences = [] { platform::Preferences::DeleteAll(); };
  std::function<void()> deleteCurrentAccountSaveFilesAndRestart = DeleteAccountSaveFiles;
  static void BackupSaveFilesBeforeWipe();
  static void DeleteAccountSaveFiles();

  // Load chain and registration (start-up).
  std::function<bool()> isGameLoaded = [] { return false; };
  // A player id of more than 5 characters counts as registered.
  std::function<bool()> isPlayerRegistered = [] { return Get().accountPlayerID().size() > 5; };
  std::function<platform::Connection(std::function<void()>)> connectGameLoaded =
      [](std::function<void()>) { return platform::Connection(); };
  std::function<platform::Connection(std::function<void()>)> connectAccountRegistered =
      [](std::function<void()>) { return platform::Connection(); };

  // Game state that request bodies carry.
  std::function<bool()> isInChallengeMode = [] { return false; };
  std::function<int()> diamondReceivedLocal = [] { return 0; };
  std::function<int()> diamondReceivedAchievement = [] { return 0; };
  std::function<int()> diamondSpentLocal = [] { return 0; };
  std::function<int()> seasonalMaxStageReached = [] { return 0; };
  std::function<std::vector<std::string>()> chestTypeStringList = [] {
    return std::vector<std::string>{"AdChest", "AdChestPets", "AdChestDiamonds"};
  };
  std::function<std::vector<DateTime>()> equipmentDropTimestamps = [] {
    return std::vector<DateTime>();
  };
  std::function<int()> petQuestLevel = [] { return 0; };
  std::function<int()> prestigeCount = [] { return 0; };
  // Credits spent on a perk, by perk member name ("MakeItRain", ...).
  std::function<int(const std::string& perk)> perkCreditSpent = [](const std::string&) {
    return 0;
  };
  std::function<int()> gorakSoulsForCurrentStage = [] { return 0; };
  std::function<platform::Json()> questClientProgressDict = [] { return platform::Json::object(); };
  std::function<platform::Json()> bundleBotDict = [] { return platform::Json::object(); };
  std::function<DateTime()> clanRaidAttacksResetTime = [] { return DateTime(); };

  // The diagnostic registration (ServerTests): the events a progress download carries, and the
  // platform's protected credential storage for the token. Without a protected store the token
  // is not kept at all, never in plain preferences.
  std::function<platform::Json()> dataWarehouseEventsForDownloadProgress = [] {
    return platform::Json::array();
  };
  std::function<void(const std::string& key, const std::string& secret)> storeProtectedCredential =
      [](const std::string&, const std::string&) {};
  std::function<std::string(const std::string& key)> readProtectedCredential =
      [](const std::string&) { return std::string(); };

  // The process-wide hooks.
  static ServerClientHooks& Get();
};
