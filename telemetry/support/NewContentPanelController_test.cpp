// Which app and content versions show the new-content panel, and that it shows once per
// content version.
#include "telemetry/support/NewContentPanelController.h"

#include <gtest/gtest.h>

#include "testing/LogCapture.h"

namespace {

TEST(NewContentPanelControllerTest, TheMinorVersionDecidesAndASeenVersionHides) {
  struct Case {
    const char* content;
    const char* app;
    const char* lastSeen;
    bool shown;
    bool logged;
  };
  const Case cases[] = {
      {"7.8.0", "7.8.2", "", true, false},   // minor numbers equal, build ignored
      {"7.8.0", "7.9.0", "", false, false},  // the app is past the content
      {"7.8.0", "6.5", "", true, false},     // an older major always shows
      {"7.8.0", "8.0.0", "", false, false},
      {"7.8.0", "7.7.9.1", "", true, false},  // four numbers read as well
      {"7.8.0", "7.8.2", "7.8.0", false, false},
      {"7.9.0", "7.8.2", "7.8.0", true, false},  // the server announces another version
      {"seven", "7.8.2", "", false, true},
      {"7.8.0", "7", "", false, true},
      {"7.8.0", "7.8.x", "", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.content) + " / " + c.app + " / " + c.lastSeen);
    testing_support::LogCapture log;
    EXPECT_EQ(NewContentPanelController::ShouldShow(c.content, c.app, c.lastSeen), c.shown);
    EXPECT_EQ(
        log.Contains("Version numbers may be incorrectly formatted. Hiding New Content Panel."),
        c.logged);
  }
}

}  // namespace
