/*
 * Checks the text side of ZVTool: placeholder formatting, enum names, colour parsing, small string
 * transforms, bullet markup, scene paths and the clipboard, along with some constants of ZVConst.
 * Helpers that report bad input are run under a LogCapture, so both the fallback value and the
 * logged error are checked. The scene path test needs a running engine for its objects. The
 * challenge mode query is global state, and the test that sets it also resets it.
 */
#include <gtest/gtest.h>

#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"

// Cat and Kitty share the value 2 on purpose, so the enum test can show which name is chosen for a
// duplicate.
#define TEXT_PET_MEMBERS(X) X(Dog, 1) X(Cat, 2) X(Kitty, 2)
ZV_ENUM(TextPet, TEXT_PET_MEMBERS)

namespace {

using testing_support::LogCapture;

TEST(ZVToolFormat, FillsPlaceholders) {
  // The results are held as strings because Format runs while the table is being built. Cases
  // include a width that pads left or right by its sign, doubled braces as an escape, null as
  // empty text, and an unsigned char printed as a number while a char prints as a character. The
  // float 0.285f is really about 0.28499999642; rounded from that it would give 0.28, while its
  // own short digits give 0.29.
  struct Case {
    std::string text;
    const char* expected;
  } cases[] = {
      {ZVTool::Format("{0} and {1}", "a", "b"), "a and b"},
      {ZVTool::Format("{1}{0}{1}", 1, 2), "212"},
      {ZVTool::Format("{0:00}:{1:00}", 5, 7), "05:07"},
      {ZVTool::Format("{0:0.##}", 2.5), "2.5"},
      {ZVTool::Format("{0:0%}", 0.256), "26%"},
      {ZVTool::Format("{0:N0}", 1234567), "1,234,567"},
      {ZVTool::Format("{0:D2}", 3), "03"},
      {ZVTool::Format("[{0,5}|{1,-4}]", "ab", 7), "[   ab|7   ]"},
      {ZVTool::Format("{{{0}}}", 9), "{9}"},
      {ZVTool::Format("{0} {1} {2}", true, TextPet::Cat, nullptr), "True Cat "},
      {ZVTool::Format("{0}", ZVDouble(12345)), "1.234500e+004"},
      {ZVTool::Format("{0:2}", ZVDouble(12345)), "1.23e+004"},
      {ZVTool::Format("{0}", TimeSpan(1, 2, 3)), "01:02:03"},
      {ZVTool::Format("{0:yyyy}", DateTime(2024, 1, 2)), "2024"},
      {ZVTool::Format("{0}", 0.1), "0.1"},
      {ZVTool::Format("{0}", 0.1f), "0.1"},
      {ZVTool::Format("{0:0.##}", 0.285f), "0.29"},  // a float formats from its own digits
      {ZVTool::Format("{0:0%}", 0.285f), "29%"},
      {ZVTool::Format("{0}", platform::Json({1, 2})), "[1,2]"},
      {ZVTool::Format("no placeholders"), "no placeholders"},
      {ZVTool::Format("{0}{1}", 'x', static_cast<unsigned char>(7)), "x7"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(ZVToolFormat, FailureLogsAndReturnsTheTextUnfilled) {
  // With the single argument 2.5, these fail for different reasons: a missing argument, an
  // unclosed brace, a stray brace, a name in place of an index, an integer format on a double, and
  // a width left blank.
  for (const char* bad : {"{0} and {1}", "{0", "oops }", "{x}", "{0:D2}", "{0,}"}) {
    // A new capture for each string keeps the count of one error per call exact.
    LogCapture log;
    EXPECT_EQ(ZVTool::Format(bad, 2.5), bad);
    // This has to be an ASSERT, since the next check reads the first entry and must not run on an
    // empty log.
    ASSERT_EQ(log.Count(platform::LogLevel::Error), 1) << bad;
    // Comparing the find result with 0 requires the message to start with this text; whatever
    // follows it is left open.
    EXPECT_EQ(
        log.Entries()[0].message.find(std::string("string:") + bad + " has missing params {0}.  "),
        0u)
        << log.Entries()[0].message;
  }
}

TEST(ZVToolText, EnumNames) {
  EXPECT_EQ(ZVTool::GetEnumString(TextPet::Dog), "Dog");
  EXPECT_EQ(ZVTool::GetEnumString(TextPet::Kitty), "Cat");  // the first member with the value
  // A value without a member gives an empty name, and the repeat checks that asking again gives
  // the same answer.
  EXPECT_TRUE(ZVTool::GetEnumString(static_cast<TextPet>(9)).empty());
  EXPECT_TRUE(ZVTool::GetEnumString(static_cast<TextPet>(9)).empty());
  LogCapture log;
  // A plain int is accepted, but it comes back as its digits and is reported in the log.
  EXPECT_EQ(ZVTool::GetEnumString(42), "42");
  EXPECT_TRUE(log.Contains("<42> is not an enum, type: int"));
}

TEST(ZVToolText, HtmlColours) {
  LogCapture log;
  EXPECT_EQ(ZVTool::TryParseHtmlString("<#FF0000>"), (platform::Color{1, 0, 0, 1}));
  EXPECT_EQ(ZVTool::TryParseHtmlString("#F00"), (platform::Color{1, 0, 0, 1}));
  EXPECT_EQ(ZVTool::TryParseHtmlString("#FF000080"), (platform::Color{1, 0, 0, 128 / 255.0f}));
  // In the short form each digit is doubled, so the last 8 becomes 0x88 = 136, in contrast to the
  // 128 of the eight-digit case above.
  EXPECT_EQ(ZVTool::TryParseHtmlString("#0F08"), (platform::Color{0, 1, 0, 136 / 255.0f}));
  EXPECT_EQ(ZVTool::TryParseHtmlString(ZVConst::COLORHEX_GRAYTEXT).r, 0xB7 / 255.0f);
  EXPECT_EQ(ZVTool::TryParseHtmlString("Red"), (platform::Color{1, 0, 0, 1}));
  // Checked before the bad inputs, so it proves that the valid colours logged nothing. The final
  // count of three then belongs to banana, the bad hex digits and the empty text.
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(ZVTool::TryParseHtmlString("banana"), platform::Color::White());
  EXPECT_TRUE(log.Contains("Failed to parse html string: banana"));
  EXPECT_EQ(ZVTool::TryParseHtmlString("<#GG0000>"), platform::Color::White());
  EXPECT_TRUE(log.Contains("Failed to parse html string: <#GG0000>"));
  EXPECT_EQ(ZVTool::TryParseHtmlString(""), platform::Color::White());
  EXPECT_TRUE(log.Contains("trying to parse html color of null or empty string"));
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 3);
}

TEST(ZVToolText, SmallTransforms) {
  EXPECT_EQ(ZVTool::ReplaceStringInString("a-b-c", "-", "+"), "a+b-c");
  // An empty search text matches at the start, which puts the replacement in front.
  EXPECT_EQ(ZVTool::ReplaceStringInString("abc", "", "X"), "Xabc");
  EXPECT_EQ(ZVTool::ReplaceStringInString("abc", "z", "X"), "abc");
  EXPECT_EQ(ZVTool::StringToCSVCell("plain"), "plain");
  EXPECT_EQ(ZVTool::StringToCSVCell("a,b"), "\"a,b\"");
  EXPECT_EQ(ZVTool::StringToCSVCell("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(ZVTool::StringToCSVCell("line\nbreak"), "\"line\nbreak\"");
  // Only the bracket characters go, so the letters and the slash of the tags remain.
  EXPECT_EQ(ZVTool::RemoveAngleBrackets("<b>bold</b>"), "bbold/b");
  EXPECT_EQ(ZVTool::SnakeCaseToPascalCase("VIDEO_CHEST"), "VideoChest");
  EXPECT_EQ(ZVTool::SnakeCaseToPascalCase("video_chest"), "VideoChest");
  EXPECT_EQ(ZVTool::SnakeCaseToPascalCase("a__b"), "AB");
  EXPECT_EQ(ZVTool::SnakeCaseToPascalCase(""), "");
}

TEST(ZVToolText, BulletLists) {
  // Both marker spellings give the same tag, and the space after the first one is removed. The
  // closing indent appears only before the line break.
  EXPECT_EQ(ZVTool::BulletList("{-} one\n{ - }two", "*", 5, 50),
            "*<indent=5%>one</indent>\n<line-height=50%>\n</line-height>*<indent=5%>two");
  // The middle line is empty and adds one plain break. In the last line the inner dash also
  // becomes a bullet, and the space before it stays.
  std::string marked = ZVTool::BulletListNoTranslate("- a\n\n- b - c", "*", 5, 50);
  EXPECT_EQ(
      marked,
      "<#B7B7B7>*<indent=5%>a</indent></color>\n<line-height=50%>\n</line-height>"
      "\n"
      "<#B7B7B7>*<indent=5%>b *<indent=5%>c</indent></color>\n<line-height=50%>\n</line-height>");
  EXPECT_EQ(ZVTool::BulletListNoTranslate("plain", "*", 5, 50),
            "plain\n<line-height=50%>\n</line-height>");
}

TEST(ZVToolText, SceneObjectPath) {
  // Must be created before the objects, which live in its scene.
  testing_support::HeadlessEngine engine;
  auto* root = platform::GameObject::Create("Root");
  auto* child = platform::GameObject::Create("Child", root);
  auto* leaf = platform::GameObject::Create("Object", child);
  EXPECT_EQ(ZVTool::GetSceneObjectPath(leaf), "/Root/Child/Object");
  EXPECT_EQ(ZVTool::GetSceneObjectPath(root), "/Root");
  EXPECT_EQ(ZVTool::GetSceneObjectPath(nullptr), "");
}

TEST(ZVToolText, Clipboard) {
  ZVTool::CopyToClipboard("build 42");
  EXPECT_EQ(ZVTool::GetClipboardContent(), "build 42");
}

bool InChallenge() {
  return true;
}

TEST(ZVConst, ChallengeModeIconsAndDocumentList) {
  EXPECT_STREQ(ZVConst::TEXT_SPRITE_COIN(), "<sprite name=coin>");
  // From here until the reset, the sprite functions ask the query. Coin and outlined relic switch
  // to their challenge icons, while the seasonal relic keeps its own.
  ZVConst::SetChallengeModeQuery(&InChallenge);
  EXPECT_STREQ(ZVConst::TEXT_SPRITE_COIN(), "<sprite name=coin_ct>");
  EXPECT_STREQ(ZVConst::TEXT_SPRITE_RELIC_OUTLINE(), "<sprite name=relic_ct>");
  EXPECT_STREQ(ZVConst::TEXT_SPRITE_SEASONAL_RELIC(), "<sprite name=seasonal_relic>");
  // Puts the default back for later tests and proves that the choice is made on each call, not
  // remembered.
  ZVConst::SetChallengeModeQuery(nullptr);
  EXPECT_STREQ(ZVConst::TEXT_SPRITE_RELIC_OUTLINE(), "<sprite name=relic_outline>");
  // Fixes the length and both ends of the list, so adding or removing a name needs a matching
  // change here.
  EXPECT_EQ(ZVConst::SERVER_INFO_FILES.size(), 96u);
  EXPECT_EQ(ZVConst::SERVER_INFO_FILES.front(), "AchievementInfo");
  EXPECT_EQ(ZVConst::SERVER_INFO_FILES.back(), "VideoFairySpawnInfo");
  EXPECT_STREQ(ZVConst::TEXT_SPRITE_RANK_CAPTAIN, "<sprite name=rank_captain>");
  EXPECT_STREQ(ZVConst::TEXT_SPRITE_COIN_CT, "<sprite name=coin_ct>");
  EXPECT_EQ(ZVConst::COLOR_UNIQUE.g, 199 / 255.0f);
}

}  // namespace
