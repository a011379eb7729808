#pragma once
// Process-wide logging with pluggable sinks. Game code logs through ZVDebug; the engine and
// tests use this directly. Sinks run on the thread that logs.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* LogLevelName(LogLevel level);

struct LogRecord {
  LogLevel level;
  std::string_view category;
  std::string_view message;
};

using LogSink = std::function<void(const LogRecord&)>;

class Log {
 public:
  static void Write(LogLevel level, std::string_view category, std::string_view message);

  // Returns an id for RemoveSink.
  static int AddSink(LogSink sink);
  static void RemoveSink(int id);

  // Records below this level are dropped before any sink sees them.
  static void SetMinimumLevel(LogLevel level);
  static LogLevel MinimumLevel();

  // The built-in stderr sink; on by default.
  static void SetStderrEnabled(bool enabled);

  // Off by default. On, stderr lines are gathered and written a batch at a time by a thread of
  // their own, a few milliseconds late: for a server that writes a line a request. Every line is
  // kept and in order; an error line writes out everything before it and itself at once, and so
  // do Flush, turning it off and the end of the process.
  static void SetStderrBatched(bool batched);
  static void Flush();
};

inline void LogDebug(std::string_view category, std::string_view message) {
  Log::Write(LogLevel::Debug, category, message);
}
inline void LogInfo(std::string_view category, std::string_view message) {
  Log::Write(LogLevel::Info, category, message);
}
inline void LogWarning(std::string_view category, std::string_view message) {
  Log::Write(LogLevel::Warning, category, message);
}
inline void LogError(std::string_view category, std::string_view message) {
  Log::Write(LogLevel::Error, category, message);
}

}  // namespace platform
