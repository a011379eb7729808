// The raid fight in the loaded play scene: a practice fight of the ladder's first level, built
// from the scene's own raid documents, holds the stage's monsters and the sword master still
// while it exists, takes taps into the attack log, ends on its clock and, closed, gives the stage
// back with no raid bonus left.
#include <gtest/gtest.h>

#include <string>

#include "battle/monsters/MonsterModel.h"
#include "battle/swordmaster/PlayerController.h"
#include "player/bonus/BonusModel.h"
#include "raid/ClanDungeonScript.h"
#include "raid/ClanRaidModel.h"
#include "raid/RaidCombatEventLogger.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/effects/RaidSkillScript.h"
#include "startup/StartupTestSupport.h"

namespace {

class RaidWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
  }

  // Goes through the bonus types by index and compares the start of every posted id with the
  // raid's prefixes; the first match ends the search.
  static bool AnyRaidBonus() {
    BonusModel* bonuses = BonusModel::instance();
    // Without a bonus model the loop never runs and the answer is false, the same as when no raid
    // bonus is posted.
    for (int t = 0; bonuses && t < kBonusTypeCount; ++t) {
      if (!bonuses->HasBonus(static_cast<BonusType>(t))) continue;
      for (const std::string& id : bonuses->GetAllBonusIDs(static_cast<BonusType>(t))) {
        for (std::string_view prefix : ClanRaidModel::allBonusPrefixes) {
          if (id.starts_with(prefix)) return true;
        }
      }
    }
    return false;
  }
};

// The checks follow the fight's life in order: held still on creation, attackable after the
// entrance, ended by its clock, and the stage given back after the cleanup.
TEST_F(RaidWiringTest, APracticeFightHoldsTheStageStillAndGivesItBackWhenItCloses) {
  RaidLevelModel* levels = RaidLevelModel::instance();
  MonsterModel* monsters = MonsterModel::instance();
  PlayerController* player = PlayerController::instance();
  ASSERT_NE(levels, nullptr);
  ASSERT_NE(monsters, nullptr);
  ASSERT_NE(player, nullptr);
  const RaidLevelInfo* level = levels->GetRaidLevelInfo(1, 1);
  ASSERT_NE(level, nullptr);
  RaidData raid(RaidType::Practice, GlobalRaidPhase::None);
  raid.Area = level->AreaID;
  // The blueprint is stored under the enemy's id and the sequence names that same id. Both must be
  // in place before SetGoraklordFromBlueprint(0) picks the first entry.
  raid.Blueprints[level->EnemyIDs.at(0)] =
      ClanRaidModel::GetGorakLordBlueprint(level->EnemyIDs.at(0), level->HasArmor, level->BaseHP, 1.0f);
  raid.Sequence->push_back(level->EnemyIDs.at(0));
  ASSERT_TRUE(raid.SetGoraklordFromBlueprint(0));

  ClanDungeonScript* scene = ClanDungeonModel::CreateClanDungeon(raid, {}, -1);
  int panels = 0;
  // Replaces the end panel with a counter, so the check for exactly 1 below catches a panel that
  // never comes as well as one shown twice.
  scene->ShowEndPanel = [&](ClanDungeonScript&) { ++panels; };
  // Checked before any frame has run, so the hold must come from the creation itself and not from
  // a later update.
  EXPECT_FALSE(monsters->canBeDamaged);
  EXPECT_FALSE(player->canAttack);
  // The lord cannot be attacked until its entrance is over; the extra 0.1 s steps past the
  // boundary.
  engine.RunFor(ClanDungeonScript::kFirstLordEntrance + 0.1);
  ASSERT_TRUE(scene->IsMonsterAttackable());
  for (int i = 0; i < 10; ++i) {
    scene->OnPlayerTappedMonsterPart({0, 0}, RaidEnemyPart::BodyChestUpper);
    // One tap to a frame, so the ten taps reach the log as separate ones and the count below can
    // be exact.
    engine.Step();
  }
  EXPECT_EQ(RaidCombatEventLogger::NumberOfTaps(), 10);
  EXPECT_GT(scene->TotalDamageDealt(), 0);
  // The time left is read here, after the entrance and the taps, and 1.5 s are added for the
  // ending to play out.
  engine.RunFor(scene->TimeRemaining() + 1.5);
  EXPECT_TRUE(scene->HasEnded());
  EXPECT_EQ(panels, 1);
  scene->CleanUpAndDestroy(false);
  // A frame passes after the cleanup before the dungeon is expected to be gone.
  engine.Step();
  EXPECT_EQ(ClanDungeonModel::currentDungeon(), nullptr);
  EXPECT_TRUE(monsters->canBeDamaged);
  EXPECT_TRUE(player->canAttack);
  EXPECT_FALSE(AnyRaidBonus());
}

