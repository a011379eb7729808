// The pet sprite's several track-flag tables: ids per entry, reading each once, and the point
// of the current frame only while tracking is on.
#include "pets/PetLWFSprite.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/GameObject.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"

namespace {

TEST(PetLWFSprite, EachEntryReadsItsOwnTableOnceAndAMissingOneIsLogged) {
  testing_support::HeadlessEngine engine;
  testing_support::LogCapture logs;
  auto* sprite = platform::GameObject::Create("Pet")->AddComponent<PetLWFSprite>();
  // The middle entry has an empty path, so it must fall back to the class name although its index
  // is in range.
  sprite->trackFlagsAssetDM = {LWFAsset("PetLWFSpriteTest/Track0"), LWFAsset(""),
                               LWFAsset("PetLWFSpriteTest/Track2")};
  struct IdCase {
    int index;
    std::string id;
  };
  // Indices 7 and -1 lie outside the three entries and share the fallback id with entry 1.
  for (const IdCase& c : {IdCase{0, "PetLWFSpriteTest/Track0"}, IdCase{1, "PetLWFSprite"},
                          IdCase{2, "PetLWFSpriteTest/Track2"}, IdCase{7, "PetLWFSprite"},
                          IdCase{-1, "PetLWFSprite"}}) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(sprite->GetTrackID(c.index), c.id);
  }
  // Frame 1 is the current frame of a sprite without a movie.
  sprite->LoadTrackingInfo(
      std::optional<std::string_view>("1,0.5,1.5,3.14159265\n\n2,1,2,0\nbad\n"), 0);
  // Other numbers under an id that already has its table: if they were read, the position below
  // would be 9, 9 and not 0.5, 1.5.
  sprite->LoadTrackingInfo(std::optional<std::string_view>("1,9,9,0\n"), 0);
  // The failed load must not mark entry 2 as read, or the text given to it next would be ignored.
  sprite->LoadTrackingInfo(std::nullopt, 2);
  EXPECT_TRUE(logs.Contains("Error: Failed to load track flags. <PetLWFSprite>"));
  sprite->LoadTrackingInfo(std::optional<std::string_view>("1,7,8,0\n"), 2);
  struct ReadCase {
    const char* what;
    bool tracking;
    int index;
    platform::Vector3 position, rotation;
  };
  // Tables hold radians and the rotation comes back in degrees, so 3.14159265 is expected as 180.
  const ReadCase reads[] = {
      {"tracking off reads nothing", false, 0, {0, 0, 0}, {0, 0, 0}},
      {"the first table, read once", true, 0, {0.5f, 1.5f, 0}, {0, 0, 180}},
      {"a table missing at first, read later", true, 2, {7, 8, 0}, {0, 0, 0}},
      {"no table under the class name", true, 1, {0, 0, 0}, {0, 0, 0}},
  };
  for (const ReadCase& c : reads) {
    SCOPED_TRACE(c.what);
    // The tables are loaded by now, so the zeros of the first case come from the flag and not from
    // missing data.
    sprite->trackObject = c.tracking;
    const platform::Vector3 p = sprite->GetTrackedItemPosition(c.index);
    const platform::Vector3 r = sprite->GetTrackeItemRotation(c.index);
    EXPECT_FLOAT_EQ(p.x, c.position.x);
    EXPECT_FLOAT_EQ(p.y, c.position.y);
    EXPECT_NEAR(r.z, c.rotation.z, 1e-3f);
  }
}

}  // namespace
