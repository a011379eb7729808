// The equipment fairy's offer on the built-in catalogue: the category whose worn item is
// weakest, a rare piece of its bonus type, and the level of the seasonal maximum stage.
#include <gtest/gtest.h>

#include "equipment/EquipmentTestFixture.h"
#include "fairies/FairyEquipmentOffer.h"
#include "server/ServerVarsModel.h"

namespace {

using equipment_test::EquipmentFixture;

int First(int) { return 0; }

class FairyEquipmentOfferTest : public EquipmentFixture {
 protected:
  EquipmentInfo* Wear(const char* id, long long slot, double level) {
    EquipmentInfo* item = Own(id, slot, level);
    if (item) model->Equip(item);
    return item;
  }
};

TEST_F(FairyEquipmentOfferTest, TheLevelFollowsTheStageMultiplierAtTheModifiedStage) {
  struct Case {
    int stage;
    int level;
  };
  // 0.004 x floor(1.2 x stage) ^ 1.5, rounded down.
  const Case cases[] = {{0, 0}, {1, 0}, {100, 5}, {1000, 166}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    EXPECT_EQ(FairyEquipmentOffer::GetFairyEquipmentLevel(c.stage), c.level);
  }
}

TEST_F(FairyEquipmentOfferTest, TheWeakestSlotBelowTheLevelIsImprovedWithARareItemOfItsBonus) {
  EquipmentInfo* worn = nullptr;
  // Nothing worn: the first category, as rarity 1.
  EXPECT_EQ(FairyEquipmentOffer::GetPotentialCategoryToImprove(*model, 100, &worn),
            EquipmentCategory::Weapon);
  EXPECT_EQ(worn, nullptr);

  // Every slot holds a rare item; the hat's is the only one below the level (display levels are
  // a tenth of the level).
  Wear("Weapon_Beam", 1, 5000);
  EquipmentInfo* hat = Wear("Hat_Cap", 2, 10);
  Wear("Suit_ArmorHighTec", 3, 5000);
  Wear("Aura_BlackEnergy", 4, 5000);
  Wear("Slash_EmbersBlue", 5, 5000);
  ASSERT_NE(hat, nullptr);
  EXPECT_EQ(FairyEquipmentOffer::GetPotentialCategoryToImprove(*model, 100, &worn),
            EquipmentCategory::Hat);
  EXPECT_EQ(worn, hat);
  // At a level every worn item reaches, none qualifies.
  EXPECT_EQ(FairyEquipmentOffer::GetPotentialCategoryToImprove(*model, 1, &worn),
            EquipmentCategory::None);

  const auto candidates = FairyEquipmentOffer::AllPotentialRewardEquipments(*model);
  ASSERT_FALSE(candidates.empty());
  for (const EquipmentMetaData* meta : candidates) {
    EXPECT_EQ(meta->Rarity, 2);
    EXPECT_FALSE(meta->LimitedTime);
  }
  const EquipmentFairyData offer =
      FairyEquipmentOffer::GenerateFairyEquipment(*model, 1000, candidates, &First);
  ASSERT_TRUE(offer.currentEquipment.has_value());
  EXPECT_EQ(offer.currentEquipment->ID, hat->ID);
  const EquipmentMetaData* offered = model->GetEquipmentInfo(offer.rewardedEquipment.ID);
  ASSERT_NE(offered, nullptr);
  EXPECT_EQ(offered->Category, EquipmentCategory::Hat);
  EXPECT_EQ(offered->Bonus, hat->PrimaryBonus().Type);
  EXPECT_EQ(offer.rewardedEquipment.Level, 166);
  EXPECT_EQ(offer.maxStageReached, 1000);
  EXPECT_EQ(offer.rewardedEquipment.UniqueID, -1);
}

}  // namespace
