#pragma once
// Where every caught failure of a save, load or version check ends up. Each call is logged;
// only the first failure of a run is reported onwards (crash report, save upload, closing the
// app). What reporting reaches (server variables, save model, server client, app) lives above
// this folder: the start-up code installs it as the hooks, and tests replace them.
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/HookSlots.h"

class ExceptionHandlerScript {
 public:
  // A default-constructed Hooks does nothing but log; hooks() starts with it.
  // The start-up code fills all of them at once, for the running game.
  struct Hooks : HookSlots<Hooks> {
    // Server switches; the built-in defaults match the variables' defaults.
    SKYREND_SLOT(startup, nullRefNeedsToCrashGame, std::function<bool()>) = [] { return true; };
    SKYREND_SLOT(startup, sendSaveFileOnCrash, std::function<bool()>) = [] { return true; };
    SKYREND_SLOT(startup, isTestMode, std::function<bool()>) = [] { return false; };
    // GameController.HandleCriticalExceptionFound: stops saving for the rest of the run.
    SKYREND_SLOT(startup, handleCriticalExceptionFound, std::function<void()>) = [] {};
    SKYREND_SLOT(startup, sendCrashReport,
                 std::function<void(const std::string& message, const std::string& stackTrace)>) =
        [](const std::string&, const std::string&) {};
    // Uploads all save texts with this description.
    SKYREND_SLOT(startup, uploadSaves, std::function<void(const std::string& description)>) =
        [](const std::string&) {};
    SKYREND_SLOT(startup, closeApp, std::function<void()>) = [] {};
  };

  static void HandleException(std::string_view message, std::string_view stackTrace);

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
