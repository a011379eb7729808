/*
 * Turns failures into crash reports sent through replaceable hooks. Exceptions from the log
 * callback and the terminate handler meet in HandleException, which logs them, claims the run's
 * report and passes them to Report on the main thread. ReportDevException runs on the calling
 * thread and drops only repeats of the same text. Both paths share one list of digests behind a
 * mutex, and an entry from either makes later HandleException failures count as not first.
 */
#include "foundation/ExceptionHandlerScript.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/net/Crypto.h"
#include "platform/services/Services.h"

namespace {

// The digests of what this run reported. A failure claims the first place at once, from
// whichever thread fails first, so two failures at once report once.
struct Reported {
  // Held only around uses of the list, not while a hook runs: it is not recursive, so a hook that
  // called HasReported under it would deadlock.
  std::mutex mutex;
  std::vector<std::string> hashes;
};
Reported& Sent() {
  static Reported sent;
  return sent;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

namespace {

ExceptionHandlerScript::Hooks& SharedHooks() { return ExceptionHandlerScript::Hooks::Get(); }

std::string Demangle(const char* name) {
  // __cxa_demangle returns malloc'd memory, hence std::free. A name it can't demangle is returned
  // as it came.
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                             std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(name);
}

std::string NowText() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  // The formatted time takes 19 characters and a terminator, so it fits.
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &utc);
  return text;
}

}  // namespace

ExceptionHandlerScript::Hooks& ExceptionHandlerScript::hooks() {
  return SharedHooks();
}

bool ExceptionHandlerScript::HasReported() {
  std::lock_guard lock(Sent().mutex);
  return !Sent().hashes.empty();
}

void ExceptionHandlerScript::ResetForTesting() {
  {
    std::lock_guard lock(Sent().mutex);
    Sent().hashes.clear();
  }
  SharedHooks() = Hooks{};
}

// Builds the report as HTML text, with each newline of the trace as a line break; the message goes
// in unchanged. State the hooks can't give is left out, whereas SetCrashReporterKeys writes "null"
// for it.
std::string ExceptionHandlerScript::CrashReportBody(std::string_view message,
                                                    std::string_view stackTrace) {
  std::string body = "[ANDROID]<br/>";
  body += message;
  body += ": <br/>";
  for (char c : stackTrace) {
    if (c == '\n') {
      body += "<br/>";
    } else {
      body += c;
    }
  }
  body += "<br/><br/>[ADDITIONAL INFO]";
  Hooks& h = SharedHooks();
  if (std::optional<LoadFlags> flags = h.loadFlags()) {
    body += std::string("<br/>Game Loaded: ") + TrueFalse(flags->gameLoaded);
    body += std::string("<br/>Bonus Model Loaded: ") + TrueFalse(flags->bonusModelLoaded);
    body += std::string("<br/>Stage Logic Loaded: ") + TrueFalse(flags->stageLogicLoaded);
    body += std::string("<br/>New Game: ") + TrueFalse(flags->newGame);
  }
  if (std::optional<bool> prestiging = h.prestigeStatus()) {
    body += std::string("<br/>Prestige Status: ") + TrueFalse(*prestiging);
  }
  return body;
}

namespace {

void SetCrashReporterKeys(ExceptionHandlerScript::Hooks& h) {
  if (auto flags = h.loadFlags()) {
    h.setCrashReporterKey("Game Loaded", TrueFalse(flags->gameLoaded));
    h.setCrashReporterKey("Bonus Model Loaded", TrueFalse(flags->bonusModelLoaded));
    h.setCrashReporterKey("Stage Logic Loaded", TrueFalse(flags->stageLogicLoaded));
    h.setCrashReporterKey("New Game", TrueFalse(flags->newGame));
  } else {
    h.setCrashReporterKey("Game Controller", "null");
  }
  if (auto prestiging = h.prestigeStatus()) {
    h.setCrashReporterKey("Prestige Status", TrueFalse(*prestiging));
  } else {
    h.setCrashReporterKey("Prestige Model", "null");
  }
}

void Report(const std::string& message, const std::string& stackTrace, bool first) {
  ExceptionHandlerScript::Hooks& h = SharedHooks();
  const bool crash = h.nullRefNeedsToCrashGame();
  // Comes before the `first` check, so repeated failures still reach it; sending, recording,
  // uploading and closing are for the first one alone.
  if (crash) h.handleCriticalExceptionFound();
  if (!first) return;
  const std::string body = ExceptionHandlerScript::CrashReportBody(message, stackTrace);
  h.sendCrashReport(body);
  SetCrashReporterKeys(h);
  h.recordCrash(message, stackTrace);
  {
    // The place claimed when the failure came in gets the digest of what was sent.
    std::lock_guard lock(Sent().mutex);
    // A claim is made only on an empty list and later digests are appended, so the claimed entry
    // is at the front. The list can be empty here if it was reset in between.
    if (!Sent().hashes.empty()) Sent().hashes.front() = platform::Crypto::Md5Hex(body);
  }
  if (!crash || h.isTestMode()) return;
  // The upload is requested before closeApp, while the app is still running.
  if (h.sendSaveFileOnCrash()) h.uploadSaves("Crash - " + NowText());
  h.closeApp();
}

// Whether this failure is the run's first report; it claims the place at once.
bool ClaimFirst(std::string_view message, std::string_view stackTrace) {
  // Check and insert share one lock; with two locks, two threads could both find the list empty
  // and both report.
  std::lock_guard lock(Sent().mutex);
  if (!Sent().hashes.empty()) return false;
  // The body isn't built yet, so this digest of the raw texts holds the place until Report
  // replaces it.
  Sent().hashes.push_back(platform::Crypto::Md5Hex(std::string(message) + std::string(stackTrace)));
  return true;
}

}  // namespace

