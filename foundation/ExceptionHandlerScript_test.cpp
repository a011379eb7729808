#include "foundation/ExceptionHandlerScript.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "platform/core/MainThread.h"
#include "platform/services/Services.h"

#include "testing/LogCapture.h"

namespace {

struct Recorder {
  int critical = 0, reports = 0, closes = 0;
  std::vector<std::string> uploads;
  std::string message;

  void Install(bool crash, bool testMode, bool sendSave) {
    auto& h = ExceptionHandlerScript::hooks();
    h.nullRefNeedsToCrashGame = [crash] { return crash; };
    h.isTestMode = [testMode] { return testMode; };
    h.sendSaveFileOnCrash = [sendSave] { return sendSave; };
    h.handleCriticalExceptionFound = [this] { ++critical; };
    h.sendCrashReport = [this](const std::string& m, const std::string&) {
      ++reports;
      message = m;
    };
    h.uploadSaves = [this](const std::string& d) { uploads.push_back(d); };
    h.closeApp = [this] { ++closes; };
  }
};

class ExceptionHandlerScriptTest : public testing::Test {
 protected:
  void SetUp() override { ExceptionHandlerScript::ResetForTesting(); }
  void TearDown() override { ExceptionHandlerScript::ResetForTesting(); }
  testing_support::LogCapture log_;
  Recorder rec_;
};

TEST_F(ExceptionHandlerScriptTest, OnlyTheFirstFailureIsReportedAndClosesTheApp) {
  rec_.Install(true, false, true);
  ExceptionHandlerScript::HandleException("(SaveModel.WriteSaveFile) disk full", "trace");
  ExceptionHandlerScript::HandleException("second", "trace");
  EXPECT_EQ(rec_.critical, 2);
  EXPECT_EQ(rec_.reports, 1);
  EXPECT_EQ(rec_.message, "(SaveModel.WriteSaveFile) disk full");
  ASSERT_EQ(rec_.uploads.size(), 1u);
  EXPECT_EQ(rec_.uploads[0].rfind("Crash - ", 0), 0u);
  EXPECT_EQ(rec_.closes, 1);
  EXPECT_TRUE(log_.Contains("second"));
}

// Failures on two other threads at once: the first sets the flag, both wait for the main thread,
// and only one report goes out, from the main thread.
TEST_F(ExceptionHandlerScriptTest, FailuresOnOtherThreadsAreReportedOnceFromTheMainThread) {
  platform::Services::Reset();
  ASSERT_TRUE(platform::IsMainThread());
  rec_.Install(true, false, false);
  bool reportedOnMain = false;
  ExceptionHandlerScript::hooks().sendCrashReport = [&](const std::string&, const std::string&) {
    ++rec_.reports;
    reportedOnMain = platform::IsMainThread();
  };
  std::thread a([] { ExceptionHandlerScript::HandleException("(Worker.Run) a", "trace"); });
  std::thread b([] { ExceptionHandlerScript::HandleException("(Worker.Run) b", "trace"); });
  a.join();
  b.join();
  EXPECT_TRUE(ExceptionHandlerScript::HasReported());
  EXPECT_EQ(rec_.reports, 0) << "nothing runs off the main thread";
  platform::Services::Queue().Update(0);
  EXPECT_EQ(rec_.reports, 1);
  EXPECT_TRUE(reportedOnMain);
  EXPECT_EQ(rec_.critical, 2);
  platform::Services::Reset();
}

TEST_F(ExceptionHandlerScriptTest, SwitchesDecideWhatFollowsTheReport) {
  struct Case {
    bool crash, testMode, sendSave;
    int critical, uploads, closes;
  };
  const Case cases[] = {
      {false, false, true, 0, 0, 0},
      {true, true, true, 1, 0, 0},
      {true, false, false, 1, 0, 1},
  };
  for (const Case& c : cases) {
    ExceptionHandlerScript::ResetForTesting();
    Recorder rec;
    rec.Install(c.crash, c.testMode, c.sendSave);
    ExceptionHandlerScript::HandleException("boom", "");
    EXPECT_EQ(rec.reports, 1);
    EXPECT_EQ(rec.critical, c.critical);
    EXPECT_EQ(static_cast<int>(rec.uploads.size()), c.uploads);
    EXPECT_EQ(rec.closes, c.closes);
  }
}

TEST_F(ExceptionHandlerScriptTest, DescribesCaughtFailures) {
  std::exception_ptr failure;
  try {
    throw std::out_of_range("index 9");
  } catch (...) {
    failure = std::current_exception();
  }
  EXPECT_EQ(ExceptionHandlerScript::Describe(failure), "std::out_of_range: index 9");
  EXPECT_EQ(ExceptionHandlerScript::Message(failure), "index 9");
  try {
    throw 42;
  } catch (...) {
    failure = std::current_exception();
  }
  EXPECT_EQ(ExceptionHandlerScript::Message(failure), "unknown failure");
  EXPECT_FALSE(ExceptionHandlerScript::CurrentStackTrace().empty());
}

}  // namespace
