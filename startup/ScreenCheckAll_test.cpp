// Every screen the game lists (ui/ScreenCases.h), opened in the real scenes at a phone's and a
// tablet's size and looked at by the screen check: nothing hidden under its own panel, no text
// spilling or over another, nothing off the screen, no text that is not for a person, no two
// panels the game stacked by itself. One test a folder, so that they run side by side.
#include <gtest/gtest.h>

#include <string>

#include "platform/gfx/SpriteSheetFolder.h"
#include "startup/InlineIconSheets.h"
#include "startup/ScreenReview.h"
#include "startup/StartupTestSupport.h"

namespace {

class ScreenCheckAllTest : public startup_test::StartupTest,
                           public ::testing::WithParamInterface<std::string> {};

TEST_P(ScreenCheckAllTest, EveryScreenOfTheFolderShowsNothingUnfinished) {
  ScreenReview::FontMeasure font;
  // The drawn art, as the game shows it: a picture missing from it draws as its name.
  platform::SpriteSheetFolder::RegisterAll(platform::SpriteSheetFolder::DefaultFolder());
  InlineIconSheets::Use();
  ASSERT_TRUE(LoadRealScenes());
  ScreenReview::CloseAll([this] { engine.Step(); });
  ScreenReview::Options options;
  options.stepFrame = [this, &options] { engine.Step(1, options.frameSeconds); };
  options.folder = GetParam();
  for (const ScreenReviewResult& r : ScreenReview::Run(options)) {
    if (r.folder != GetParam()) continue;  // the play screen has a folder of its own
    SCOPED_TRACE(r.screen + " " + r.size.Name());
    EXPECT_TRUE(r.opened);
    std::string found;
    for (const platform::ScreenFinding& f : r.findings) found += "\n  " + f.Describe();
    EXPECT_TRUE(r.findings.empty()) << found;
  }
}

INSTANTIATE_TEST_SUITE_P(Folders, ScreenCheckAllTest, ::testing::ValuesIn(ScreenReview::Folders()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