// The deck's cards fight in the real scene: their scripts proc on taps, afflictions tick, the
// support card's row stands for the fight only.
TEST_F(RaidWiringTest, TheDecksCardsActInAPracticeFightAndLeaveWithIt) {
  RaidLevelModel* levels = RaidLevelModel::instance();
  RaidCardModel* cards = RaidCardModel::instance();
  ASSERT_NE(levels, nullptr);
  ASSERT_NE(cards, nullptr);
  platform::Json held{{"cards", platform::Json::array()}};
  for (const char* card : {"SkullBash", "PoisonAttack", "ImpactAttack"}) {
    held["cards"].push_back(platform::Json{{"skill_name", card}, {"level", 10},
                                           {"quantity_received", 1}, {"quantity_spent", 0}});
  }
  // Loaded before the dungeon is created, so its card scripts find the three cards held at level
  // 10.
  cards->LoadCardsFromDict(held, false);
  const RaidLevelInfo* level = levels->GetRaidLevelInfo(1, 1);
  ASSERT_NE(level, nullptr);
  RaidData raid(RaidType::Practice, GlobalRaidPhase::None);
  raid.Area = level->AreaID;
  // 1e9 HP in place of the level's BaseHP, so the lord does not fall in the middle of the 60 taps.
  raid.Blueprints[level->EnemyIDs.at(0)] =
      ClanRaidModel::GetGorakLordBlueprint(level->EnemyIDs.at(0), level->HasArmor, 1e9, 1.0f);
  raid.Sequence->push_back(level->EnemyIDs.at(0));
  ASSERT_TRUE(raid.SetGoraklordFromBlueprint(0));

  ClanDungeonScript* scene = ClanDungeonModel::CreateClanDungeon(
      raid, {RaidCardID::SkullBash, RaidCardID::PoisonAttack, RaidCardID::ImpactAttack}, -1);
  scene->ShowEndPanel = [](ClanDungeonScript&) {};
  ASSERT_EQ(scene->SkillScripts().size(), 3u);
  BonusModel* bonuses = BonusModel::instance();
  // Looks for one exact id, where AnyRaidBonus goes by prefix, so the test can follow a single
  // card's row from posting to removal.
  auto posted = [&](BonusType type, const std::string& id) {
    for (const std::string& i : bonuses->GetAllBonusIDs(type)) {
      if (i == id) return true;
    }
    return false;
  };
  // Checked before the entrance and the first tap: the support card's row comes with the fight and
  // does not wait for a hit.
  EXPECT_TRUE(posted(BonusType::BurstDamage, "ImpactAttack.BurstDamage"));
  engine.RunFor(ClanDungeonScript::kFirstLordEntrance + 0.1);
  ASSERT_TRUE(scene->IsMonsterAttackable());
  for (int i = 0; i < 60; ++i) {
    // Even rounds hit the head and odd ones the chest, 30 taps each, so the cards act on more than
    // one part.
    scene->OnPlayerTappedMonsterPart({0, 0}, i % 2 ? RaidEnemyPart::BodyChestUpper : RaidEnemyPart::BodyHead);
    engine.Step();
  }
  // One more second without taps, in which afflictions already on the lord can go on ticking.
  engine.RunFor(1.0);
  EXPECT_GT(RaidCombatEventLogger::GetDamageDealtByCard(RaidCardID::SkullBash), 0);
  EXPECT_GT(RaidCombatEventLogger::GetDamageDealtByCard(RaidCardID::PoisonAttack), 0);
  // The damage, cards included, must stay under the scene's own limit.
  EXPECT_LT(scene->TotalDamageDealt(), scene->DamageBound());
  scene->CleanUpAndDestroy(false);
  engine.Step();
  EXPECT_FALSE(posted(BonusType::BurstDamage, "ImpactAttack.BurstDamage"));
  EXPECT_FALSE(AnyRaidBonus());
}

}  // namespace
