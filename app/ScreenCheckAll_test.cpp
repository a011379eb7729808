// Every screen the game lists (ui/ScreenCases.h), opened by the built game at a phone's and a
// tablet's size with the drawn art and looked at by the screen check: nothing hidden under its
// own screen, no text spilling or over another, nothing off the screen or out of a finger's
// reach, no text that is not for a person. One test a folder, each its own run of
// `skyrend --check-screens`, so that they go side by side and the art they register stays in
// their process.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/io/BuildPaths.h"
#include "startup/ScreenReview.h"
#include "testing/CommandRun.h"
#include "testing/TempDir.h"

namespace {

class ScreenCheckAllTest : public ::testing::TestWithParam<std::string> {};

// Folders whose screens still show a fault, each with what remains to mend.
const std::map<std::string, std::string>& StillUnfinished() {
  static const std::map<std::string, std::string> folders = {};
  return folders;
}

TEST_P(ScreenCheckAllTest, EveryScreenOfTheFolderShowsNothingUnfinished) {
  if (auto open = StillUnfinished().find(GetParam()); open != StillUnfinished().end()) {
    GTEST_SKIP() << "still to mend: " << open->second;
  }
  testing_support::TempDir dir;
  const std::string command = platform::BuildPaths::BinaryDir() +
                              "/app/skyrend --check-screens --screens-of " + GetParam() +
                              " --data-dir '" + dir.path().string() + "' 2>/dev/null";
  const testing_support::CommandRun ran = testing_support::RunCommand(command);
  EXPECT_EQ(ran.exitCode, 0) << ran.output;
  EXPECT_NE(ran.output.find(" 0 findings, "), std::string::npos) << ran.output;
  EXPECT_NE(ran.output.find(" 0 could not open"), std::string::npos) << ran.output;
}

INSTANTIATE_TEST_SUITE_P(Folders, ScreenCheckAllTest, ::testing::ValuesIn(ScreenReview::Folders()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
