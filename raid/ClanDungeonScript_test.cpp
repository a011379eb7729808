/*
 * Plays whole raid fights on simulated engine time and checks when a lord can be attacked, what
 * ends the attack and what remains after closing. A test shapes its raid with Raid(), opens the
 * fight with Start(), lets engine_.RunFor() carry it past the entrance and then hits it with
 * Tap(). The fixture counts end panels and records opening and closing signals, so a repeated
 * ending shows up. Many waits stop just before or after a boundary, so a changed entrance or
 * animation length affects the numbers here.
 */
#include "raid/ClanDungeonScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "player/bonus/BonusModel.h"
#include "raid/ClanRaidModel.h"
#include "raid/RaidCombatEventLogger.h"
#include "raid/RaidTestFixture.h"
#include "raid/battle/DungeonMonsterLWFSprite.h"
#include "raid/battle/RaidEnemyScript.h"
#include "server/ServerVarsModel.h"
#include "testing/LogCapture.h"

namespace {

using raid_test::Json;

// GoogleTest builds a new object of this class for each test, so the counters start empty and the
// saved settings are read before the test body can change them.
class FightTest : public raid_test::RaidFixture {
 protected:
  void SetUp() override {
    RaidFixture::SetUp();
    existence_ = ClanDungeonModel::ClanDungeonExistenceChangedDelegate().Connect(
        [this](bool exists, const RaidDeckCards&, RaidType) { existence.push_back(exists); });
  }
  void TearDown() override {
    // Some tests finish with the fight still open. It is closed here and the engine stepped once
    // while the rest of the fixture is still in place.
    if (ClanDungeonScript* live = ClanDungeonModel::currentDungeon()) live->DestroyDungeon();
    engine_.Step();
    ServerVarsModel::tapsPerSecond = taps_;
    ServerVarsModel::RaidAttackDuration = duration_;
    RaidFixture::TearDown();
  }

  // `lords` lords of `total` health whose head body part holds all of it; the area and each lord
  // bring a bonus of their own.
  static std::unique_ptr<RaidData> Raid(int lords, double total, RaidType type = RaidType::Practice) {
    // One blueprint serves the whole sequence: Raid(2, 3) lists "Enemy1" twice, so the second lord
    // has the same 3 health as the first.
    Json blueprint = Blueprint(total, total, 0, "Enemy1");
    blueprint["bonuses"] = Json::array({Json{{"BonusType", "BodyDamage"}, {"BonusAmount", 0.0}}});
    Json sequence = Json::array();
    for (int i = 0; i < lords; ++i) sequence.push_back("Enemy1");
    const Json dict{{"area_id", "Area1"},
                    {"bonuses", Json::array({Json{{"BonusType", "ArmorDamage"}, {"BonusAmount", 0.5}}})},
                    {"blueprints", Json::array({blueprint})},
                    {"sequence", sequence},
                    {"currentIndex", 0},
                    {"current", blueprint}};
    return RaidData::TryParse(dict, type);
  }

  // The end panel is replaced by a counter. The scene is written to right after creation, so even
  // a fight that refuses to run has to exist until the next engine step.
  ClanDungeonScript* Start(const RaidData& data) {
    ClanDungeonScript* scene = ClanDungeonModel::CreateClanDungeon(data, {}, -1);
    scene->ShowEndPanel = [this](ClanDungeonScript&) { ++panels; };
    return scene;
  }

  // The engine step after the tap also moves time on a little. The tests count on a lord of 3
  // health falling to the third tap, not the second.
  void Tap(ClanDungeonScript* scene, RaidEnemyPart part = RaidEnemyPart::BodyHead) {
    scene->OnPlayerTappedMonsterPart({0, 0}, part);
    engine_.Step();
  }

  // The identifiers left under the fight's six prefixes.
  std::vector<std::string> RaidBonusesLeft() const {
    // An id that matched two prefixes would be listed twice, which doesn't matter to the tests,
    // since they ask just whether the list is empty.
    std::vector<std::string> left;
    for (int t = 0; t < kBonusTypeCount; ++t) {
      if (!bonuses->HasBonus(static_cast<BonusType>(t))) continue;
      for (const std::string& id : bonuses->GetAllBonusIDs(static_cast<BonusType>(t))) {
        for (std::string_view prefix : ClanRaidModel::allBonusPrefixes) {
          if (id.starts_with(prefix)) left.push_back(id);
        }
      }
    }
    return left;
  }

  int panels = 0;
  std::vector<bool> existence;

