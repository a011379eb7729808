/*
 * Checks how a Gorak lord is built from a blueprint and how its health pools, exposed layers,
 * enchantments and debuff counts follow its parts, along with the parsing of damage history. Most
 * tests start from the fixture's Blueprint, whose arguments are the lord's health, the health per
 * body part and the health per armour part. Entries are edited by index before the lord is built:
 * 0 and 1 are the body's head and upper chest, 8 and 9 the same spots in armour. The tests then
 * hit or edit parts and compare the lord's sums with the parts' own figures, since the two must
 * move together.
 */
#include "raid/battle/GorakLordInfo.h"

#include <gtest/gtest.h>

#include "raid/RaidCombatEvents.h"
#include "raid/RaidTestFixture.h"
#include "testing/LogCapture.h"

namespace {

using raid_test::Json;
using raid_test::TestDebuff;

class GorakLordTest : public raid_test::RaidFixture {};

// The growth modifier scales the lord and its parts alike: at 1.5 the lord's 1000 becomes 1500, a
// body part's 100 becomes 150 and an armour part's 50 becomes 75.
TEST_F(GorakLordTest, BlueprintSetsTotalsStatesAndExposure) {
  Json blueprint = Blueprint(1000, 100, 50);
  blueprint["parts"][0]["current_hp"] = 0;  // BodyHead starts beaten
  blueprint["parts"][8]["enchanted"] = true;  // ArmorHead
  blueprint["parts"][1]["enchanted"] = true;  // a body part: ignored
  GorakLordInfo lord(blueprint, 1.5);
  EXPECT_EQ(lord.EnemyID, RaidEnemy::Enemy1);
  EXPECT_DOUBLE_EQ(lord.TotalHP, 1500);
  // Parts without health are kept too: the document has 65, of which only the eight body and eight
  // armour parts have health here.
  EXPECT_EQ(lord.MonsterParts().size(), 65u);
  EXPECT_EQ(lord.MonsterPartsWithHealth().size(), 16u);
  EXPECT_DOUBLE_EQ(lord.BodyTotalHP, 8 * 150);
  // The beaten head still counts towards the total but adds nothing to the current sum, so seven
  // of the eight parts remain.
  EXPECT_DOUBLE_EQ(lord.BodyCurrentHP, 7 * 150);
  EXPECT_DOUBLE_EQ(lord.ArmorTotalHP, 8 * 75);
  EXPECT_TRUE(lord.IsArmorEnabled);
  // Two entries ask for an enchantment but only the armour one counts, so the enchantment pool is
  // that single part's 75.
  EXPECT_EQ(lord.NumEnchants, 1);
  EXPECT_EQ(lord.NumActiveEnchants, 1);
  EXPECT_DOUBLE_EQ(lord.EnchantTotalHP, 75);
  EXPECT_FALSE(lord.FindPart(RaidEnemyPart::BodyChestUpper)->IsEnchanted);
  EXPECT_EQ(lord.FindPart(RaidEnemyPart::BodyHead)->State, RaidEnemyPartState::Defeated);
  EXPECT_EQ(lord.FindPart(RaidEnemyPart::BodyChestUpper)->State, RaidEnemyPartState::Default);
  EXPECT_EQ(lord.FindPart(RaidEnemyPart::SkeletonChestLower)->State, RaidEnemyPartState::None);
  // Every armoured position shows armour, the beaten head's walk stops at its body.
  EXPECT_EQ(lord.GetExposedPartCount(RaidEnemyPartType::Armor), 7);
  // The three counts add up to the eight positions: seven show armour, and the head alone counts
  // as skeleton because its body is already beaten.
  EXPECT_EQ(lord.GetExposedPartCount(RaidEnemyPartType::Skeleton), 1);
  EXPECT_EQ(lord.GetExposedPartCount(RaidEnemyPartType::Body), 0);
}

// With no part holding health, each of the eight positions falls through to its skeleton.
TEST_F(GorakLordTest, BlueprintWithoutPartsHasNoArmourAndShowsSkeletons) {
  GorakLordInfo lord(Json{{"enemy_id", "Enemy2"}, {"total_hp", 10}}, 1);
  EXPECT_FALSE(lord.IsArmorEnabled);
  EXPECT_DOUBLE_EQ(lord.BodyTotalHP + lord.ArmorTotalHP, 0);
  EXPECT_EQ(lord.GetExposedPartCount(RaidEnemyPartType::Skeleton), 8);
  EXPECT_EQ(lord.GetExposedPartCount(RaidEnemyPartType::Body), 0);
  EXPECT_EQ(lord.GetExposedPartCount(RaidEnemyPartType::Armor), 0);
  // An empty blueprint leaves a total of 0, and the percentage must then be 0 rather than the
  // result of a division by zero.
  EXPECT_FLOAT_EQ(GorakLordInfo(Json::object(), 1).GetHealthPercent(), 0.0f);
}

// An entry with an unknown name is counted, since a fight is refused on that count, while an entry
// that is no dictionary is not. Neither adds health: the body sum stays at 8 * 100, without the 5
// of the tail.
TEST_F(GorakLordTest, UnknownPartIsSkippedAndLogged) {
  testing_support::LogCapture logs;
  Json blueprint = Blueprint(1000, 100, 0);
  blueprint["parts"].push_back(Json{{"part_id", "BodyTail"}, {"current_hp", 5}, {"total_hp", 5}});
  blueprint["parts"].push_back(7);  // not a dictionary: skipped silently
  GorakLordInfo lord(blueprint, 1);
  EXPECT_EQ(lord.UnknownPartEntries(), 1);
  EXPECT_TRUE(logs.Contains("BodyTail"));
  EXPECT_DOUBLE_EQ(lord.BodyTotalHP, 800);
}

// One hit per layer: what it deals and where it is taken from.
TEST_F(GorakLordTest, HitsPerLayer) {
  ServerVarsModel::raidSkeletonMultiplier = 2;
  struct Case {
    const char* name;
    RaidEnemyPart part;
    double damage;
    double dealt, lordHP, partHP, armourHP;
  };
  // Each row starts from a lord of 1000 with 50 on every body and armour part, so either layer
  // sums to 400. The skeleton row deals 10 * 2 = 20 to the lord alone; the armour row takes 30
  // from its part and the armour sum, 50 to 20 and 400 to 370, and leaves the lord at 1000.
  const Case cases[] = {
      {"body, less than 1 deals 1", RaidEnemyPart::BodyChestUpper, 0.2, 1, 999, 49, 400},
      {"body, capped by its health", RaidEnemyPart::BodyChestUpper, 80, 50, 950, 0, 400},
      {"skeleton, multiplied, lord only", RaidEnemyPart::SkeletonChestUpper, 10, 20, 980, 0, 400},
      {"armour leaves the lord", RaidEnemyPart::ArmorChestUpper, 30, 30, 1000, 20, 370},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new lord for each row keeps one hit from changing the figures of the next.
    GorakLordInfo lord(Blueprint(1000, 50, 50), 1);
    RaidPartDamagedEvent hit(RaidCombatEventType::Tap, c.damage, c.part);
    lord.DamageMonsterPart(hit);
    EXPECT_DOUBLE_EQ(hit.DamageDealt, c.dealt);
    EXPECT_DOUBLE_EQ(lord.CurrentHP(), c.lordHP);
    EXPECT_DOUBLE_EQ(lord.ArmorCurrentHP, c.armourHP);
    const RaidEnemyPartInfo* part = lord.FindPart(c.part);
    // A skeleton has no health of its own to compare, so the partHP of its row is only a filler.
    if (!part->IsSkeleton()) {
      EXPECT_DOUBLE_EQ(part->CurrentHP, c.partHP);
    }
  }
}

// The armour head holds 20 and takes a hit of 100, so it falls at once. Its position must move
// from the armour count to the body count, and its enchantment must leave both the active count
// and the enchantment pool.
TEST_F(GorakLordTest, DestroyingALayerExposesTheOneBeneathAndFiresOnce) {
  Json blueprint = Blueprint(1000, 50, 20);
  blueprint["parts"][8]["enchanted"] = true;  // ArmorHead
  GorakLordInfo lord(blueprint, 1);
  RaidEnemyPartInfo* armour = lord.FindPart(RaidEnemyPart::ArmorHead);
  int defeats = 0;
  platform::Connection c = armour->RaidEnemyPartDefeatedDelegate.Connect([&] { ++defeats; });
  RaidPartDamagedEvent hit(RaidCombatEventType::Tap, 100, RaidEnemyPart::ArmorHead);
  lord.DamageMonsterPart(hit);
  EXPECT_EQ(lord.GetExposedPartCount(RaidEnemyPartType::Armor), 7);
  EXPECT_EQ(lord.GetExposedPartCount(RaidEnemyPartType::Body), 1);
  EXPECT_EQ(lord.NumActiveEnchants, 0);
  EXPECT_DOUBLE_EQ(lord.EnchantCurrentHP, 0);
  // A spent part hit again is not defeated a second time.
  armour->DealDamage(5);
  // Half a point is below 1 and so still means spent; it must neither revive the part nor fire the
  // event again.
  armour->SetCurrentHP(0.5);
  EXPECT_EQ(defeats, 1);
  // The walk may start at any layer of a position. When health is needed it passes over the fallen
  // armour to the body; otherwise it returns the armour even though that is spent.
  EXPECT_EQ(lord.GetOutermostPart(RaidEnemyPart::SkeletonHead, true)->Part, RaidEnemyPart::BodyHead);
  EXPECT_EQ(lord.GetOutermostPart(RaidEnemyPart::SkeletonHead, false)->Part,
            RaidEnemyPart::ArmorHead);
  EXPECT_EQ(lord.GetInnermostPart(RaidEnemyPart::ArmorHead)->Part, RaidEnemyPart::SkeletonHead);
}

// Where a tap lands as the layers fall: the outermost standing layer over the wanted spot, then
// any part with health left, then the bare skeleton while the lord lives (the hit points the
// parts do not hold are the skeleton's to take), and nothing once the lord is down.
TEST_F(GorakLordTest, TheTappablePartFollowsTheLayersDownToTheSkeleton) {
  // Takes the blueprint by value and returns the edited copy. Only current health is cleared, so
  // the beaten parts keep their totals and still count as parts with health.
  auto beaten = [](Json blueprint, bool armour, bool body, double lordHP) {
    for (Json& part : blueprint["parts"]) {
      const std::string id = part["part_id"];
      if ((armour && id.starts_with("Armor")) || (body && id.starts_with("Body"))) part["current_hp"] = 0;
    }
    blueprint["current_hp"] = lordHP;
    return blueprint;
  };
  struct Case {
    const char* what;
    bool armourDown, bodyDown;
    double lordHP;
    RaidEnemyPart expected;
  };
  // The wanted part is the chest's body in every row, so the expected part shows which layer
  // answers for it. The last two rows differ only in the lord's own health, 50 against 0, which
  // decides between the skeleton and None.
  const Case cases[] = {
      {"the armour over the chest", false, false, 1000, RaidEnemyPart::ArmorChestUpper},
      {"the body under the fallen armour", true, false, 1000, RaidEnemyPart::BodyChestUpper},
      {"the bare skeleton takes the rest", true, true, 50, RaidEnemyPart::SkeletonChestUpper},
      {"nothing once the lord is down", true, true, 0, RaidEnemyPart::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GorakLordInfo lord(beaten(Blueprint(1000, 50, 20), c.armourDown, c.bodyDown, c.lordHP), 1);
    EXPECT_EQ(lord.FirstTappablePart(RaidEnemyPart::BodyChestUpper), c.expected);
  }
  // Only the chest fallen: another part that still has health, never the chest's skeleton.
  Json chestDown = Blueprint(1000, 50, 0);
  for (Json& part : chestDown["parts"]) {
    if (part["part_id"] == "BodyChestUpper") part["current_hp"] = 0;
  }
  const GorakLordInfo lord(chestDown, 1);
  const RaidEnemyPart other = lord.FirstTappablePart(RaidEnemyPart::BodyChestUpper);
  // The other seven body parts still hold 50, and which of them is chosen is left open. This check
  // must stop the test on a null part, because the lines below read through the pointer.
  ASSERT_NE(lord.FindPart(other), nullptr);
  EXPECT_NE(other, RaidEnemyPart::BodyChestUpper);
  EXPECT_GT(lord.FindPart(other)->CurrentHP, 0);
}

// The counts are of parts, not of debuffs: two debuffs of one card on the same armour count once
// and announce one change.
TEST_F(GorakLordTest, DebuffCountsAndTheirMoveOnDefeat) {
  GorakLordInfo lord(Blueprint(1000, 50, 20), 1);
  std::vector<std::pair<RaidCardID, int>> idCounts;
  platform::Connection c = lord.DebuffedIDPartCountChangedDelegate.Connect(
      [&](RaidCardID card, int n) { idCounts.emplace_back(card, n); });
  RaidEnemyPartInfo* armour = lord.FindPart(RaidEnemyPart::ArmorHead);
  RaidEnemyPartInfo* body = lord.FindPart(RaidEnemyPart::BodyHead);
  auto a = std::make_shared<TestDebuff>(armour, RaidSkillCategory::Affliction,
                                        RaidCardID::PoisonAttack, 2);
  auto b = std::make_shared<TestDebuff>(armour, RaidSkillCategory::Affliction,
                                        RaidCardID::PoisonAttack, 0);
  armour->AddDebuff(a);
  armour->AddDebuff(b);
  EXPECT_EQ(lord.GetDebuffedIDPartCount(RaidCardID::PoisonAttack), 1);
  EXPECT_EQ(idCounts.size(), 1u);
  // The armour falls: the debuff with stacks moves to the body, the empty one stays.
  armour->SetCurrentHP(0);
  EXPECT_EQ(a->part(), body);
  EXPECT_EQ(body->Debuffs.size(), 1u);
  EXPECT_EQ(armour->Debuffs.size(), 1u);
  // After the move the armour still holds the empty debuff and the body holds the one with stacks,
  // so two parts now carry the category.
  EXPECT_EQ(lord.GetDebuffedCategoryPartCount(RaidSkillCategory::Affliction), 2);
  // The body covers a skeleton: its debuffs stay when it falls.
  body->SetCurrentHP(0);
  EXPECT_EQ(body->Debuffs.size(), 1u);
  lord.ClearDebuffs();
  // Clearing must reach both the debuff that moved and the one left on the fallen armour, and
  // clean up each exactly once.
  EXPECT_EQ(a->cleanUps, 1);
  EXPECT_EQ(b->cleanUps, 1);
  EXPECT_EQ(lord.GetDebuffedIDPartCount(RaidCardID::PoisonAttack), 0);
  EXPECT_EQ(lord.GetDebuffedCategoryPartCount(RaidSkillCategory::Affliction), 0);
}

// A copy owns its own parts, so they must be found through the copy and keep their health and
// enchantment, while debuffs stay with the original.
TEST_F(GorakLordTest, CopyKeepsHealthAndEnchantsButNoDebuffs) {
  Json blueprint = Blueprint(0.5, 50, 20);
  blueprint["parts"][9]["enchanted"] = true;
  GorakLordInfo lord(blueprint, 1);
  lord.FindPart(RaidEnemyPart::BodyHead)
      ->AddDebuff(std::make_shared<TestDebuff>(lord.FindPart(RaidEnemyPart::BodyHead),
                                               RaidSkillCategory::Burst, RaidCardID::ImpactAttack, 1));
  GorakLordInfo copy(lord);
  // Health below 1 is stored as 0, so a lord built with 0.5 is already beaten, and its copy too.
  EXPECT_DOUBLE_EQ(copy.CurrentHP(), 0);
  EXPECT_TRUE(copy.FindPart(RaidEnemyPart::ArmorChestUpper)->IsEnchanted);
  EXPECT_DOUBLE_EQ(copy.FindPart(RaidEnemyPart::BodyHead)->CurrentHP, 50);
  EXPECT_TRUE(copy.FindPart(RaidEnemyPart::BodyHead)->Debuffs.empty());
  // Each copied part must point back at the copy; a pointer to the original would send later
  // damage to the wrong lord.
  EXPECT_EQ(copy.FindPart(RaidEnemyPart::BodyHead)->gorakLord, &copy);
  EXPECT_EQ(copy.GetExposedPartCount(RaidEnemyPartType::Armor), 8);
}

TEST_F(GorakLordTest, DeathPercent) {
  struct Case {
    double lordHP, partHP;
    float expected;
  };
  // The result is the part's health less the lord's, over the part's total of 100: (50 - 30) / 100
  // = 0.2 and (50 - 80) / 100 = -0.3. A spent part gives -1 instead of the -0.3 that formula would
  // yield.
  const Case cases[] = {{30, 50, 0.2f}, {80, 50, -0.3f}, {30, 0, -1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lordHP);
    Json blueprint = Blueprint(c.lordHP, 100, 0);
    blueprint["parts"][0]["current_hp"] = c.partHP;
    GorakLordInfo lord(blueprint, 1);
    EXPECT_NEAR(lord.GetDeathPercent(RaidEnemyPart::BodyHead), c.expected, 1e-6);
  }
}

// Edits above a part's total are cut to it: 100 on an armour part of 40 leaves the armour sum
// full, and 2000 on a body part does not lift the lord above 1000.
TEST_F(GorakLordTest, PracticeEditsStayWithinTotals) {
  GorakLordInfo lord(Blueprint(1000, 100, 40), 1);
  lord.SetPartHealth(RaidEnemyPart::ArmorHead, 100, true);
  EXPECT_DOUBLE_EQ(lord.ArmorCurrentHP, lord.ArmorTotalHP);
  lord.SetPartHealth(RaidEnemyPart::BodyHead, 2000, true);
  EXPECT_DOUBLE_EQ(lord.CurrentHP(), 1000);
  lord.ModifyEnchantStatus(RaidEnemyPart::ArmorHead, true);
  // Enchanting a part that is already enchanted must not count it twice, or removing it once would
  // leave a count behind.
  lord.ModifyEnchantStatus(RaidEnemyPart::ArmorHead, true);
  EXPECT_EQ(lord.NumEnchants, 1);
  lord.ModifyEnchantStatus(RaidEnemyPart::ArmorHead, false);
  EXPECT_EQ(lord.NumEnchants, 0);
  EXPECT_DOUBLE_EQ(lord.EnchantCurrentHP, 0);
}

// Damage may come as a number or as numeric text. TotalHPReduced goes to its own field and the
// unknown Tail is dropped, so one part remains.
TEST_F(GorakLordTest, DamageHistoryParsing) {
  auto history = GorakLordDamageHistory::TryParse(Json{
      {"sequence_index", 2},
      {"damage_log", {{"BodyHead", "12.5"}, {"TotalHPReduced", 40}, {"Tail", 3}}}});
  ASSERT_TRUE(history);
  EXPECT_EQ(history->SequenceId, 2);
  EXPECT_DOUBLE_EQ(history->TotalHpReduced, 40);
  EXPECT_EQ(history->PartDamageDict.size(), 1u);
  testing_support::LogCapture logs;
  // A missing sequence index or a damage that is not a number rejects the whole entry rather than
  // returning part of it.
  EXPECT_FALSE(GorakLordDamageHistory::TryParse(Json{{"damage_log", Json::object()}}));
  EXPECT_FALSE(GorakLordDamageHistory::TryParse(
      Json{{"sequence_index", 0}, {"damage_log", {{"BodyHead", "much"}}}}));
}

}  // namespace
