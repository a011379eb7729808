#pragma once
// Where every caught failure of a save, load or version check ends up. Each call is logged;
// only the first failure of a run is reported onwards (crash report, save upload, closing the
// app). What reporting reaches (server variables, save model, server client, app) lives above
// this folder: the start-up code installs it as the hooks, and tests replace them.
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/HookSlots.h"

class ExceptionHandlerScript {
 public:
  // The game controller's load flags, written into a report.
  struct LoadFlags {
    bool gameLoaded = false, bonusModelLoaded = false, stageLogicLoaded = false, newGame = false;
  };
  // The kinds of the engine's log messages; only exceptions are reported.
  enum class LogType { Log, Warning, Error, Assert, Exception };

  // A default-constructed Hooks does nothing but log; hooks() starts with it.
  // The start-up code fills all of them at once, for the running game.
  struct Hooks : HookSlots<Hooks> {
    // Server switches; the built-in defaults match the variables' defaults.
    SKYREND_SLOT(startup, nullRefNeedsToCrashGame, std::function<bool()>) = [] { return true; };
    SKYREND_SLOT(startup, sendSaveFileOnCrash, std::function<bool()>) = [] { return true; };
    SKYREND_SLOT(startup, isTestMode, std::function<bool()>) = [] { return false; };
    // GameController.HandleCriticalExceptionFound: stops saving for the rest of the run.
    SKYREND_SLOT(startup, handleCriticalExceptionFound, std::function<void()>) = [] {};
    // What the report tells of the game's state: none while there is no game controller or
    // prestige model.
    SKYREND_SLOT(startup, loadFlags, std::function<std::optional<LoadFlags>()>) = [] {
      return std::optional<LoadFlags>{};
    };
    SKYREND_SLOT(startup, prestigeStatus, std::function<std::optional<bool>()>) = [] {
      return std::optional<bool>{};
    };
    // "/report/crash" with this traceback.
    SKYREND_SLOT(startup, sendCrashReport, std::function<void(const std::string& traceback)>) =
        [](const std::string&) {};
    // The crash reporter: a key of the next logged failure, then the failure itself.
    SKYREND_SLOT(startup, setCrashReporterKey,
                 std::function<void(const std::string& key, const std::string& value)>) =
        [](const std::string&, const std::string&) {};
    SKYREND_SLOT(startup, recordCrash,
                 std::function<void(const std::string& message, const std::string& stackTrace)>) =
        [](const std::string&, const std::string&) {};
    // A test build's alert for a developer report, titled "Error".
    SKYREND_SLOT(startup, showErrorAlert, std::function<void(const std::string& text)>) =
        [](const std::string&) {};
    // Blocks the screen, dims it and closes the app a little later.
    SKYREND_SLOT(startup, crashSoon, std::function<void()>) = [] {};
    // Uploads all save texts with this description.
    SKYREND_SLOT(startup, uploadSaves, std::function<void(const std::string& description)>) =
        [](const std::string&) {};
    SKYREND_SLOT(startup, closeApp, std::function<void()>) = [] {};
  };

  static void HandleException(std::string_view message, std::string_view stackTrace);
  // The engine's log: an exception message is reported, any other kind is not.
  static void HandleLogMessageReceived(std::string_view message, std::string_view stackTrace,
                                       LogType type);
  // A fault the game found itself; each distinct report goes out once a run.
  static void ReportDevException(std::string_view title, std::string_view additionalInfo,
                                 bool needToCrashGame);
  // Reports a failure that escapes everything before the process ends.
  static void InstallUnhandledExceptionHook();

  // The traceback of a report: the failure, then the game's state the hooks tell.
  static std::string CrashReportBody(std::string_view message, std::string_view stackTrace);

  static Hooks& hooks();
  static bool HasReported();
  // Forgets the first failure and installs hooks that do nothing, so tests report nowhere.
  static void ResetForTesting();

  // "<type>: <message>" of a caught failure; the rethrow keeps the dynamic type.
  static std::string Describe(const std::exception_ptr& failure);
  static std::string Message(const std::exception_ptr& failure);
  // The call stack of the caller, one frame per line.
  static std::string CurrentStackTrace();
};
