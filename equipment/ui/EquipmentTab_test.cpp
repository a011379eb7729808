// The tab's "Higher" mark: every item of a slot with nothing worn; otherwise only an unworn item
// of the worn one's bonus type that is the best of its kind and better than the worn one.
#include <gtest/gtest.h>

#include "equipment/EquipmentTestFixture.h"
#include "equipment/ui/EquipmentTabScript.h"
#include "player/screens/PlayerScreensHooks.h"
#include "testing/HookSnapshot.h"

namespace {

class EquipmentTabTest : public equipment_test::EquipmentFixture {};

TEST_F(EquipmentTabTest, HigherMarksTheBestOfTheWornBonusTypeAboveTheWornOne) {
  const struct {
    const char* name;
    double worn;              // value of the worn item; < 0 for nothing worn
    double candidate, other;  // the item asked about and another of the worn type
    bool otherType;           // the item asked about has another bonus type
    bool higher;
  } cases[] = {
      {"nothing worn", -1, 1, 5, false, true},
      {"more than the worn, the best", 2, 3, 1, false, true},
      {"more than the worn, not the best", 2, 3, 4, false, false},
      {"less than the worn", 2, 1, 1, false, false},
      {"equal to the worn", 2, 2, 1, false, false},
      {"equal to a better one", 2, 3, 3, false, true},
      {"another bonus type", 2, 9, 1, true, false},
  };
  long long slot = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    model->ClearAll();
    EquipmentInfo* candidate = Own("Hat_Cap", slot++, 10);
    EquipmentInfo* other = Own("Hat_Cap", slot++, 10);
    ASSERT_NE(candidate, nullptr);
    ASSERT_NE(other, nullptr);
    candidate->SetPrimaryBonus(c.otherType ? BonusType::GoldAll : BonusType::AllDamage,
                               ZVDouble(c.candidate));
    other->SetPrimaryBonus(BonusType::AllDamage, ZVDouble(c.other));
    if (c.worn >= 0) {
      EquipmentInfo* worn = Own("Hat_Cap", slot++, 10);
      worn->SetPrimaryBonus(BonusType::AllDamage, ZVDouble(c.worn));
      model->Equip(worn);
      EXPECT_FALSE(EquipmentTabScript::IsHigher(*worn));
    }
    EXPECT_EQ(EquipmentTabScript::IsHigher(*candidate), c.higher);
  }
}

// The stats block names the damage the worn Slash item boosts; tap damage stands in without one,
// for another kind, and for pet damage before any pet has come.
TEST_F(EquipmentTabTest, TheMainDamageSourceFollowsTheWornSlashItem) {
  testing_support::HookSnapshot<PlayerScreensHooks> hooks;
  const struct {
    const char* name;
    BonusType slash;  // None: nothing worn there
    bool petsStarted;
    const char* label;
    double value;
  } cases[] = {
      {"nothing worn", BonusType::None, true, "TAP_DAMAGE", -1},
      {"pet damage before pets", BonusType::PetDamage, false, "TAP_DAMAGE", -1},
      {"pet damage", BonusType::PetDamage, true, "PET_DAMAGE", 42},
      {"another kind", BonusType::GoldAll, true, "TAP_DAMAGE", -1},
  };
  long long slot = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    model->ClearAll();
    PlayerScreensHooks::Get().startedGivingPets = [&c] { return c.petsStarted; };
    PlayerScreensHooks::Get().petDamage = [] { return ZVDouble(42); };
    if (c.slash != BonusType::None) {
      EquipmentInfo* slash = Own("Slash_Embers", slot++, 10);
      ASSERT_NE(slash, nullptr);
      slash->SetPrimaryBonus(c.slash, ZVDouble(2));
      model->Equip(slash);
    }
    const EquipmentTabScript::MainDamage main = EquipmentTabScript::GetMainDamage();
    EXPECT_EQ(main.labelID, c.label);
    if (c.value >= 0) EXPECT_EQ(static_cast<double>(main.value), c.value);
  }
}

}  // namespace
