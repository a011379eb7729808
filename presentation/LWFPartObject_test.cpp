/*
 * Checks that the part-flags parser keeps good lines and warns about bad ones, and that a worn
 * part hides its sprite and logs a single error when its flags file is absent.
 */
#include "presentation/LWFPartObject.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"

namespace {

TEST(LWFPartFlagsTest, PlacementsReadPerPartAndFrameAndBadLinesAreSkipped) {
  testing_support::LogCapture log;
  const auto parts = LWFPartFlags::Parse(
      "Weapon,1,0.5,2.0,1.5708\r\n"
      "Hat,1,0,0,0\n"
      "Weapon,3,-0.25,1,0\n"
      "\n"
      "Weapon,2,1,1\n"            // a column short
      "Weapon,x,1,1,0\n"          // no frame
      "Weapon,0,1,1,0\n"          // frames count from 1
      "Weapon,999999999,1,1,0\n"  // past any movie
      "../Hat,2,1,1,0\n"          // not a part name
      "Hat,2,1,1,0,extra\n",
      "test");
  // One warning for each of the six malformed lines; the empty line is passed over without one.
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 6);
  ASSERT_EQ(parts.size(), 2u);
  const auto& weapon = parts.at("Weapon");
  // The frame is the index, so a highest kept frame of 3 gives slots 0 to 3.
  ASSERT_EQ(weapon.size(), 4u);
  EXPECT_TRUE(weapon[1].known);
  EXPECT_FLOAT_EQ(weapon[1].x, 0.5f);
  EXPECT_FLOAT_EQ(weapon[1].y, 2.0f);
  EXPECT_NEAR(weapon[1].degrees, 90.0f, 1e-3);
  EXPECT_FALSE(weapon[2].known) << "its line was skipped";
  EXPECT_FLOAT_EQ(weapon[3].x, -0.25f);
  EXPECT_EQ(parts.at("Hat").size(), 2u);
}

TEST(LWFPartObjectTest, APartIsNotDrawnWithoutItsMovie) {
  testing_support::HeadlessEngine engine;
  testing_support::LogCapture log;
  auto* go = platform::GameObject::Create("Weapon");
  // Kept inactive while the fields are filled in, so path, part and sprite are set before
  // activation.
  go->SetActive(false);
  auto* sprite = go->AddComponent<platform::Sprite>();
  auto* part = go->AddComponent<LWFPartObject>();
  part->partFlagsPath = "Movies/NoSuchMovie/PartFlags";
  part->part = "Weapon";
  part->sprite = sprite;
  go->SetActive(true);
  engine.Step();
  EXPECT_FALSE(sprite->enabled());
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1) << "the missing flags are reported once";
  // A second frame shows that the failed lookup is not logged again.
  engine.Step();
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
}

}  // namespace
