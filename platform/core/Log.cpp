#include "platform/core/Log.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct SinkEntry {
  int id;
  LogSink sink;
};

// Lines waiting longer than this are written; more than kBatchLimit bytes waiting are written
// by the thread that logs, so a stalled stderr cannot hold the memory of a server's day.
constexpr auto kBatchDelay = std::chrono::milliseconds(10);
constexpr size_t kBatchLimit = 1 << 20;

struct LogState {
  std::mutex mutex;
  std::vector<SinkEntry> sinks;
  int nextId = 1;
  LogLevel minimum = LogLevel::Info;
  bool stderrEnabled = true;

  // Batched stderr: lines wait in `pending` (under `mutex`); whoever writes them out holds
  // `output` from taking the batch until it is written, so batches reach stderr in order.
  bool batched = false;
  bool stopping = false;
  bool exitHookSet = false;
  std::string pending;
  std::mutex output;
  std::condition_variable wake;
  std::thread writer;
};

LogState& State() {
  static LogState state;
  return state;
}

void AppendLine(std::string& to, LogLevel level, std::string_view category,
                std::string_view message) {
  to += '[';
  to += LogLevelName(level);
  to += "] ";
  to += category;
  to += ": ";
  to += message;
  to += '\n';
}

void WriteOut(const std::string& text) {
  if (text.empty()) return;
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

// Takes what waits and writes it; the caller holds neither lock.
void WritePending(LogState& s) {
  std::lock_guard out(s.output);
  std::string batch;
  {
    std::lock_guard lock(s.mutex);
    batch.swap(s.pending);
  }
  WriteOut(batch);
}

void WriterLoop() {
  LogState& s = State();
  for (;;) {
    {
      std::unique_lock lock(s.mutex);
      s.wake.wait(lock, [&s] { return s.stopping || !s.pending.empty(); });
      if (s.stopping) return;
    }
    // Lines that come meanwhile join the batch.
    std::this_thread::sleep_for(kBatchDelay);
    WritePending(s);
  }
}

void StopBatching() {
  LogState& s = State();
  std::thread writer;
  {
    std::lock_guard lock(s.mutex);
    if (!s.batched) return;
    s.batched = false;
    s.stopping = true;
    writer = std::move(s.writer);
  }
  s.wake.notify_all();
  if (writer.joinable()) writer.join();
  WritePending(s);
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
    std::unique_lock lock(s.mutex);
    if (level < s.minimum) return;
    sinks = s.sinks;  // a sink may add or remove sinks while it runs
    toStderr = s.stderrEnabled;
    if (toStderr && s.batched) {
      toStderr = false;
      const bool first = s.pending.empty();
      AppendLine(s.pending, level, category, message);
      const bool now = level >= LogLevel::Error || s.pending.size() > kBatchLimit;
      lock.unlock();
      if (now) {
        WritePending(s);
      } else if (first) {
        s.wake.notify_one();
      }
    }
  }
  if (toStderr) {
    std::string line;
    AppendLine(line, level, category, message);
    std::fwrite(line.data(), 1, line.size(), stderr);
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

void Log::SetStderrBatched(bool batched) {
  if (!batched) {
    StopBatching();
    return;
  }
  LogState& s = State();
  bool setHook = false;
  {
    std::lock_guard lock(s.mutex);
    if (s.batched) return;
    s.batched = true;
    s.stopping = false;
    s.writer = std::thread(WriterLoop);
    setHook = !s.exitHookSet;
    s.exitHookSet = true;
  }
  // Registered after the state exists, so it runs before the state is destroyed.
  if (setHook) std::atexit(StopBatching);
}

void Log::Flush() {
  WritePending(State());
  std::fflush(stderr);
}

}  // namespace platform
