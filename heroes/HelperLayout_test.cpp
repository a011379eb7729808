// The heroes' atlas layout: the built-in description of the drawn figures, and the parse of its
// frames, turned or not, with the entries it skips and the faults it logs.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "heroes/HelperTestFixture.h"
#include "platform/io/Resources.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace {

class HelperLayoutTest : public heroes_test::HelperFixture {};

// The roster's layout is already filled when the body starts, as nothing here parses one. The
// capture opens after that load, so the error count at the end covers the lookups made in this
// test and not the loading itself.
TEST_F(HelperLayoutTest, EveryHeroHasTheFramesOfItsDrawnClips) {
  testing_support::LogCapture log;
  ASSERT_EQ(roster->allHelpersLayout.size(), 37u);
  for (int i = 1; i <= 37; ++i) {
    // Four characters hold exactly "H01" to "H37" and the terminating zero.
    char id[4];
    std::snprintf(id, sizeof id, "H%02d", i);
    SCOPED_TRACE(id);
    HelperID hero = HelperID::None;
    ASSERT_TRUE(TryParseHelperID(id, hero));
    const auto* frames = roster->GetHelperLayout(hero);
    ASSERT_NE(frames, nullptr);
    // Exactly three frames, together with the three names found below, means that a hero has no
    // stray or misnamed frame.
    EXPECT_EQ(frames->size(), 3u);
    for (const char* clip : {"Idle", "AttackStart", "AttackEnd"}) {
      // For hero 3 the first name is "H03-H03E1_Idle"; ParseLayout takes the part before the dash
      // as the hero.
      const std::string name = std::string(id) + "-" + id + "E1_" + clip;
      ASSERT_EQ(frames->count(name), 1u) << name;
      const HelperLayout& frame = frames->at(name);
      // The figures are 72 by 88 texels, inside the 1024-texel atlas.
      EXPECT_FLOAT_EQ(frame.sizeX, 72);
      EXPECT_FLOAT_EQ(frame.sizeY, 88);
      // pointY counts from the bottom of the atlas after the parse, so these two checks cover the
      // lower and the upper edge of the figure.
      EXPECT_GE(frame.pointY, 0);
      EXPECT_LE(frame.pointY + frame.sizeY, 1024);
    }
  }
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

// Builds one JSON member without the outer braces, which the cases add or, for bad JSON, leave
// open. The turned variant swaps width and height in both boxes, so either variant must parse to
// the same 30 by 40 figure at the same pointY.
std::string Frame(const std::string& key, bool rotated) {
  const std::string frame =
      rotated ? R"({"x":10,"y":20,"w":40,"h":30})" : R"({"x":10,"y":20,"w":30,"h":40})";
  const std::string source = rotated ? R"({"w":40,"h":30})" : R"({"w":30,"h":40})";
  return "\"" + key + "\":{\"frame\":" + frame + ",\"rotated\":" + (rotated ? "true" : "false") +
         ",\"sourceSize\":" + source + "}";
}

TEST_F(HelperLayoutTest, FramesParseUnderTheirHeroOrAreSkippedWithTheirFault) {
  struct Expected {
    HelperID hero;
    const char* name;
    float x, y, w, h;
    bool rotated;
  };
  struct Case {
    const char* what;
    std::string text;
    // No value here means that the parse must leave the whole layout empty.
    std::optional<Expected> frame;
    const char* logged;
  } cases[] = {
      {"a frame as stored", "{" + Frame("H03-Arm.png", false) + "}",
       Expected{HelperID::H03, "H03-Arm", 10, 964, 30, 40, false}, nullptr},
      {"a turned frame", "{" + Frame("H12-Sword.png", true) + "}",
       Expected{HelperID::H12, "H12-Sword", 10, 964, 30, 40, true}, nullptr},
      {"a key without an extension", "{" + Frame("H01-Leg", false) + "}",
       Expected{HelperID::H01, "H01-Leg", 10, 964, 30, 40, false}, nullptr},
      {"the meta entry is skipped", "{" + Frame("meta", false) + "}", std::nullopt, nullptr},
      {"a frame of no hero is skipped, not read as the first hero",
       "{" + Frame("Cape-Arm.png", false) + "}", std::nullopt, "names no hero"},
      {"bad JSON", "{" + Frame("H01-Leg.png", false), std::nullopt,
       "HelperLayout is not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::LogCapture log;
    // ParseLayout clears the previous layout first, so neither the built-in frames nor those of an
    // earlier case can count towards the sizes checked below.
    roster->ParseLayout(c.text);
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged));
    } else {
      EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    }
    if (!c.frame) {
      EXPECT_TRUE(roster->allHelpersLayout.empty());
      continue;
    }
    ASSERT_EQ(roster->allHelpersLayout.size(), 1u);
    const auto* frames = roster->GetHelperLayout(c.frame->hero);
    ASSERT_NE(frames, nullptr);
    ASSERT_EQ(frames->count(c.frame->name), 1u);
    const HelperLayout& frame = frames->at(c.frame->name);
    EXPECT_EQ(frame.name, c.frame->name);
    EXPECT_FLOAT_EQ(frame.pointX, c.frame->x);
    EXPECT_FLOAT_EQ(frame.pointY, c.frame->y);
    EXPECT_FLOAT_EQ(frame.sizeX, c.frame->w);
    EXPECT_FLOAT_EQ(frame.sizeY, c.frame->h);
    EXPECT_EQ(frame.rotated, c.frame->rotated);
  }
}

TEST_F(HelperLayoutTest, AMissingDocumentIsLoggedAndLeavesNoFrames) {
  testing_support::TempDir empty;
  const std::filesystem::path root = platform::Resources::Root();
  platform::Resources::SetRoot(empty.path());
  testing_support::LogCapture log;
  // The layout is read while the component is being added, so the root has to point at the empty
  // directory before this line.
  HelperModel* bare = platform::GameObject::Create("BareHelperModel")->AddComponent<HelperModel>();
  // The root is shared by everything that loads resources in this process, so it goes back as soon
  // as the component exists.
  platform::Resources::SetRoot(root);
  EXPECT_TRUE(log.Contains("Can't load HelperLayout.json"));
  EXPECT_TRUE(bare->allHelpersLayout.empty());
  platform::GameObject::DestroyImmediate(bare->gameObject());
}

}  // namespace