 private:
  platform::Connection existence_;
  int taps_ = ServerVarsModel::tapsPerSecond;
  double duration_ = ServerVarsModel::RaidAttackDuration;
};

TEST_F(FightTest, TheTimerRunsOnlyWhileTheLordCanBeAttackedAndEndsTheAttackOnce) {
  // With 1e9 health the lord outlasts the taps, so the timer is what ends this attack.
  ClanDungeonScript* scene = Start(*Raid(1, 1e9));
  EXPECT_FALSE(ClanDungeonModel::currentDungeon() == nullptr);
  EXPECT_FALSE(RaidBonusesLeft().empty());
  // The entrance: no tap counts and the timer stands.
  engine_.RunFor(4.0);
  Tap(scene);
  EXPECT_EQ(scene->GetTapCount(), 0);
  EXPECT_FLOAT_EQ(scene->TimeRemaining(), 30.0f);
  engine_.RunFor(0.6);
  ASSERT_TRUE(scene->IsMonsterAttackable());
  Tap(scene);
  EXPECT_EQ(scene->GetTapCount(), 1);
  const float before = scene->TimeRemaining();
  engine_.RunFor(10.0);
  EXPECT_NEAR(before - scene->TimeRemaining(), 10.0f, 0.05f);
  // 10.0 plus 20.2 seconds is just over the 30 the timer started with.
  engine_.RunFor(20.2);
  EXPECT_TRUE(scene->HasEnded());
  EXPECT_FALSE(scene->IsMonsterAttackable());
  EXPECT_TRUE(RaidBonusesLeft().empty());
  Tap(scene);
  EXPECT_EQ(scene->GetTapCount(), 1);
  // The timer has already ended the attack; this second ending must not bring another panel.
  scene->EndGame();
  engine_.RunFor(3.0);
  EXPECT_EQ(panels, 1);
  scene->CleanUpAndDestroy(false);
  engine_.Step();
  EXPECT_EQ(ClanDungeonModel::currentDungeon(), nullptr);
  EXPECT_EQ(existence, (std::vector<bool>{true, false}));
}

TEST_F(FightTest, TheLastAllowedTapEndsTheAttack) {
  ServerVarsModel::tapsPerSecond = 1;
  // One tap a second for 5 seconds gives a limit of 5 taps. Both values are set before Start so
  // the fight is created under them.
  ServerVarsModel::RaidAttackDuration = 5;
  ClanDungeonScript* scene = Start(*Raid(1, 1e9));
  engine_.RunFor(4.6);
  ASSERT_EQ(scene->MaxTaps(), 5);
  testing_support::LogCapture logs;
  for (int i = 0; i < 7; ++i) Tap(scene);
  EXPECT_EQ(scene->GetTapCount(), 5);
  EXPECT_EQ(RaidCombatEventLogger::NumberOfTaps(), 5);
  EXPECT_TRUE(scene->HasEnded());
  EXPECT_TRUE(logs.Contains("Max tap limit reached"));
  engine_.RunFor(1.1);
  EXPECT_EQ(panels, 1);
}

TEST_F(FightTest, ABeatenLordMakesWayForTheNextAndTheLastEndsTheAttack) {
  ClanDungeonScript* scene = Start(*Raid(2, 3));
  int defeats = 0;
  std::vector<int> changes;
  auto c1 = scene->GorakLordMomentOfDefeatEvent.Connect([&] { ++defeats; });
  // The handler reads the index during the signal, so expecting 1 also proves that the index moves
  // on before the signal goes out.
  auto c2 = scene->GorakLordChangedDelegate.Connect([&](GorakLordInfo&) {
    changes.push_back(scene->GorakLordIndex());
  });
  engine_.RunFor(4.6);
  for (int i = 0; i < 3; ++i) Tap(scene);
  EXPECT_EQ(defeats, 1);
  EXPECT_FALSE(scene->IsMonsterAttackable());
  // A hit on the beaten lord changes nothing and announces nothing again.
  Tap(scene);
  EXPECT_EQ(scene->GetTapCount(), 3);
  // Taken after the defeat and compared once the death animation is over, to show that the timer
  // stands still while no lord can be attacked.
  const float timer = scene->TimeRemaining();
  engine_.RunFor(ClanDungeonScript::kDeathAnimation + 0.05);
  EXPECT_EQ(changes, std::vector<int>{1});
  EXPECT_FALSE(scene->IsMonsterAttackable());
  EXPECT_FLOAT_EQ(scene->TimeRemaining(), timer);
  engine_.RunFor(ClanDungeonScript::kLaterLordEntrance);
  ASSERT_TRUE(scene->IsMonsterAttackable());
  EXPECT_DOUBLE_EQ(scene->GorakLord()->CurrentHP(), 3);
  for (int i = 0; i < 3; ++i) Tap(scene);
  EXPECT_EQ(defeats, 2);
  engine_.RunFor(ClanDungeonScript::kDeathAnimation + 0.05);
  EXPECT_TRUE(scene->HasEnded());
  EXPECT_EQ(scene->FirstEnemyIndex(), 0);
  engine_.RunFor(1.1);
  EXPECT_EQ(panels, 1);
  // Both lords' hits are in the log under their own sequence index.
  EXPECT_EQ(RaidCombatEventLogger::GetAttackLog().size(), 2u);
}

// The fight draws its lord's body: idle while it stands, a shake per hit (one per cooldown,
// never the same twice running), the broken part gone, the death's fade, and the next lord whole.
TEST_F(FightTest, TheFightDrawsTheLordsBodyThroughItsHitsAndItsDeath) {
  ClanDungeonScript* scene = Start(*Raid(2, 3));
  engine_.RunFor(4.6);
  ASSERT_TRUE(scene->IsMonsterAttackable());
  // Looked up once and used for both lords: the same sprite component must live through the change
  // of lord.
  DungeonMonsterLWFSprite* body = scene->gameObject()->GetComponentInChildren<DungeonMonsterLWFSprite>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->Lord(), scene->GorakLord());
  EXPECT_EQ(body->currentAnimation(), DungeonMonsterAnimations::Idle);
  EXPECT_FALSE(body->IsErased(RaidEnemyPart::BodyHead));
  Tap(scene);
  EXPECT_EQ(body->currentAnimation(), DungeonMonsterAnimations::Hit1);
  // 0.01 seconds is too short for a new shake, while the 0.1 below lets the cooldown run out
  // before the third tap.
  engine_.RunFor(0.01);
  Tap(scene);
  EXPECT_EQ(body->currentAnimation(), DungeonMonsterAnimations::Hit1) << "within the cooldown";
  engine_.RunFor(0.1);
  ASSERT_FALSE(body->IsErased(RaidEnemyPart::BodyHead));
  Tap(scene);
  // The third hit beat the head and with it the lord.
  EXPECT_TRUE(body->IsErased(RaidEnemyPart::BodyHead));
  EXPECT_EQ(body->currentAnimation(), DungeonMonsterAnimations::Death);
  engine_.RunFor(ClanDungeonScript::kDeathAnimation + 0.05);
  EXPECT_EQ(body->currentAnimation(), DungeonMonsterAnimations::Idle);
  EXPECT_FALSE(body->IsErased(RaidEnemyPart::BodyHead)) << "the next lord stands whole";
  engine_.RunFor(ClanDungeonScript::kLaterLordEntrance);
  Tap(scene);
  // The beating hit shook with Hit2; the shakes go on taking turns.
  EXPECT_EQ(body->currentAnimation(), DungeonMonsterAnimations::Hit3);
}

