#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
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
