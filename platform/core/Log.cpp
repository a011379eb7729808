#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct SinkEntry {
  int id;
  LogSink sink;
};

struct LogState {
  std::mutex mutex;
  std::vector<SinkEntry> sinks;
  int nextId = 1;
  LogLevel minimum = LogLevel::Info;
  bool stderrEnabled = true;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view category, std::string_view message) {
  LogState& s = State();
  std::vector<SinkEntry> sinks;
  bool toStderr;
  {
    std::lock_guard lock(s.mutex);
    if (level < s.minimum) return;
    sinks = s.sinks;  // a sink may add or remove sinks while it runs
    toStderr = s.stderrEnabled;
  }
  if (toStderr) {
    std::fprintf(stderr, "[%s] %.*s: %.*s\n", LogLevelName(level),
                 static_cast<int>(category.size()), category.data(),
                 static_cast<int>(message.size()), message.data());
  }
  LogRecord record{level, category, message};
  for (auto& entry : sinks) entry.sink(record);
}

int Log::AddSink(LogSink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.sinks.push_back({id, std::move(sink)});
  return id;
}

void Log::RemoveSink(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetMinimumLevel(LogLevel level) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.minimum = level;
}

LogLevel Log::MinimumLevel() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return s.minimum;
}

void Log::SetStderrEnabled(bool enabled) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.stderrEnabled = enabled;
}

}  // namespace platform
