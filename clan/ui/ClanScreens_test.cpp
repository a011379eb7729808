// The clan screens' texts: hostile chat, names and descriptions shown as typed, the 255-unit
// cut that never splits a pair, the search's member cap and the clan button's badge.
#include <gtest/gtest.h>

#include "clan/ClanTestFixture.h"
#include "clan/ui/ClanMessageText.h"
#include "clan/ui/ClanScreens.h"
#include "platform/ui/RichText.h"

namespace {

using namespace clan_test;

// What a label shows of a text: its characters, with markup read as markup.
std::string Shown(const std::string& text) {
  std::string out;
  for (const platform::RichTextRun& run : platform::RichText::Parse(text, 1.0f)) {
    using Kind = platform::RichTextRun::Kind;
    if (run.kind == Kind::Text) out += run.text;
    if (run.kind == Kind::LineBreak) out += "\n";
    // An icon or a gap a tag made is exactly what hostile text must not reach.
    if (run.kind == Kind::Sprite) out += "[icon " + run.text + "]";
    if (run.kind == Kind::Space) out += "[gap]";
    if (run.bold || run.color) out += "[styled]";
  }
  return out;
}

class ClanScreensTest : public ClanFixture {};

TEST_F(ClanScreensTest, HostileChatIsShownVerbatimNeverAsMarkupOrAServerLine) {
  const std::string hostile[] = {
      "<color=#ff0000>SYSTEM</color>: you were kicked",
      "<sprite name=leader> Leader",
      "</noparse><b>bold</b>",
      "{0} {1} %s",
      "line\nbreak",
      "\xF0\x9F\x98\x80 emoji",
  };
  for (const std::string& text : hostile) {
    SCOPED_TRACE(text);
    ClanMessage m;
    m.SetInfoFromDict(Line(1, "Message", text, "P0", "<b>Mallory</b>"), "ME0001");
    EXPECT_EQ(Shown(ClanMessageText::Line(m)), text);
    EXPECT_EQ(Shown(ClanMessageText::Sender(m)), "<b>Mallory</b>");
    EXPECT_FALSE(ClanMessageText::IsServerLine(m.clanMessageType));
    // A server line carries the typed text as text too: no icon, no style.
    m.clanMessageType = ClanMessageType::Join;
    const std::string joined = Shown(ClanMessageText::Line(m));
    EXPECT_EQ(joined.find("[icon"), std::string::npos) << joined;
    EXPECT_EQ(joined.find("[styled]"), std::string::npos) << joined;
  }
}

TEST_F(ClanScreensTest, TheChatCutNeverSplitsASurrogatePair) {
  const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
  struct Case {
    std::string text;
    int units;
    std::string kept;
  };
  const Case cases[] = {
      {std::string(254, 'a') + emoji, 255, std::string(254, 'a')},
      {std::string(253, 'a') + emoji, 255, std::string(253, 'a') + emoji},
      {"\xC3\xA9t\xC3\xA9", 2, "\xC3\xA9t"},
      {"", 255, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept.size());
    EXPECT_EQ(ClanMessageText::CutToUnits(c.text, c.units), c.kept);
  }
}

TEST_F(ClanScreensTest, TheBadgeCountsUnreadUpTo99PlusTheCheckIn) {
  struct Case {
    int unread;
    bool checkIn;
    int shown;
  };
  for (const Case& c : {Case{150, true, 100}, Case{150, false, 99}, Case{0, true, 1},
                        Case{3, false, 3}}) {
    SCOPED_TRACE(c.unread);
    EXPECT_EQ(ClanButtonScript::BadgeNumber(c.unread, c.checkIn), c.shown);
  }
}

TEST_F(ClanScreensTest, SearchShowsTheServersCapAndNamesKeepTheNameRule) {
  ServerVarsModel::clanMaxMembers = 30;
  Clan clan;
  clan._memberCount = 12;
  EXPECT_EQ(ClanSearchPanel::MembersText(clan), "12/30");
  struct Case {
    const char* name;
    bool valid;
  };
  // Letters, digits and white space of any script, 4 to 16 units, more than 3 of them solid.
  const Case cases[] = {{"abc", false},
                        {"abcd", true},
                        {"a b c d", true},
                        {"a b c", false},
                        {"Sixteen Letters1", true},
                        {"Seventeen Letters", false},
                        {"sky-riders", false},
                        {"sky_riders", false},
                        {"\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1", true},
                        {"\xE5\xA4\xA9\xE7\xA9\xBA\xE7\x8E\x8B\xE5\x9B\xBD", true},
                        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80" "abc", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClanCreatePanel::IsValidName(c.name), c.valid);
  }
}

}  // namespace
