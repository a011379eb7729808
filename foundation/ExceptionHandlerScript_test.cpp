/*
 * Checks what a failure sets off by filling the handler's hooks with a recorder, sending failures
 * in through each entry point and reading back the counts and texts. The hooks and the
 * first-failure flag are static, so they outlive a test: the fixture resets them around each one,
 * and tests with several cases reset between cases. A hook has to go in after the reset, which
 * would otherwise wipe it. Failures from other threads reach the hooks only once the main thread
 * updates the service queue.
 */
#include "foundation/ExceptionHandlerScript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>
#include <thread>

#include "platform/core/MainThread.h"
#include "platform/services/Services.h"

#include "testing/LogCapture.h"

namespace {

// Install hands out lambdas that hold this object's address, so a recorder must not move, and the
// hooks must not run after it ends until a reset or another Install has replaced them. Counts add
// up, while message and recorded keep only the latest text.
struct Recorder {
  int critical = 0, reports = 0, closes = 0, alerts = 0, crashSoon = 0;
  std::vector<std::string> uploads;
  std::string message, recorded;
  std::vector<std::pair<std::string, std::string>> keys;

  // The switches are captured by value because the parameters end with this call. loadFlags and
  // prestigeStatus are not set here, so after a reset they answer none unless a test sets them.
  void Install(bool crash, bool testMode, bool sendSave) {
    auto& h = ExceptionHandlerScript::hooks();
    h.nullRefNeedsToCrashGame = [crash] { return crash; };
    h.isTestMode = [testMode] { return testMode; };
    h.sendSaveFileOnCrash = [sendSave] { return sendSave; };
    h.handleCriticalExceptionFound = [this] { ++critical; };
    h.sendCrashReport = [this](const std::string& m) {
      ++reports;
      message = m;
    };
    h.setCrashReporterKey = [this](const std::string& k, const std::string& v) {
      keys.emplace_back(k, v);
    };
    h.recordCrash = [this](const std::string& m, const std::string&) { recorded = m; };
    h.uploadSaves = [this](const std::string& d) { uploads.push_back(d); };
    h.closeApp = [this] { ++closes; };
    h.showErrorAlert = [this](const std::string&) { ++alerts; };
    h.crashSoon = [this] { ++crashSoon; };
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
  // Saving is stopped for both failures, though only the first goes on to the report, the upload
  // and the closing.
  EXPECT_EQ(rec_.critical, 2);
  EXPECT_EQ(rec_.reports, 1);
  EXPECT_EQ(rec_.recorded, "(SaveModel.WriteSaveFile) disk full");
  // Searching backwards from position 0 can match only at the start, so this is a prefix check;
  // the additional info after the trace is left open.
  EXPECT_EQ(rec_.message.rfind("[ANDROID]<br/>(SaveModel.WriteSaveFile) disk full: <br/>trace", 0), 0u);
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
  ExceptionHandlerScript::hooks().sendCrashReport = [&](const std::string&) {
    ++rec_.reports;
    reportedOnMain = platform::IsMainThread();
  };
  std::thread a([] { ExceptionHandlerScript::HandleException("(Worker.Run) a", "trace"); });
  std::thread b([] { ExceptionHandlerScript::HandleException("(Worker.Run) b", "trace"); });
  a.join();
  b.join();
  // Already true before the queue is updated: the flag is set on the failing thread, while the
  // hooks wait.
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
  // With the crash switch off, nothing follows the report, even with uploads on. Test mode still
  // stops saving but keeps the app open and uploads nothing. The last case closes the app without
  // an upload, as sendSave is off.
  const Case cases[] = {
      {false, false, true, 0, 0, 0},
      {true, true, true, 1, 0, 0},
      {true, false, false, 1, 0, 1},
  };
  for (const Case& c : cases) {
    // Without this the second case would count as a later failure of the same run and report
    // nothing.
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

// The report's body and the crash reporter's keys tell the load flags and the prestige state,
// or that the game controller or prestige model is missing.
TEST_F(ExceptionHandlerScriptTest, ReportTellsTheGameStateInBodyAndKeys) {
  using Flags = ExceptionHandlerScript::LoadFlags;
  using Keys = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    const char* name;
    std::optional<Flags> flags;
    std::optional<bool> prestiging;
    const char* info;
    Keys keys;
  };
  // A missing game controller drops the four load flag lines from the body, while the keys get a
  // single null entry in their place; the prestige line and key behave the same way on their own.
  const Case cases[] = {
      {"everything there", Flags{true, false, true, false}, true,
       "<br/>Game Loaded: True<br/>Bonus Model Loaded: False<br/>Stage Logic Loaded: True"
       "<br/>New Game: False<br/>Prestige Status: True",
       {{"Game Loaded", "True"},
        {"Bonus Model Loaded", "False"},
        {"Stage Logic Loaded", "True"},
        {"New Game", "False"},
        {"Prestige Status", "True"}}},
      {"before the game controller", std::nullopt, false, "<br/>Prestige Status: False",
       {{"Game Controller", "null"}, {"Prestige Status", "False"}}},
      {"nothing there", std::nullopt, std::nullopt, "",
       {{"Game Controller", "null"}, {"Prestige Model", "null"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExceptionHandlerScript::ResetForTesting();
    Recorder rec;
    rec.Install(false, false, false);
    auto& h = ExceptionHandlerScript::hooks();
    h.loadFlags = [&c] { return c.flags; };
    h.prestigeStatus = [&c] { return c.prestiging; };
    ExceptionHandlerScript::HandleException("(SaveModel.Load) bad", "at A\nat B\n");
    // Each newline of the trace becomes a break, the last one included; two more breaks then set
    // off the additional info.
    EXPECT_EQ(rec.message,
              std::string("[ANDROID]<br/>(SaveModel.Load) bad: <br/>at A<br/>at B<br/>"
                          "<br/><br/>[ADDITIONAL INFO]") + c.info);
    EXPECT_EQ(rec.keys, c.keys);
  }
}

// A log message is reported only when it is an exception; developer reports go out once per
// text, and once one went out no later failure is reported.
TEST_F(ExceptionHandlerScriptTest, LogExceptionsAndDeveloperReports) {
  using Type = ExceptionHandlerScript::LogType;
  rec_.Install(true, true, false);
  ExceptionHandlerScript::HandleLogMessageReceived("warned", "", Type::Warning);
  ExceptionHandlerScript::HandleLogMessageReceived("failed", "", Type::Error);
  EXPECT_EQ(rec_.reports, 0);
  ExceptionHandlerScript::HandleLogMessageReceived("thrown", "at X", Type::Exception);
  EXPECT_EQ(rec_.recorded, "(ExceptionHandlerScript.HandleLogMessageReceived) thrown");

  ExceptionHandlerScript::ResetForTesting();
  Recorder dev;
  dev.Install(true, true, false);
  ExceptionHandlerScript::ReportDevException("Bad stage", "stage -1", true);
  // The same title and info give the same text, so this second call leaves reports, alerts and
  // critical at 1.
  ExceptionHandlerScript::ReportDevException("Bad stage", "stage -1", true);
  EXPECT_EQ(dev.reports, 1);
  EXPECT_EQ(dev.message, "DevException:Bad stage\nstage -1");
  EXPECT_EQ(dev.alerts, 1) << "a test build shows the report";
  EXPECT_EQ(dev.crashSoon, 0);
  EXPECT_EQ(dev.critical, 1);
  EXPECT_TRUE(log_.Contains("errorReport:DevException:Bad stage"));
  ExceptionHandlerScript::ReportDevException("Other", "", false);
  EXPECT_EQ(dev.reports, 2);
  EXPECT_EQ(dev.critical, 1) << "a report that needs no crash keeps saving on";
  // The developer reports have used up the run's first failure, so this one reaches neither
  // sendCrashReport nor recordCrash.
  ExceptionHandlerScript::HandleException("later", "");
  EXPECT_EQ(dev.reports, 2);
  EXPECT_TRUE(dev.recorded.empty());

  ExceptionHandlerScript::ResetForTesting();
  Recorder live;
  live.Install(true, false, false);
  ExceptionHandlerScript::ReportDevException("Bad stage", "", true);
  EXPECT_EQ(live.crashSoon, 1) << "outside a test build the app closes soon";
  EXPECT_EQ(live.alerts, 0);
}

// A failure nothing catches is reported before the process ends.
TEST_F(ExceptionHandlerScriptTest, AFailureNothingCatchesIsReported) {
  // The statement runs in a child process whose counters are lost with it, so the hook prints the
  // body to stderr, the output the pattern is matched against.
  EXPECT_DEATH(
      {
        ExceptionHandlerScript::hooks().sendCrashReport = [](const std::string& body) {
          std::fprintf(stderr, "sent %s\n", body.c_str());
        };
        ExceptionHandlerScript::InstallUnhandledExceptionHook();
        try {
          throw std::runtime_error("nobody caught this");
        } catch (...) {
          // Called inside the handler, where the exception is still the current one, so the
          // terminate hook can describe it.
          std::terminate();
        }
      },
      "sent \\[ANDROID\\]<br/>\\(ExceptionHandlerScript.HandleException\\) std::runtime_error: "
      "nobody caught this");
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
  // An int is no std::exception and has no what(), so a fixed text stands in.
  EXPECT_EQ(ExceptionHandlerScript::Message(failure), "unknown failure");
  EXPECT_FALSE(ExceptionHandlerScript::CurrentStackTrace().empty());
}

}  // namespace