void ExceptionHandlerScript::HandleLogMessageReceived(std::string_view message,
                                                      std::string_view stackTrace, LogType type) {
  if (type != LogType::Exception) return;
  HandleException("(ExceptionHandlerScript.HandleLogMessageReceived) " + std::string(message),
                  stackTrace);
}

void ExceptionHandlerScript::ReportDevException(std::string_view title,
                                                std::string_view additionalInfo,
                                                bool needToCrashGame) {
  const std::string text = "DevException:" + std::string(title) + "\n" + std::string(additionalInfo);
  const std::string hash = platform::Crypto::Md5Hex(text);
  {
    std::lock_guard lock(Sent().mutex);
    for (const std::string& sent : Sent().hashes) {
      if (sent == hash) return;
    }
    // Recorded before sending and under the same lock as the search, so the same text from two
    // threads is sent once.
    Sent().hashes.push_back(hash);
  }
  Hooks& h = SharedHooks();
  h.sendCrashReport(text);
  // The report has gone out by now; ending the game needs both the caller's wish and the hook's
  // consent.
  if (!needToCrashGame || !h.nullRefNeedsToCrashGame()) return;
  if (h.isTestMode()) {
    h.showErrorAlert(text);
    platform::LogError("Exception", "errorReport:" + text);
  } else {
    h.crashSoon();
  }
  h.handleCriticalExceptionFound();
}

namespace {

std::terminate_handler previousTerminate = nullptr;

[[noreturn]] void OnTerminate() {
  // Null when terminate was called with no exception being handled, such as on destroying a
  // joinable thread; then there is nothing to report.
  if (std::exception_ptr failure = std::current_exception()) {
    ExceptionHandlerScript::HandleException(
        "(ExceptionHandlerScript.HandleException) " + ExceptionHandlerScript::Describe(failure),
        ExceptionHandlerScript::CurrentStackTrace());
  }
  if (previousTerminate != nullptr && previousTerminate != OnTerminate) previousTerminate();
  // A terminate handler must not return, so this ends the process if there is no previous handler
  // or it comes back.
  std::abort();
}

}  // namespace

void ExceptionHandlerScript::InstallUnhandledExceptionHook() {
  std::terminate_handler previous = std::set_terminate(OnTerminate);
  // On a second install set_terminate returns OnTerminate itself; storing that would lose the real
  // previous handler.
  if (previous != OnTerminate) previousTerminate = previous;
}

void ExceptionHandlerScript::HandleException(std::string_view message,
                                             std::string_view stackTrace) {
  platform::LogError("Exception", std::string(message) + "\n" + std::string(stackTrace));
  // Claimed on the failing thread, before any wait in the queue, so the order of failing decides
  // which is first, not the order in which the queue runs.
  const bool first = ClaimFirst(message, stackTrace);
  // Everything the report reaches lives on the main thread: a failure elsewhere waits there.
  if (!platform::IsMainThread()) {
    // The views may not outlive this call, so the queued task owns copies of both texts.
    platform::Services::Queue().Post(
        [m = std::string(message), t = std::string(stackTrace), first] { Report(m, t, first); });
    return;
  }
  Report(std::string(message), std::string(stackTrace), first);
}

std::string ExceptionHandlerScript::Describe(const std::exception_ptr& failure) {
  try {
    // An exception_ptr can't be inspected directly; rethrowing it lets the handlers below read its
    // type and text. A null one skips this and gives an empty string.
    if (failure) std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return Demangle(typeid(e).name()) + ": " + e.what();
  } catch (...) {
    return "unknown failure";
  }
  return "";
}

// Like Describe but without the type name, for callers that want just the text.
std::string ExceptionHandlerScript::Message(const std::exception_ptr& failure) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown failure";
  }
  return "";
}

std::string ExceptionHandlerScript::CurrentStackTrace() {
  void* frames[32];
  int count = backtrace(frames, 32);
  // The names come as one malloc'd block, so freeing the array frees the strings too.
  std::unique_ptr<char*, void (*)(void*)> names(backtrace_symbols(frames, count), std::free);
  std::string trace;
  // Frame 0 is this function, so it is skipped. If the names could not be allocated, the trace
  // stays empty.
  for (int i = 1; names && i < count; ++i) trace += std::string(names.get()[i]) + "\n";
  return trace;
}
