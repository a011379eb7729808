#include "foundation/ExceptionHandlerScript.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/services/Services.h"

namespace {

// Set by whichever thread fails first, so two failures at once report once.
std::atomic<bool> reported{false};

}  // namespace

namespace {

ExceptionHandlerScript::Hooks& SharedHooks() { return ExceptionHandlerScript::Hooks::Get(); }

std::string Demangle(const char* name) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                             std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(name);
}

std::string NowText() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &utc);
  return text;
}

}  // namespace

ExceptionHandlerScript::Hooks& ExceptionHandlerScript::hooks() {
  return SharedHooks();
}

bool ExceptionHandlerScript::HasReported() {
  return reported;
}

void ExceptionHandlerScript::ResetForTesting() {
  reported.store(false);
  SharedHooks() = Hooks{};
}

namespace {

void Report(const std::string& message, const std::string& stackTrace, bool first) {
  ExceptionHandlerScript::Hooks& h = SharedHooks();
  const bool crash = h.nullRefNeedsToCrashGame();
  if (crash) h.handleCriticalExceptionFound();
  if (!first) return;
  h.sendCrashReport(message, stackTrace);
  if (!crash || h.isTestMode()) return;
  if (h.sendSaveFileOnCrash()) h.uploadSaves("Crash - " + NowText());
  h.closeApp();
}

}  // namespace

void ExceptionHandlerScript::HandleException(std::string_view message,
                                             std::string_view stackTrace) {
  platform::LogError("Exception", std::string(message) + "\n" + std::string(stackTrace));
  const bool first = !reported.exchange(true);
  // Everything the report reaches lives on the main thread: a failure elsewhere waits there.
  if (!platform::IsMainThread()) {
    platform::Services::Queue().Post(
        [m = std::string(message), t = std::string(stackTrace), first] { Report(m, t, first); });
    return;
  }
  Report(std::string(message), std::string(stackTrace), first);
}

std::string ExceptionHandlerScript::Describe(const std::exception_ptr& failure) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return Demangle(typeid(e).name()) + ": " + e.what();
  } catch (...) {
    return "unknown failure";
  }
  return "";
}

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
  std::unique_ptr<char*, void (*)(void*)> names(backtrace_symbols(frames, count), std::free);
  std::string trace;
  for (int i = 1; names && i < count; ++i) trace += std::string(names.get()[i]) + "\n";
  return trace;
}