TEST_F(FightTest, EndingDuringALordChangeCancelsTheEntranceAndClosingLeavesNoRaidBonus) {
  struct Case {
    const char* name;
    RaidType type;
    float endAfterDefeat;  // seconds after the defeat: within the death animation or the entrance
  };
  // The first case ends the fight 0.5 seconds after the defeat, while the lord is still dying; the
  // second waits 2.5 seconds, when the next lord is on its way in.
  for (const Case& c : {Case{"death animation", RaidType::Practice, 0.5f},
                        Case{"entrance", RaidType::Solo, 2.5f}}) {
    SCOPED_TRACE(c.name);
    // Reset for each fight, while existence keeps growing, which is why the last check expects two
    // pairs of true and false.
    panels = 0;
    ClanDungeonScript* scene = Start(*Raid(2, 2, c.type));
    engine_.RunFor(4.6);
    Tap(scene);
    Tap(scene);
    engine_.RunFor(c.endAfterDefeat);
    scene->EndGame();
    // Long enough for the interrupted change to have finished, so an entrance that was not
    // cancelled would show up as an attackable lord.
    engine_.RunFor(5.0);
    EXPECT_FALSE(scene->IsMonsterAttackable());
    EXPECT_EQ(panels, 1);
    EXPECT_TRUE(RaidBonusesLeft().empty());
    scene->CleanUpAndDestroy(true);
    engine_.Step();
    EXPECT_TRUE(RaidBonusesLeft().empty());
  }
  EXPECT_EQ(existence, (std::vector<bool>{true, false, true, false}));
}

