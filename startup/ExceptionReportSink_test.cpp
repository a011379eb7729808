#include "startup/ExceptionReportSink.h"

#include <gtest/gtest.h>

#include "data/SaveModel.h"
#include "data/SaveModelHooks.h"
#include "platform/services/Services.h"
#include "testing/HeadlessEngine.h"
#include "testing/HookSnapshot.h"
#include "testing/LogCapture.h"

namespace {

class ExceptionReportSinkTest : public testing::Test {
 protected:
  void SetUp() override { ExceptionHandlerScript::ResetForTesting(); }
  void TearDown() override { ExceptionHandlerScript::ResetForTesting(); }
  testing_support::LogCapture log_;
  // The save hooks carry fills of other folders; the test's own go again afterwards.
  testing_support::HookSnapshot<SaveModelHooks> savedHooks_;
};

// The running game's hooks stop saving, upload both save texts and close the app.
TEST_F(ExceptionReportSinkTest, RunningGameHooksReachTheSaveModelAndTheApp) {
  std::string description, message;
  platform::Json allSave;
  testing_support::HeadlessEngine app;
  // The callback is ignored, so the upload stays pending and only the timer can close the app.
  SaveModelHooks::Get().uploadSave = [&](const std::string& d, const platform::Json& a,
                                         std::function<void(bool)>) {
    description = d;
    allSave = a;
  };
  // A reference to the handler's own hooks, so the replacements below take effect; they must
  // follow the assignment, which overwrites the whole set.
  auto& h = ExceptionHandlerScript::hooks();
  h = RunningGameExceptionHooks();
  h.recordCrash = [&](const std::string& m, const std::string&) { message = m; };
  h.sendCrashReport = [](const std::string&) {};
  // Saving starts out allowed, so the later CanSave check shows that handling the exception turned
  // it off.
  SaveModel::AllowSaving(true);

  ExceptionHandlerScript::HandleException("(SaveModel.WriteSaveFile) disk full", "trace");
  EXPECT_FALSE(SaveModel::CanSave());
  EXPECT_EQ(message, "(SaveModel.WriteSaveFile) disk full");
  // rfind with position 0 can match only at the start, making this a prefix test.
  EXPECT_EQ(description.rfind("Crash - ", 0), 0u);
  EXPECT_EQ(allSave, platform::Json::parse(R"({"ISavableGlobal":"","ISavableSystem":""})"));
  // Closing waits a little for the upload, which never answers here.
  EXPECT_FALSE(app.engine().quitRequested());
  // Advances the queue by the full upload wait, which makes the posted quit due.
  platform::Services::Queue().Update(3.0);
  EXPECT_TRUE(app.engine().quitRequested());

  SaveModel::AllowSaving(true);
  // Removes the stub, which refers to this function's locals, before they go out of scope.
  savedHooks_.Restore();
}

// An upload that finishes closes the app at once.
TEST_F(ExceptionReportSinkTest, TheAppClosesAsSoonAsTheUploadAnswers) {
  testing_support::HeadlessEngine app;
  std::function<void(bool)> done;
  // Keeps the completion callback so the test decides when the upload answers.
  SaveModelHooks::Get().uploadSave = [&](const std::string&, const platform::Json&,
                                         std::function<void(bool)> d) { done = std::move(d); };
  auto& h = ExceptionHandlerScript::hooks();
  h = RunningGameExceptionHooks();
  h.sendCrashReport = [](const std::string&) {};
  h.recordCrash = [](const std::string&, const std::string&) {};
  ExceptionHandlerScript::HandleException("(Worker.Run) failed", "trace");
  ASSERT_TRUE(done);
  EXPECT_FALSE(app.engine().quitRequested());
  // The queue is not advanced in this test, so the quit can come only from this answer.
  done(true);
  EXPECT_TRUE(app.engine().quitRequested());
  platform::Services::Reset();
  SaveModel::AllowSaving(true);
  savedHooks_.Restore();
}

}  // namespace
