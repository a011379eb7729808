// Reward strings: how pieces split into kinds, values and item ids, how they count, merge and
// read as one line.
#include "rewards/RewardClass.h"

#include <gtest/gtest.h>

#include "rewards/RewardModel.h"
#include "testing/HookSnapshot.h"

namespace {

// One reward string and what its entry at `index` should hold. In itemId, nullopt means the piece
// had no colon, while an empty string means it had one but named no item.
struct ParseCase {
  const char* text;
  int entries;
  int index;
  RewardID kind;
  std::optional<std::string> value;
  std::optional<std::string> itemId;
};

TEST(RewardClassTest, PiecesBecomeKindsValuesAndItemIds) {
  // The ';' that ends "Diamonds:5;" makes a second, empty entry. In "pet:Pet7:5" the type "pet"
  // takes no item id, so "petPet7" is looked up as a sub-kind, gives None and leaves the item id
  // empty.
  const ParseCase cases[] = {
      {"Diamonds:50", 1, 0, RewardID::Diamonds, "50", ""},
      {"Diamonds:5;", 2, 1, RewardID::None, std::nullopt, std::nullopt},
      {"Diamonds:5,Relics:2", 2, 1, RewardID::Relics, "2", ""},
      {"Perk:MakeItRain:2", 1, 0, RewardID::PerkMakeItRain, "2", ""},
      {"Perk:Doom:1", 1, 0, RewardID::PerkDoom, "1", ""},
      {"Equipment:Rare:1", 1, 0, RewardID::EquipmentRare, "1", ""},
      {"Pet:Pet7:5", 1, 0, RewardID::Pet, "5", "Pet7"},
      {"RandomLevelPet:5", 1, 0, RewardID::Pet, "5", ""},
      {"pet:Pet7:5", 1, 0, RewardID::None, "5", ""},
      {"SpecificScroll:S03:a:b", 1, 0, RewardID::SpecificScroll, "a:b", "S03"},
      {"FortuneHelperScroll:3", 1, 0, RewardID::Scroll, "3", ""},
      {"FortuneHelperWeapon:3", 1, 0, RewardID::FortuneWeapon, "3", ""},
      {"RandomPetWithLevel:3", 1, 0, RewardID::PetWithLevel, "3", ""},
      {"ResearchPoints:9", 1, 0, RewardID::GorakResearchPoints, "9", ""},
      {"Nothing", 1, 0, RewardID::None, std::nullopt, std::nullopt},
      {"Diamonds: 5", 1, 0, RewardID::Diamonds, " 5", ""},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.text);
    RewardClass reward(c.text);
    // Ends the test on a wrong entry count, since the arrays are indexed unchecked below.
    ASSERT_EQ(reward.GetNumRewards(), c.entries);
    EXPECT_EQ(reward.RewardTypes[c.index], c.kind);
    EXPECT_EQ(reward.RewardValues[c.index], c.value);
    EXPECT_EQ(reward.RewardItemIDs[c.index], c.itemId);
  }
}

TEST(RewardClassTest, AnEmptyStringHasNoEntriesAndEveryQueryAnswersItsDefault) {
  RewardClass reward("");
  EXPECT_FALSE(reward.RewardString.has_value());
  EXPECT_EQ(reward.GetNumRewards(), 0);
  EXPECT_EQ(reward.GetRewardCount(RewardID::Diamonds), 0);
  // An unparsed reward reads as one space, not as an empty line.
  EXPECT_EQ(reward.CreateRewardText(nullptr, false), " ");
  std::vector<RewardID> ids;
  std::vector<std::string> values, items;
  RewardModel::CombineRewards(reward, ids, values, items);
  EXPECT_TRUE(ids.empty());
}

