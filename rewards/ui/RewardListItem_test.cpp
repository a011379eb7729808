// The reward row: the icon and texts of each kind of entry, and the challenge icon set.
#include "rewards/ui/RewardListItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/gfx/SpriteSheetFolder.h"
#include "platform/net/Json.h"
#include "rewards/ui/RevealTestFixture.h"
#include "ui/RichTextLabel.h"

namespace {

// Feeds reward strings through RewardListItem::Init and reads back the sprite name, the count text
// and the alpha that result. SetUp registers small icon sets under test names and points a fresh
// row at them, so the expected names do not depend on drawn art. Tests overwrite slots in
// RewardListHooks, which TearDown puts back, while the challenge mode is a global that each test
// sets for itself.
class RewardListItemTest : public reveal_test::RevealTest {
 protected:
  void SetUp() override {
    RevealTest::SetUp();
    platform::SpriteCollection::Register(
        "TestShopIcons", {"iconDiamonds", "iconEquipment", "iconEquipmentLegendary", "iconPetsLvl5",
                          "iconRelics", "iconRelicsOutlined", "iconAvatar", "iconHelperWeapon"});
    platform::SpriteCollection::Register("ChallengeTournamentCollection",
                                         {"diamondCT", "eggIconCT", "ChestEgg5CT"});
    platform::SpriteCollection::Register("TestPets", {"Pet3"});
    platform::SpriteCollection::Register("TestAvatars", {"Avatar7"});
    item = RewardListItem::Create(platform::GameObject::Create("List"), {0, 0, 0});
    // These names must be set before a test calls Init: a new row looks for shop icons in
    // RewardRevealCollection and has no pet or avatar set.
    item->shopCollection = "TestShopIcons";
    item->petIconCollection = "TestPets";
    item->avatarCollection = "TestAvatars";
  }
  void TearDown() override {
    // The hooks are reached through a shared Get(), so a lambda left in place would change the
    // result of later tests.
    listHooks_.Restore();
    RevealTest::TearDown();
  }
  std::string Icon() const { return item->rewardIcon->spriteName(); }
  std::string Count() const { return item->rewardCountText->GetText(); }
  float CountAlpha() const { return item->rewardCountText->label()->color.a; }

