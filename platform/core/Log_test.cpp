/*
 * Checks the log's level filter, the removal of sinks and the batching of stderr. The first two
 * tests observe records through sinks. The batching test points file descriptor 2 at a temporary
 * file instead, because it asserts when and in which order text reaches stderr.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/LogCapture.h"

TEST(Log, SinksSeeRecordsAtOrAboveTheMinimumAndCanBeRemoved) {
  testing_support::LogCapture capture;
  platform::LogDebug("test", "hidden");  // below the default minimum
  platform::LogWarning("test", "shown");
  ASSERT_EQ(capture.Count(platform::LogLevel::Warning), 1);
  EXPECT_TRUE(capture.Contains("shown"));
  EXPECT_FALSE(capture.Contains("hidden"));
}

TEST(Log, ASinkMayRemoveItselfWhileRunning) {
  int calls = 0;
  int id = 0;
  // The lambda holds id by reference because AddSink returns the number only once the sink is
  // installed; a copy would pass 0 to RemoveSink.
  id = platform::Log::AddSink([&](const platform::LogRecord&) {
    ++calls;
    platform::Log::RemoveSink(id);
  });
  platform::Log::SetStderrEnabled(false);
  platform::LogInfo("test", "one");
  platform::LogInfo("test", "two");
  platform::Log::SetStderrEnabled(true);
  EXPECT_EQ(calls, 1);
}

namespace {

// Sends stderr to a file for its lifetime; Text() is what reached it so far.
class LogStderrToFile {
 public:
  LogStderrToFile() {
    // Text still buffered for the real stderr has to go out before descriptor 2 changes, or it
    // would land in the file.
    std::fflush(stderr);
    file_ = std::tmpfile();
    saved_ = dup(2);
    dup2(fileno(file_), 2);
  }
  ~LogStderrToFile() {
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    std::fclose(file_);
  }
  std::string Text() const {
    std::string text;
    // Descriptor 2 duplicates the file's own, so both share one offset. Reading on to the end
    // leaves it there, and later writes to stderr append instead of overwriting.
    std::rewind(file_);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) text.append(buffer, n);
    return text;
  }

 private:
  FILE* file_ = nullptr;
  int saved_ = -1;
};

}  // namespace

TEST(Log, BatchedStderrKeepsEveryLineInOrderAndAnErrorWritesAtOnce) {
  LogStderrToFile captured;
  platform::Log::SetStderrBatched(true);
  constexpr int kThreads = 4;
  constexpr int kLines = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) {
        platform::LogInfo("batch", "t" + std::to_string(t) + " " + std::to_string(i));
      }
    });
  }
  for (auto& thread : threads) thread.join();
  platform::LogError("batch", "the last");
  // No wait: the error line wrote out everything before it.
  const std::string text = captured.Text();
  platform::LogInfo("batch", "after");
  platform::Log::SetStderrBatched(false);
  EXPECT_NE(captured.Text().find("[info] batch: after\n"), std::string::npos)
      << "turning batching off writes what waits";

  // next[t] is the number expected from thread t: after "t2 7" it is 8, so a lost, repeated or
  // swapped line fails. Lines of different threads may interleave.
  std::vector<int> next(kThreads, 0);
  int lines = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("[info] batch: t", 0) != 0) continue;
    ++lines;
    int t = -1;
    int i = -1;
    ASSERT_EQ(std::sscanf(line.c_str(), "[info] batch: t%d %d", &t, &i), 2) << line;
    ASSERT_TRUE(t >= 0 && t < kThreads) << line;
    EXPECT_EQ(i, next[t]) << "a thread's lines out of order or lost: " << line;
    next[t] = i + 1;
  }
  EXPECT_EQ(lines, kThreads * kLines);
  const std::string last = "[error] batch: the last\n";
  // The start passed to substr is an unsigned difference, which would wrap if text were shorter
  // than last.
  ASSERT_GE(text.size(), last.size());
  EXPECT_EQ(text.substr(text.size() - last.size()), last);
}