// A zero counts as zero and "abc" adds nothing, unlike in the reward line, where either one shows
// as 1.
TEST(RewardClassTest, CountsSumParsableValuesOnly) {
  struct Case {
    const char* text;
    RewardID kind;
    float count;
  } cases[] = {
      {"Diamonds:5;Diamonds:10", RewardID::Diamonds, 15},
      {"Diamonds:0", RewardID::Diamonds, 0},
      {"Diamonds:abc;Diamonds:2.5", RewardID::Diamonds, 2.5f},
      {"Relics:3", RewardID::Diamonds, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FLOAT_EQ(RewardClass(c.text).GetRewardCount(c.kind), c.count);
  }
}

// Relics come before diamonds because the line follows the enumeration, although the string names
// diamonds first. Kinds without a text tag appear as a bare number.
TEST(RewardClassTest, RewardLinesWriteEachKindOnceInKindOrder) {
  struct Case {
    const char* text;
    std::string line;
  } cases[] = {
      {"Diamonds:5;Diamonds:10", "<sprite name=diamond>15"},
      {"Diamonds:5;", "<sprite name=diamond>5"},
      {"Diamonds:0", "<sprite name=diamond>1"},
      {"Diamonds:x", "<sprite name=diamond>1"},
      {"Diamonds:2;Relics:3", "<sprite name=relic>3 <sprite name=diamond>2"},
      {"Perk:Doom:1;Perk:ManaPotion:1;Perk:MakeItRain:1",
       "1 1 1"},  // each sub-kind counts alone and has no tag
      {"GorakSouls:7", "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RewardClass(c.text).CreateRewardText(nullptr, false), c.line);
  }
  std::set<RewardID> ignored{RewardID::Relics};
  EXPECT_EQ(RewardClass("Diamonds:2;Relics:3").CreateRewardText(&ignored, false),
            "<sprite name=diamond>2");
}

// Six entries become five. The pet, the avatar and the diamond entry whose value is no number come
// first, unmerged and in string order; the sums follow, 5 + 10 = 15 diamonds and then 2 relics.
// Diamonds lead as in the string, while CreateRewardText would put relics first.
TEST(RewardClassTest, CombiningSumsWholeAmountsAfterTheEntriesKeptApart) {
  RewardClass reward("Diamonds:5;Relics:2;Diamonds:10;Pet:Pet1:3;Avatar:4;Diamonds:x");
  std::vector<RewardID> ids;
  std::vector<std::string> values, items;
  RewardModel::CombineRewards(reward, ids, values, items);
  ASSERT_EQ(ids.size(), 5u);
  EXPECT_EQ(ids[0], RewardID::Pet);
  EXPECT_EQ(values[0], "3");
  EXPECT_EQ(items[0], "Pet1");
  EXPECT_EQ(ids[1], RewardID::Avatar);
  EXPECT_EQ(ids[2], RewardID::Diamonds);
  EXPECT_EQ(values[2], "x");
  EXPECT_EQ(ids[3], RewardID::Diamonds);
  EXPECT_EQ(values[3], "15");
  EXPECT_EQ(ids[4], RewardID::Relics);
  EXPECT_EQ(values[4], "2");
}

TEST(RewardClassTest, EquipmentSetsAndTypedIds) {
  EXPECT_EQ(RewardClass::GetEquipmentSetFromRewardString("EquipmentSet:FireTribe"), "FireTribe");
  EXPECT_EQ(RewardClass::GetEquipmentSetFromRewardString("EquipmentSet"), "");
  EXPECT_EQ(RewardClass::GetEquipmentSetFromRewardString("Equipment:FireTribe"), "");
  // A non-empty type name decides the kind. With an empty one the second text is read as a kind
  // name, and "12" is none.
  EXPECT_EQ(RewardModel::GetSpecificRewardType<RewardID>("", "12"), RewardID::None);
  EXPECT_EQ(RewardModel::GetSpecificRewardType<RewardID>("Relics", "12"), RewardID::Relics);
  EXPECT_EQ(RewardModel::GetSpecificRewardType<RewardID>("", "Diamonds"), RewardID::Diamonds);
  // The key is REWARD_ plus the upper-cased member name; an underscore in the name stays.
  EXPECT_EQ(RewardModel::GetRewardStringID(RewardID::Diamonds), "REWARD_DIAMONDS");
  EXPECT_EQ(RewardModel::GetRewardStringID(RewardID::Mystery_Chest), "REWARD_MYSTERY_CHEST");
}

// Walks the kinds by number, which needs them to run from 0 to kRewardIDCount - 1. Two kinds
// sharing an item type would fail here, as that text can map back to only one of them.
TEST(RewardIDTest, EveryServerItemTypeMapsBackToItsKind) {
  int mapped = 0;
  for (int value = 0; value < kRewardIDCount; ++value) {
    const auto id = static_cast<RewardID>(value);
    std::string_view itemType = RewardIDs::ServerItemType(id);
    if (itemType.empty()) continue;
    ++mapped;
    SCOPED_TRACE(std::string(itemType));
    EXPECT_EQ(RewardModel::ConvertServerToReward(itemType), id);
  }
  // Pins how many kinds have an item type, so an emptied table cannot pass by skipping every kind.
  // Giving a kind an item type, or taking one away, means changing this number.
  EXPECT_EQ(mapped, 40);
  // Server names are not member names: "Diamonds" is no item type, and the perk is known as "doom"
  // while "Doom" gives "None".
  EXPECT_EQ(RewardModel::ConvertServerToReward("Diamonds"), RewardID::None);
  EXPECT_EQ(RewardModel::ConvertServerToPerkID("doom"), "Doom");
  EXPECT_EQ(RewardModel::ConvertServerToPerkID("Doom"), "None");
}

}  // namespace
