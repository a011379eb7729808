// The sword master's body-part layout: the built-in atlas description and the parse of its
// entries, turned or not, with the entries it skips and the faults it logs.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/io/Resources.h"
#include "player/model/PlayerModelTestFixture.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace {

class PlayerLayoutTest : public player_test::PlayerFixture {};

TEST_F(PlayerLayoutTest, TheBuiltInLayoutSortsEveryDrawnPieceIntoItsSlot) {
  // The capture has to exist before the parse, or the errors it counts would be missed.
  testing_support::LogCapture log;
  player->layouts().ParsePlayerLayout();
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
  struct Slot {
    EquipmentCategory category;
    size_t pieces;
  } slots[] = {
      {EquipmentCategory::Hat, 2}, {EquipmentCategory::Weapon, 1}, {EquipmentCategory::Suit, 12}};
  for (const Slot& slot : slots) {
    SCOPED_TRACE(EnumName(slot.category));
    const auto* pieces = player->layouts().GetPlayerLayout(slot.category);
    ASSERT_NE(pieces, nullptr);
    EXPECT_EQ(pieces->size(), slot.pieces);
    for (const auto& [name, piece] : *pieces) {
      SCOPED_TRACE(name);
      EXPECT_EQ(piece.name, name);
      // Every piece lies inside the 512-texel atlas.
      EXPECT_GE(piece.point.x, 0);
      EXPECT_GE(piece.point.y, 0);
      EXPECT_LE(piece.point.x + piece.size.x, 512);
      EXPECT_LE(piece.point.y + piece.size.y, 512);
    }
  }
  ASSERT_NE(player->layouts().GetPlayerLayout(EquipmentCategory::Hat), nullptr);
  EXPECT_EQ(player->layouts().GetPlayerLayout(EquipmentCategory::Hat)->count("Hat"), 1u);
  // A piece that fits no slot is filed under None, so a null here means every built-in piece found
  // its place.
  EXPECT_EQ(player->layouts().GetPlayerLayout(EquipmentCategory::None), nullptr);
}

// Builds one atlas entry as JSON text. The key is used as given, so a row can leave out the
// extension.
std::string Sprite(const std::string& key, bool rotated) {
  // A piece 30 wide and 40 high, stored at (10, 20); turned, the atlas holds it 40 by 30.
  const std::string frame =
      rotated ? R"({"x":10,"y":20,"w":40,"h":30})" : R"({"x":10,"y":20,"w":30,"h":40})";
  const std::string source = rotated ? R"({"w":40,"h":30})" : R"({"w":30,"h":40})";
  return "\"" + key + "\":{\"frame\":" + frame + ",\"rotated\":" + (rotated ? "true" : "false") +
         ",\"sourceSize\":" + source + "}";
}

TEST_F(PlayerLayoutTest, EntriesParseIntoTheirSlotsOrAreSkippedWithTheirFault) {
  struct Expected {
    EquipmentCategory category;
    const char* name;
    float x, y, w, h;
    bool rotated;
  };
  // A row without a piece expects the table to stay empty, and one without a logged text expects
  // no error at all.
  struct Case {
    const char* what;
    std::string text;
    std::optional<Expected> piece;
    const char* logged;
  } cases[] = {
      {"a piece as stored", "{\"frames\":{" + Sprite("Hat.png", false) + "}}",
       Expected{EquipmentCategory::Hat, "Hat", 10, 452, 30, 40, false}, nullptr},
      {"a turned piece", "{\"frames\":{" + Sprite("Sword.png", true) + "}}",
       Expected{EquipmentCategory::Weapon, "Sword", 10, 452, 30, 40, true}, nullptr},
      {"the earlier rule wins", "{\"frames\":{" + Sprite("HatShoulder.png", false) + "}}",
       Expected{EquipmentCategory::Hat, "HatShoulder", 10, 452, 30, 40, false}, nullptr},
      {"a neck goes with the suit", "{\"frames\":{" + Sprite("Neck.png", false) + "}}",
       Expected{EquipmentCategory::Suit, "Neck", 10, 452, 30, 40, false}, nullptr},
      {"a key without an extension", "{\"frames\":{" + Sprite("LegLeft", false) + "}}",
       Expected{EquipmentCategory::Suit, "LegLeft", 10, 452, 30, 40, false}, nullptr},
      {"an unknown piece goes under None", "{\"frames\":{" + Sprite("Cape.png", false) + "}}",
       Expected{EquipmentCategory::None, "Cape", 10, 452, 30, 40, false},
       "Cape doesnt fit in any Category"},
      {"the meta entry is skipped", "{\"meta\":{" + Sprite("Hat.png", false) + "}}", std::nullopt,
       nullptr},
      {"a symbol is skipped", "{\"frames\":{" + Sprite("Symbol.png", false) + "}}", std::nullopt,
       nullptr},
      {"bad JSON", "{\"frames\":{" + Sprite("Hat.png", false), std::nullopt,
       "PlayerLayout is not a JSON object"},
      {"a list, not a dictionary", "[1, 2]", std::nullopt, "PlayerLayout is not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each row, so that a message from an earlier row cannot satisfy a later
    // one.
    testing_support::LogCapture log;
    // The same player parses every row, so the size checks below also prove that each parse, even
    // a failed one, drops the pieces of the one before.
    player->layouts().ParsePlayerLayout(c.text);
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged));
    } else {
      EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    }
    if (!c.piece) {
      EXPECT_TRUE(player->layouts().allPlayerLayout.empty());
      continue;
    }
    ASSERT_EQ(player->layouts().allPlayerLayout.size(), 1u);
    const auto* pieces = player->layouts().GetPlayerLayout(c.piece->category);
    ASSERT_NE(pieces, nullptr);
    // Stops the test here if the name is absent, since at() would throw on it.
    ASSERT_EQ(pieces->count(c.piece->name), 1u);
    const PlayerLayout& piece = pieces->at(c.piece->name);
    EXPECT_EQ(piece.name, c.piece->name);
    EXPECT_FLOAT_EQ(piece.point.x, c.piece->x);
    EXPECT_FLOAT_EQ(piece.point.y, c.piece->y);
    EXPECT_FLOAT_EQ(piece.size.x, c.piece->w);
    EXPECT_FLOAT_EQ(piece.size.y, c.piece->h);
    EXPECT_EQ(piece.rotated, c.piece->rotated);
  }
}

TEST_F(PlayerLayoutTest, AMissingDocumentLeavesTheTableEmptyAndEverySlotSaysSo) {
  testing_support::TempDir empty;
  // The resource root is shared by the whole process, so it is kept here and put back right after
  // the parse; later tests would otherwise look for their files in the empty folder.
  const std::filesystem::path root = platform::Resources::Root();
  platform::Resources::SetRoot(empty.path());
  testing_support::LogCapture log;
  player->layouts().ParsePlayerLayout();
  platform::Resources::SetRoot(root);
  EXPECT_TRUE(log.Contains("Can't load PlayerLayout.json"));
  EXPECT_TRUE(player->layouts().allPlayerLayout.empty());
  // This lookup is what writes the message checked next, so it has to come first.
  EXPECT_EQ(player->layouts().GetPlayerLayout(EquipmentCategory::Hat), nullptr);
  EXPECT_TRUE(log.Contains("Hat doesn't have a set of Layouts"));
}

}  // namespace
