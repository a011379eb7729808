#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

#include "platform/ui/TextLayout.h"

namespace platform {
namespace {

using Kind = RichTextRun::Kind;

TEST(RichTextTest, NestedColourAndSizeRestoreOuterStyle) {
  auto runs = RichText::Parse("a<color=#FF0000>b<size=200%>c</size>d</color>e", 10);
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0].text, "a");
  EXPECT_FALSE(runs[0].color.has_value());
  EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(runs[2].fontSize, 20);
  EXPECT_EQ(runs[2].color, (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(runs[3].fontSize, 10);
  EXPECT_EQ(runs[3].color, (Color{1, 0, 0, 1}));
  EXPECT_FALSE(runs[4].color.has_value());
}

TEST(RichTextTest, TagForms) {
  struct Case {
    const char* text;
    Kind kind;
    std::string runText;
    std::optional<Color> color;
    float fontSize;
    float width;
  };
  const Case cases[] = {
      {"<#A7E400>x", Kind::Text, "x", Color::FromHex("#A7E400"), 10, 0},
      {"<#FFFFFFB3>x", Kind::Text, "x", Color::FromHex("#FFFFFFB3"), 10, 0},
      {"<color=#F18829>x", Kind::Text, "x", Color::FromHex("#F18829"), 10, 0},
      {"<color=\"#F18829\">x", Kind::Text, "x", Color::FromHex("#F18829"), 10, 0},
      {"<color=yellow>x", Kind::Text, "x", Color{1, 0.92f, 0.016f, 1}, 10, 0},
      {"<size=3.2>x", Kind::Text, "x", std::nullopt, 3.2f, 0},
      {"<size=+2>x", Kind::Text, "x", std::nullopt, 12, 0},
      {"<size=85%>x", Kind::Text, "x", std::nullopt, 8.5f, 0},
      {"<sprite name=coin>", Kind::Sprite, "coin", std::nullopt, 10, 0},
      {"<sprite name=\"relic_ct\">", Kind::Sprite, "relic_ct", std::nullopt, 10, 0},
      {"<sprite=\"textSprites\" index=28>", Kind::Sprite, "textSprites#28", std::nullopt, 10, 0},
      {"<space=0.2em>", Kind::Space, "", std::nullopt, 10, 2},
      {"<br>", Kind::LineBreak, "", std::nullopt, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto runs = RichText::Parse(c.text, 10);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs[0].kind, c.kind);
    EXPECT_EQ(runs[0].text, c.runText);
    EXPECT_EQ(runs[0].color, c.color);
    EXPECT_NEAR(runs[0].fontSize, c.fontSize, 1e-5);
    EXPECT_NEAR(runs[0].width, c.width, 1e-5);
  }
}

TEST(RichTextTest, UnknownAndBrokenTagsStayAsText) {
  const char* cases[][2] = {
      {"<blink>hi</blink>", "<blink>hi</blink>"},
      {"a < b > c", "a < b > c"},
      {"open <color=#12", "open <color=#12"},
      {"<color=#GGGGGG>x", "<color=#GGGGGG>x"},
      {"<size=abc>x", "<size=abc>x"},
      {"</color>stray</size>", "stray"},
      {"<b>bold</b> <sprite name=coin>5", "bold 5"},
  };
  for (const auto& c : cases) EXPECT_EQ(RichText::StripTags(c[0]), c[1]) << c[0];
}

TEST(RichTextTest, NoParseShowsItsInsideAsWritten) {
  const char* cases[][2] = {
      {"<noparse><b>x</b></noparse>", "<b>x</b>"},
      {"a<noparse><color=red></noparse>b", "a<color=red>b"},
      {"<noparse>open <sprite name=coin>", "open <sprite name=coin>"},
      {"<noparse></noparse>", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(RichText::StripTags(c[0]), c[1]) << c[0];
  auto runs = RichText::Parse("<color=#00FF00><noparse></color></noparse>x", 4);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "</color>x");
  EXPECT_EQ(runs[0].color, (Color{0, 1, 0, 1})) << "the tag inside did not close the colour";
}

// Escaped text shows exactly as written and leaves the styles around it alone, whatever tags
// (the escape's own included) it tries to smuggle in.
TEST(RichTextTest, EscapedTextCannotOpenOrCloseTags) {
  const char* names[] = {
      "plain",
      "<color=#FF0000>red</color>",
      "</color><size=200%>big",
      "<sprite name=diamond>",
      "</noparse><b>bold",
      "<noparse><b></noparse>",
      "a<<b>>c",
      "<",
      "",
  };
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const std::string escaped = RichText::Escape(name);
    EXPECT_EQ(RichText::StripTags(escaped), name);
    auto runs = RichText::Parse("<color=#00FF00><size=2>" + escaped + "</size>!", 4);
    for (const RichTextRun& run : runs) {
      EXPECT_EQ(run.kind, Kind::Text);
      EXPECT_FALSE(run.bold);
      EXPECT_EQ(run.color, (Color{0, 1, 0, 1}));
      if (run.text != "!") {
        EXPECT_EQ(run.fontSize, 2);
      }
    }
  }
}

TEST(RichTextTest, UnclosedTagsRunToTheEnd) {
  auto runs = RichText::Parse("<b><color=#00FF00>x\ny", 4);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[2].kind, Kind::Text);
  EXPECT_TRUE(runs[2].bold);
  EXPECT_EQ(runs[2].color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(runs[1].kind, Kind::LineBreak);
}

TEST(RichTextTest, CharacterSpacingAndIndentResolveInEm) {
  auto runs = RichText::Parse("<cspace=-0.5em>ab</cspace><indent=50%>c", 4);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_FLOAT_EQ(runs[0].characterSpacing, -2);
  EXPECT_FLOAT_EQ(runs[1].characterSpacing, 0);
  EXPECT_FLOAT_EQ(runs[1].indent, 2);
}

// Every character is one unit wide, so widths are easy to read.
float UnitMeasure(std::string_view text, float fontSize, bool) {
  return static_cast<float>(text.size()) * fontSize;
}

TEST(TextLayoutTest, WrapsAtWordsAndDropsTheBreakingSpace) {
  auto runs = RichText::Parse("aa bb cc", 1);
  TextLayoutResult r = TextLayout::Layout(runs, 5, UnitMeasure);
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_FLOAT_EQ(r.lines[0].width, 5);  // "aa bb"
  EXPECT_FLOAT_EQ(r.lines[1].width, 2);  // "cc"
  EXPECT_EQ(r.lines[1].items.front().text, "cc");
  EXPECT_FLOAT_EQ(r.height, 2 * TextLayout::kLineHeight);
}

// Only a space is a place to break: an icon and the number after it, a word whose letters change
// colour or size, a number and its unit, go down to the next line together, and the line they
// leave keeps its own height.
TEST(TextLayoutTest, WrapsOnlyAtSpaces) {
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;  // the items' texts of each line, joined
    std::vector<float> widths;
    std::vector<float> heights;
  };
  const float h = TextLayout::kLineHeight;
  const Case cases[] = {
      {"get <sprite name=diamond>25!", 5, {"get", "diamond25!"}, {3, 4}, {h, h}},
      {"aa<b>bb</b> cc", 5, {"aabb", "cc"}, {4, 2}, {h, h}},
      {"x <size=200%>y</size>z", 3, {"x", "yz"}, {1, 3}, {h, 2 * h}},
      // A group longer than the line stays whole and overflows it.
      {"<sprite name=coin>1234", 3, {"coin1234"}, {5}, {h}},
      {"a <color=red>b</color>cd<sprite name=coin> e",
       4,
       {"a", "bcdcoin", "e"},
       {1, 4, 1},
       {h, h, h}},
      // A spacing tag joins a number to its unit as a space would not.
      {"x 5<space=1em>HP", 4, {"x", "5HP"}, {1, 4}, {h, h}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextLayoutResult r = TextLayout::Layout(RichText::Parse(c.text, 1), c.width, UnitMeasure);
    ASSERT_EQ(r.lines.size(), c.lines.size());
    for (size_t i = 0; i < r.lines.size(); ++i) {
      SCOPED_TRACE(i);
      std::string joined;
      float x = r.lines[i].items.empty() ? 0 : r.lines[i].items.front().x;
      for (const PlacedRun& item : r.lines[i].items) {
        joined += item.text;
        EXPECT_FLOAT_EQ(item.x, x);  // each item follows the one before
        x += item.width;
      }
      EXPECT_EQ(joined, c.lines[i]);
      EXPECT_FLOAT_EQ(r.lines[i].width, c.widths[i]);
      EXPECT_FLOAT_EQ(r.lines[i].height, c.heights[i]);
    }
  }
}

TEST(TextLayoutTest, NoWrapWidthIsTheWidestLineAndIconsAreSquare) {
  auto runs = RichText::Parse("ab<sprite name=coin>\n<size=200%>x", 1);
  TextLayoutResult r = TextLayout::Layout(runs, 0, UnitMeasure);
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_FLOAT_EQ(r.lines[0].width, 3);
  EXPECT_FLOAT_EQ(r.lines[1].width, 2);
  EXPECT_FLOAT_EQ(r.width, 3);
  EXPECT_FLOAT_EQ(r.lines[1].height, 2 * TextLayout::kLineHeight);
}

// A gap line at half the height, as descriptions separate their parts; a form other than a
// percentage is not understood and shows as written.
TEST(TextLayoutTest, LineHeightScalesTheLinesItHolds) {
  auto runs = RichText::Parse("a\n<line-height=50%>\n</line-height>b", 1);
  TextLayoutResult r = TextLayout::Layout(runs, 0, UnitMeasure);
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_FLOAT_EQ(r.lines[0].height, TextLayout::kLineHeight);
  EXPECT_FLOAT_EQ(r.lines[1].height, 0.5f * TextLayout::kLineHeight);
  EXPECT_FLOAT_EQ(r.lines[2].height, TextLayout::kLineHeight);
  EXPECT_EQ(RichText::StripTags("a<line-height=50%>b</line-height>"), "ab");
  EXPECT_EQ(RichText::StripTags("a<line-height=2em>b"), "a<line-height=2em>b");
}

TEST(TextLayoutTest, EmptyTextHasNoSize) {
  TextLayoutResult r = TextLayout::Layout(RichText::Parse("", 1), 10, UnitMeasure);
  EXPECT_TRUE(r.lines.empty());
  EXPECT_FLOAT_EQ(r.width, 0);
  EXPECT_FLOAT_EQ(r.height, 0);
}

TEST(TextLayoutTest, OverlongWordOverflowsOnItsOwnLine) {
  TextLayoutResult r = TextLayout::Layout(RichText::Parse("a abcdefgh b", 1), 4, UnitMeasure);
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_FLOAT_EQ(r.lines[1].width, 8);
}

// Labels lay out again into their previous result and runs: nothing of the longer text before
// may survive into the shorter one, and growing again matches a fresh layout.
TEST(TextLayoutTest, LayingOutIntoAnEarlierResultMatchesAFreshOne) {
  std::vector<RichTextRun> runs;
  TextLayoutResult reused;
  for (const char* text : {"aa bb cc dd\nee", "x", "", "aa<b>bb</b> cc\ndd ee ff"}) {
    SCOPED_TRACE(text);
    RichText::Parse(text, 1, runs);
    TextLayout::Layout(runs, 5, UnitMeasure, reused);
    TextLayoutResult fresh = TextLayout::Layout(RichText::Parse(text, 1), 5, UnitMeasure);
    ASSERT_EQ(runs.size(), RichText::Parse(text, 1).size());
    ASSERT_EQ(reused.lines.size(), fresh.lines.size());
    EXPECT_FLOAT_EQ(reused.width, fresh.width);
    EXPECT_FLOAT_EQ(reused.height, fresh.height);
    for (size_t i = 0; i < fresh.lines.size(); ++i) {
      EXPECT_FLOAT_EQ(reused.lines[i].top, fresh.lines[i].top);
      EXPECT_FLOAT_EQ(reused.lines[i].width, fresh.lines[i].width);
      ASSERT_EQ(reused.lines[i].items.size(), fresh.lines[i].items.size());
      for (size_t j = 0; j < fresh.lines[i].items.size(); ++j) {
        EXPECT_EQ(reused.lines[i].items[j].text, fresh.lines[i].items[j].text);
      }
    }
  }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Arbitrary markup never breaks the parser or the layout, and text without tags survives.
TEST(RichTextTest, ArbitraryInputIsHandled) {
  const std::string alphabet = "<>/=#%b ic0lorsize9AFspritenam\"e\n";
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
  };
  for (int i = 0; i < 2000; ++i) {
    std::string text;
    int length = static_cast<int>(next() % 40);
    for (int k = 0; k < length; ++k) text += alphabet[next() % alphabet.size()];
    auto runs = RichText::Parse(text, 1);
    TextLayout::Layout(runs, static_cast<float>(next() % 10), UnitMeasure);
    if (text.find('<') == std::string::npos) {
      EXPECT_EQ(RichText::StripTags(text), text);
    }
  }
}

}  // namespace
}  // namespace platform