TEST_F(FightTest, AClanRaidWithoutAClanClosesAtOnce) {
  testing_support::LogCapture logs;
  Start(*Raid(1, 10, RaidType::Clan));
  engine_.Step();
  EXPECT_TRUE(logs.Contains("ERROR_RAID_NOT_IN_CLAN"));
  EXPECT_EQ(ClanDungeonModel::currentDungeon(), nullptr);
  EXPECT_TRUE(RaidBonusesLeft().empty());
  EXPECT_EQ(existence, (std::vector<bool>{true, false}));
}

TEST_F(FightTest, ARaidWithoutAFirstLordClosesAndLeavesNoBonus) {
  auto data = Raid(1, 10);
  // Removed after parsing, so the data is otherwise complete and the fight lacks nothing but its
  // first lord.
  data->CurrentGorakLord.reset();
  testing_support::LogCapture logs;
  Start(*data);
  engine_.Step();
  EXPECT_TRUE(logs.Contains("Critical Error: First Goraklord spawn is null."));
  EXPECT_EQ(ClanDungeonModel::currentDungeon(), nullptr);
  EXPECT_TRUE(RaidBonusesLeft().empty());
  EXPECT_EQ(existence, (std::vector<bool>{true, false}));
}

// Every lord rises from the same start to its place: the first a second after the fight starts,
// each later one at once after the death before it; the global raid's Army and Elite lords rise
// in their shortened transition time, the first one too.
TEST_F(FightTest, EachLordRisesIntoItsPlaceInItsRaidsTime) {
  const float transition = ServerVarsModel::globalRaidTransitionTime;
  ServerVarsModel::globalRaidTransitionTime = 1.7f;  // half the normal transition
  struct Case {
    const char* name;
    RaidType type;
    GlobalRaidPhase phase;
    float rise;  // seconds
  };
  // At half the transition time an Army lord's rise takes 1.0 second instead of 2.0. The Boss
  // phase keeps 2.0, which shows that the phase decides and not the raid type alone.
  for (const Case& c : {Case{"practice", RaidType::Practice, GlobalRaidPhase::None, 2.0f},
                        Case{"global Army", RaidType::Global, GlobalRaidPhase::Army, 1.0f},
                        Case{"global Boss", RaidType::Global, GlobalRaidPhase::Boss, 2.0f}}) {
    SCOPED_TRACE(c.name);
    auto data = Raid(2, 2, c.type);
    data->globalPhase = c.phase;
    ClanDungeonScript* scene = Start(*data);
    ASSERT_NE(scene->EnemyDisplay(), nullptr);
    platform::Transform* lord = scene->EnemyDisplay()->transform();
    const platform::Vector3 rest = scene->MonsterRestPosition();
    // Shifts the real rest position by the gap between the start and rest constants, so the check
    // holds even where the rest height differs from kMonsterRestY.
    const float start =
        rest.y + ClanDungeonScript::monsterStartY - ClanDungeonScript::kMonsterRestY;
    engine_.RunFor(ClanDungeonScript::kMonsterMoveInDelay - 0.05);
    EXPECT_NEAR(lord->localPosition().y, start, 1e-4) << "waiting below";
    // The waits so far add up to the delay plus the rise less 0.1 seconds; the 0.15 below then
    // ends 0.05 past the rise.
    engine_.RunFor(0.05 + c.rise - 0.1);
    EXPECT_LT(lord->localPosition().y, rest.y - 1e-3) << "still rising";
    engine_.RunFor(0.15);
    EXPECT_NEAR(lord->localPosition().y, rest.y, 1e-4) << "in place";
    engine_.RunFor(ClanDungeonScript::kFirstLordEntrance);
    ASSERT_TRUE(scene->IsMonsterAttackable());
    Tap(scene);
    Tap(scene);
    ASSERT_FALSE(scene->IsMonsterAttackable());
    // An Army lord's death takes half the time as well. The 0.02 margin may already let the next
    // lord rise a little, hence the wider tolerance of 0.05 below.
    engine_.RunFor(ClanDungeonScript::kDeathAnimation *
                       (c.phase == GlobalRaidPhase::Army ? 0.5f : 1.0f) +
                   0.02);
    ASSERT_EQ(scene->GorakLordIndex(), 1);
    EXPECT_NEAR(lord->localPosition().y, start, 0.05) << "the next lord starts below";
    engine_.RunFor(c.rise + 0.05);
    EXPECT_NEAR(lord->localPosition().y, rest.y, 1e-4) << "and ends in the same place";
    EXPECT_NEAR(lord->localPosition().x, rest.x, 1e-4);
    scene->DestroyDungeon();
    engine_.Step();
  }
  ServerVarsModel::globalRaidTransitionTime = transition;
}

}  // namespace