  RewardListItem* item = nullptr;
  testing_support::HookSnapshot<RewardListHooks> listHooks_;
};

TEST_F(RewardListItemTest, EntriesShowTheirIconAndAmount) {
  RewardListHooks::Get().relicTotalAmount = [](int units) { return ZVDouble(units * 150.0); };
  // In the cases, "PetsLvl5:Pet3:2" counts x10, five per unit, while "PetsLvl5:2" without a pet
  // name stays x2 under the general icon. "Relics:2" goes through the hook to 2 * 150 = 300 unless
  // relics are fixed. "ExactRelics" skips the hook, so 1.5e3 reads x1.50K.
  struct Case {
    const char* entry;
    bool fixedRelics;
    const char* icon;
    const char* count;
  } cases[] = {
      {"Equipment:Legendary", false, "iconEquipmentLegendary", "x1"},
      {"Equipment:3", false, "iconEquipment", "x3"},
      {"Relics:2", false, "iconRelics", "x300"},
      {"Relics:2", true, "iconRelics", "x2"},
      {"PetsLvl5:Pet3:2", false, "Pet3", "x10"},
      {"PetsLvl5:2", false, "iconPetsLvl5", "x2"},
      {"Diamonds:50", false, "iconDiamonds", "x50"},
      {"ExactRelics:1.5e3", false, "iconRelicsOutlined", "x1.50K"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + (c.fixedRelics ? " fixed" : ""));
    item->Init(RewardClass(c.entry), false, RewardListItem::IconType::Default, c.fixedRelics);
    EXPECT_EQ(Icon(), c.icon);
    EXPECT_EQ(Count(), c.count);
  }
}

TEST_F(RewardListItemTest, AnOwnedAvatarIsFadedAndMarkedOwned) {
  RewardListHooks::Get().isAvatarUnlocked = [](const std::string& a) { return a == "Avatar7"; };
  item->Init(RewardClass("Avatar:Avatar7"));
  EXPECT_EQ(Icon(), "Avatar7");
  EXPECT_FLOAT_EQ(item->rewardIcon->color.a, 0.5f);
  EXPECT_FLOAT_EQ(CountAlpha(), 0.5f);
  // The same row is filled again, so a fade left over from the owned case would show up here as
  // 0.5.
  RewardListHooks::Get().isAvatarUnlocked = [](const std::string&) { return false; };
  item->Init(RewardClass("Avatar:Avatar7"));
  EXPECT_FLOAT_EQ(item->rewardIcon->color.a, 1.0f);
  EXPECT_EQ(Count(), "x1");
}

TEST_F(RewardListItemTest, TheChallengeIconsFollowTheModeUnlessForced) {
  player_test::g_challenge = true;
  item->Init(RewardClass("Diamonds:5"));
  EXPECT_EQ(Icon(), "diamondCT");
  item->Init(RewardClass("Diamonds:5"), false, RewardListItem::IconType::ForceRegular);
  EXPECT_EQ(Icon(), "iconDiamonds");
  player_test::g_challenge = false;
  // The mode is off by now, so only the forced type can have chosen the challenge icon.
  item->Init(RewardClass("Diamonds:5"), false, RewardListItem::IconType::ForceCT);
  EXPECT_EQ(Icon(), "diamondCT");
}

// The challenge icons are drawn by the art build, not by this code: each one a row asks for is
// one the drawn collection holds, or the row shows an empty icon.
TEST_F(RewardListItemTest, EachChallengeIconIsOneTheDrawnArtHolds) {
  std::ifstream in(platform::SpriteSheetFolder::DefaultFolder() /
                   "ChallengeTournamentCollection.json");
  ASSERT_TRUE(in) << "the art build draws the challenge collection";
  std::vector<std::string> frames;
  for (const platform::Json& frame :
       platform::Json::parse(in, nullptr, false).value("frames", platform::Json::array())) {
    frames.push_back(frame.value("name", ""));
  }
  // Replaces the stand-in collection of this test only: the fixture registers it again.
  platform::SpriteCollection::Register("ChallengeTournamentCollection", frames);
  player_test::g_challenge = true;
  for (const char* reward : {"ChallengePoints:5", "Diamonds:5", "MonsterGold:5", "Relics:5",
                             "SkillPoint:1", "EquipmentShards:5", "EquipmentRare:1"}) {
    SCOPED_TRACE(reward);
    // A new row each time: a frame that is missing would leave the last one's icon.
    item = RewardListItem::Create(platform::GameObject::Create("List"), {0, 0, 0});
    item->Init(RewardClass(reward));
    // Only membership is checked, not which icon belongs to which reward.
    EXPECT_NE(std::find(frames.begin(), frames.end(), Icon()), frames.end()) << Icon();
  }
  // The flag is raised after the ASSERT, which can leave the test early, and a failed EXPECT
  // carries on, so a failure does not skip this reset.
  player_test::g_challenge = false;
}

TEST_F(RewardListItemTest, BadValuesLeaveTheAmountAsItWas) {
  testing_support::LogCapture logs;
  item->Init(RewardClass("Diamonds:5"));
  // "lots" is not a number, so the row logs the error and keeps the x5 written by the Init before
  // it.
  item->Init(RewardClass("MonsterGold:lots"));
  EXPECT_EQ(Count(), "x5");
  EXPECT_TRUE(logs.Contains("Monster Gold Reward Value should be an integer."));
  item->Init(RewardClass());  // no entries: nothing changes
  EXPECT_EQ(Count(), "x5");
}

}  // namespace
