// Which server-given addresses the game opens: https to its own sites only.
#include "ui/GameLinks.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/ZVTool.h"
#include "platform/services/FakeBrowser.h"
#include "platform/services/Services.h"
#include "server/ServerVarsModel.h"
#include "testing/LogCapture.h"

namespace {

// Every table row is checked on its own. The accepted rows fix that letter case does not matter in
// scheme or host, and that the host may end at a slash, at a question mark or at the end of the
// text. A trailing dot or an escaped dot (%2E) in the host is refused, because the host has to
// match as written, without decoding.
TEST(GameLinks, OnlyHttpsAddressesOfTheGamesOwnHostsAreKnown) {
  struct Case {
    const char* url;
    bool known;
  } cases[] = {
      {"https://social.skyrend.example/reddit", true},
      {"https://www.skyrend.example/", true},
      {"https://www.skyrend.example", true},
      {"https://help.skyrend.example/ja/", true},
      {"https://apps.skyrend.example/ios?ref=options#top", true},
      {"HTTPS://WWW.SKYREND.EXAMPLE/News", true},
      {"https://www.skyrend.example?x=1", true},
      // Not https.
      {"http://www.skyrend.example/", false},
      {"ftp://www.skyrend.example/", false},
      {"javascript:alert(1)", false},
      {"market://details?id=com.skyrend.idle", false},
      {"//www.skyrend.example/", false},
      {"www.skyrend.example", false},
      {"", false},
      // Another host, or one that only looks like ours.
      {"https://evil.example/", false},
      {"https://www.skyrend.example.evil.example/", false},
      {"https://evilwww.skyrend.example/", false},
      {"https://skyrend.example/", false},
      {"https://www.skyrend.example./", false},
      {"https:///www.skyrend.example/", false},
      {"https://", false},
      // A user part makes what follows "@" the host; a port goes elsewhere on the host.
      {"https://www.skyrend.example@evil.example/", false},
      {"https://user@www.skyrend.example/", false},
      {"https://www.skyrend.example:8443/", false},
      // What a browser or opener would read differently.
      {"https://evil.example\\@www.skyrend.example/", false},
      {"https://www.skyrend.example/a b", false},
      {"https://www.skyrend.example/\n", false},
      {"https://www.skyrend.example/\x7f", false},
      {" https://www.skyrend.example/", false},
      {"https://www.skyrend%2Eexample/", false},
  };
  // EXPECT carries on after a mismatch, so one run reports all failing addresses, and the trace
  // names the one at fault.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(GameLinks::IsKnownLink(c.url), c.known);
  }
}

// The built-in addresses of the server variables must pass, or their buttons would do nothing.
TEST(GameLinks, TheBuiltInCommunityStoreAndHelpAddressesAreKnown) {
  // The help address is a format with a place for the language, so a language is filled in before
  // the check.
  const std::string links[] = {
      ServerVarsModel::facebookLink,    ServerVarsModel::twitterLink,
      ServerVarsModel::instagramLink,   ServerVarsModel::redditLink,
      ServerVarsModel::discordLink,     ServerVarsModel::websiteLink,
      ServerVarsModel::iOSAppStoreLink, ZVTool::Format(ServerVarsModel::helpshiftUrlFormat, "en"),
  };
  for (const std::string& link : links) {
    SCOPED_TRACE(link);
    EXPECT_TRUE(GameLinks::IsKnownLink(link));
  }
}

// The fake browser records what it is asked to open, which lets the test tell a refusal from a
// browser failure.
TEST(GameLinks, OpenRefusesWithALoggedErrorThatKeepsThePathOut) {
  testing_support::LogCapture logs;
  auto browser = std::make_unique<platform::FakeBrowser>();
  // Install takes ownership of the browser, so this plain pointer is taken before the move and
  // serves until Reset.
  platform::FakeBrowser* opened = browser.get();
  platform::Services::Install(std::move(browser));

  EXPECT_FALSE(GameLinks::Open("https://evil.example/token=secret", "the API link"));
  EXPECT_TRUE(opened->requested().empty());
  EXPECT_TRUE(logs.Contains("the API link"));
  // The log keeps scheme and host and puts "..." for the rest, because a path can carry a token.
  EXPECT_TRUE(logs.Contains("https://evil.example..."));
  EXPECT_FALSE(logs.Contains("secret"));

  EXPECT_TRUE(GameLinks::Open("https://www.skyrend.example/me?token=1", "the API link"));
  // ASSERT stops the test here if nothing was recorded, as reading element 0 of an empty list
  // would be undefined.
  ASSERT_EQ(opened->requested().size(), 1u);
  EXPECT_EQ(opened->requested()[0], "https://www.skyrend.example/me?token=1");
  platform::Services::Reset();
}

}  // namespace
