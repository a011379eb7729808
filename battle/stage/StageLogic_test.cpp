// The battle loop on the manual clock: kills, waves, bosses and their timer, splash skips,
// spawn protection, the attack queue and the controller's save.
#include "battle/stage/StageLogic.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/stage/StageTestFixture.h"
#include "foundation/GameEvents.h"
#include "foundation/GameFacts.h"
#include "platform/net/Json.h"

namespace {

using stage_test::StageFixture;

// Plays the battle through the real controller, logic, timer and boss button, while the fixture's
// engine moves time only when a test asks for it. Tests count what the delegates report through
// locals captured by reference, and hold the connection in a local beside them. Kill carries a
// monster through to its death being counted, whereas a direct AttackMonster with Overkill stops
// inside the death animation, which is how the tests reach that window. The first stage has a wave
// of 8, and many expected counts rest on that number.
class StageLogicTest : public StageFixture {};

// The table pins the raw curve at five stages. The two checks after it push the adjusted size far
// below the raw 8 of the first stage, once by argument and once by a posted bonus, and expect it
// to stop at 1.
TEST_F(StageLogicTest, WaveSizeFollowsTheCurveAndNeverFallsBelowOne) {
  struct Case {
    int stage;
    int raw;
  };
  for (Case c : {Case{1, 8}, Case{1000, 12}, Case{5000, 28}, Case{32000, 82},
                 Case{1000000, 151}}) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    EXPECT_EQ(StageLogic::GetRawMonsterCountPerStage(c.stage), c.raw);
  }
  EXPECT_EQ(logic()->GetMonsterCountPerStage(1, 50, false), 1);
  Post(BonusType::MonsterCountPerStage, 100);
  EXPECT_EQ(logic()->GetMonsterCountPerStage(), 1);
}

TEST_F(StageLogicTest, AKillCreditsItsGoldOnceAndCountsTowardsTheWave) {
  ASSERT_NE(monster(), nullptr);
  const ZVDouble before = player->wallet().gold;
  // Read before the kill, because afterwards monster() returns the next one.
  const ZVDouble goldDrop = monster()->goldDrop;
  int deaths = 0;
  platform::Connection c =
      controller->MonsterDeathDelegate.Connect([&](const MonsterInfo*) { ++deaths; });
  Kill();
  // Exact equality holds because no gold bonus is posted, so the multiplier stays at 1.
  EXPECT_EQ(player->wallet().gold, before + goldDrop);
  EXPECT_EQ(controller->enemyKillCount, 1);
  EXPECT_EQ(deaths, 1);
  // Nothing more arrives later.
  engine_.RunFor(2);
  EXPECT_EQ(player->wallet().gold, before + goldDrop);
  ASSERT_NE(monster(), nullptr);
  EXPECT_GT(monster()->currentHP, ZVDouble::Zero);
}

// The killing blow itself is accepted; the refusals start once the death animation plays.
TEST_F(StageLogicTest, AttacksOnTheDyingMonsterAreRefused) {
  WaitOutProtection();
  ASSERT_TRUE(logic()->AttackMonster(Overkill(), DamageType::Tap));
  ASSERT_TRUE(monsterController->IsPlayingDeath());
  int posted = 0;
  platform::Connection c =
      controller->PostDamageEvent.Connect([&](DamageType, bool) { ++posted; });
  // ClanShip is in the list because it ignores spawn protection, so its refusal here must come
  // from the death.
  for (DamageType type : {DamageType::Tap, DamageType::ClanShip, DamageType::Doom}) {
    SCOPED_TRACE(std::string(EnumName(type)));
    EXPECT_FALSE(logic()->AttackMonster(ZVDouble(1), type));
  }
  // A refused attack raises no event and does not count the same death again.
  EXPECT_EQ(posted, 0);
  EXPECT_EQ(controller->enemyKillCount, 1);
}

// The spawn time by the device clock is set to both extremes in turn, and neither may change when
// the monster can be hit. The blows of 1 leave it alive, so protection alone decides the result.
TEST_F(StageLogicTest, SpawnProtectionRunsOnTheMonotonicClock) {
  ASSERT_NE(monster(), nullptr);
  // The device clock says the monster came long ago; the protection still holds.
  monsters->currentMonster->spawnTime = DateTime::MinValue;
  EXPECT_FALSE(logic()->AttackMonster(ZVDouble(1), DamageType::Tap));
  // A spawn-bypass attack lands at once.
  EXPECT_TRUE(logic()->AttackMonster(ZVDouble(1), DamageType::ClanShip));
  // And a device clock pushed to the far future does not lift it early either.
  monsters->currentMonster->spawnTime = DateTime::MaxValue;
  // The two steps bracket the end of the protection: still on after 0.2 seconds, gone after 0.35.
  engine_.RunFor(0.2);
  EXPECT_FALSE(logic()->AttackMonster(ZVDouble(1), DamageType::Tap));
  engine_.RunFor(0.15);
  EXPECT_TRUE(logic()->AttackMonster(ZVDouble(1), DamageType::Tap));
}

TEST_F(StageLogicTest, ACompleteWaveBringsTheBossAndItsDefeatTheNextStage) {
  const int wave = logic()->GetMonsterCountPerStage();
  ASSERT_EQ(wave, 8);
  // Seven of eight kills, to show that the boss does not come one monster early.
  for (int i = 0; i < wave - 1; ++i) Kill();
  EXPECT_FALSE(controller->isBossBattle);
  EXPECT_FALSE(timer->IsRunning());
  Kill();
  ASSERT_TRUE(controller->isBossBattle);
  EXPECT_TRUE(MonsterModel::IsBoss(monster()->monsterClass));
  EXPECT_TRUE(timer->IsRunning());
  EXPECT_FLOAT_EQ(timer->duration(), 30);
  EXPECT_EQ(bossButton->buttonState(), BossButtonScript::ButtonState::Leave);

  int changes = 0;
  // Connected after the boss has arrived, so only the change to the second stage is counted.
  platform::Connection c = controller->StageChangedDelegate.Connect([&](StageType) { ++changes; });
  Kill();
  EXPECT_EQ(controller->currentStage, 2);
  EXPECT_EQ(controller->enemyKillCount, 0);
  EXPECT_FALSE(controller->isBossBattle);
  // The flag is down again once the new stage has begun; it stays up only when the advance is held
  // back.
  EXPECT_FALSE(controller->bossDefeated);
  EXPECT_FALSE(timer->IsRunning());
  EXPECT_EQ(bossButton->buttonState(), BossButtonScript::ButtonState::None);
  EXPECT_EQ(changes, 1);
}

// Follows a lost boss through the whole way back: the timeout, ordinary kills, the button and the
// win.
TEST_F(StageLogicTest, ATimedOutBossIsFoughtAgainFromTheBossButton) {
  KillWave();
  ASSERT_TRUE(controller->isBossBattle);
  // Half a second past the 30 of the boss timer.
  engine_.RunFor(30.5);
  EXPECT_FALSE(controller->isBossBattle);
  // With automatic advance off, a full wave no longer brings the boss by itself. Without this the
  // next kill would start the fight again.
  EXPECT_FALSE(controller->autoAdvance);
  EXPECT_FALSE(timer->IsRunning());
  EXPECT_EQ(controller->currentStage, 1);
  EXPECT_EQ(bossButton->buttonState(), BossButtonScript::ButtonState::Engage);

  // Ordinary monsters keep coming and the count stays at the wave size.
  Kill();
  Kill();
  // Two more kills would make 10, but the count is held at the wave size of 8.
  EXPECT_EQ(controller->enemyKillCount, 8);
  EXPECT_FALSE(controller->isBossBattle);

  // A press while the last kill is still dying waits for the next monster.
  WaitOutProtection();
  // A direct attack instead of Kill leaves the monster in its death animation, so that the press
  // falls into that window.
  ASSERT_TRUE(logic()->AttackMonster(Overkill(), DamageType::Tap));
  bossButton->Click();
  EXPECT_FALSE(controller->isBossBattle);
  FinishDeath();
  ASSERT_TRUE(engine_.RunUntil([this] { return controller->isBossBattle; }, 30));
  // Pressing the button turned automatic advance back on, which is why the win below moves to the
  // second stage.
  EXPECT_TRUE(controller->autoAdvance);
  EXPECT_TRUE(timer->IsRunning());
  Kill();
  EXPECT_EQ(controller->currentStage, 2);
}

// During a boss fight the same button means leaving. One press must raise one leave event and then
// offer the boss again.
TEST_F(StageLogicTest, LeavingTheBossFromTheButtonGivesItUpOnce) {
  KillWave();
  int left = 0;
  platform::Connection c = controller->LeaveBossDelegate.Connect([&](const MonsterInfo*) { ++left; });
  bossButton->Click();
  EXPECT_EQ(left, 1);
  EXPECT_FALSE(controller->isBossBattle);
  EXPECT_EQ(bossButton->buttonState(), BossButtonScript::ButtonState::Engage);
}

TEST_F(StageLogicTest, ASecondTimerStartNeverForfeitsTheBossTwice) {
  KillWave();
  ASSERT_TRUE(controller->isBossBattle);
  // Something starts the timer again on top of the boss's own start.
  timer->StartTimer(5, [this] { logic()->ForfitBoss(); });
  int left = 0;
  int spawned = 0;
  platform::Connection a = controller->LeaveBossDelegate.Connect([&](const MonsterInfo*) { ++left; });
  platform::Connection b =
      controller->MonsterSpawnDelegate.Connect([&](const MonsterInfo&) { ++spawned; });
  // Six seconds run past the new end at five but not past the boss's own 30, so the restarted
  // timer is the one that ends the fight. One leave and one spawn show that its callback ran once.
  engine_.RunFor(6);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(spawned, 1);
  EXPECT_FALSE(controller->isBossBattle);
  EXPECT_FALSE(timer->IsRunning());
}

// Walks the Test type through both kinds of skip with no bonus posted, so the fixed 5 and 7 show
// directly in the counts.
TEST_F(StageLogicTest, SplashSkipsMoveTheKillCountAndTheStage) {
  // The test damage type skips 5 monsters with a kill and 7 stages with a boss kill.
  EXPECT_EQ(logic()->GetGorakSkip(DamageType::Test), 5);
  EXPECT_EQ(logic()->GetStageSkip(DamageType::Test), 7);
  // This gold gun type has a case for skipping monsters but none for stages, so it falls to the
  // default.
  EXPECT_EQ(logic()->GetStageSkip(DamageType::GoldGunRegular), 0);

  const ZVDouble before = player->wallet().gold;
  Kill(DamageType::Test);
  // One direct kill and five skipped ones.
  EXPECT_EQ(controller->enemyKillCount, 6);
  EXPECT_GT(player->wallet().gold, before);
  // Never past the wave size.
  Kill(DamageType::Test);
  // 6 + 1 + 5 would be 12, and the wave size caps it at 8.
  EXPECT_EQ(controller->enemyKillCount, 8);
  ASSERT_TRUE(controller->isBossBattle);

  int advanced = 0;
  platform::Connection c = controller->SplashStageAdvanceDelegate.Connect([&](int n) { advanced = n; });
  Kill(DamageType::Test);
  // From the first stage, seven skipped stages lead to the eighth; the delegate reports the
  // skipped number, not the stage reached.
  EXPECT_EQ(controller->currentStage, 8);
  EXPECT_EQ(advanced, 7);
  // The blow that went through the boss also splashed the new stage's wave.
  EXPECT_EQ(controller->enemyKillCount, 5);
}

// The clone's splash through a boss rolls against its chance: with nothing posted it never
// passes, with a chance of 1 it always does; other attacks need no roll.
TEST_F(StageLogicTest, TheClonesBossSplashRollsAgainstItsChance) {
  struct Case {
    const char* name;
    double chance;  // 0: nothing posted
    int expectedPasses;
  } cases[] = {{"nothing posted", 0, 0}, {"a sure chance", 1, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.chance != 0) Post(BonusType::ShadowCloneBossSplash, c.chance, "Splash");
    int passes = 0;
    for (int i = 0; i < 200; ++i) {
      passes += logic()->PerformStageSkipProbabilityCheck(DamageType::ActiveSkillShadowClone);
    }
    EXPECT_EQ(passes, c.expectedPasses);
    // Removed by its source name, so the chance does not leak into the next case. In the first
    // round there is nothing to remove.
    bonuses->RemoveBonus("Splash", true);
  }
  EXPECT_TRUE(logic()->PerformStageSkipProbabilityCheck(DamageType::Tap));
}

// No stage skip bonus is posted, so the move from the first stage to the second comes from the
// attack type's own handling. The kill count is set to a full wave, matching the boss that
// appears.
TEST_F(StageLogicTest, AFullSkipKillMovesOnAStageAndBringsItsBossAtOnce) {
  Kill(DamageType::ActiveSkillHeavenlyStrike);
  EXPECT_EQ(controller->currentStage, 2);
  EXPECT_TRUE(controller->isBossBattle);
  EXPECT_EQ(controller->enemyKillCount, logic()->GetMonsterCountPerStage());

  // Without automatic advance it only kills.
  engine_.RunFor(31);
  ASSERT_FALSE(controller->autoAdvance);
  Kill(DamageType::ActiveSkillHeavenlyStrike);
  EXPECT_EQ(controller->currentStage, 2);
}

// The attacks use different damage types because a type already waiting is not queued again.
TEST_F(StageLogicTest, QueuedAttacksWaitForAMonsterThatCanBeHit) {
  WaitOutProtection();
  int performed = 0;
  platform::Connection c =
      controller->PostDamageEvent.Connect([&](DamageType, bool) { ++performed; });
  // Three at once while the monster can be hit: all land in this frame.
  controller->QueueMonsterAttack(ZVDouble(1), DamageType::Doom, true);
  controller->QueueMonsterAttack(ZVDouble(1), DamageType::Pet, true);
  controller->QueueMonsterAttack(ZVDouble(1), DamageType::Dagger, true);
  EXPECT_EQ(performed, 3);
  EXPECT_FALSE(controller->attackQueued);

  // During a death they wait; duplicates of a waiting type and a fourth are dropped.
  ASSERT_TRUE(logic()->AttackMonster(Overkill(), DamageType::Tap));
  // Reset after the killing blow, which raised the event too.
  performed = 0;
  controller->QueueMonsterAttack(ZVDouble(1), DamageType::Tap, true);  // tried and waiting
  controller->QueueMonsterAttack(ZVDouble(1), DamageType::Doom, true);
  controller->QueueMonsterAttack(ZVDouble(1), DamageType::Doom, true);  // same type: dropped
  controller->QueueMonsterAttack(ZVDouble(1), DamageType::Pet, true);
  controller->QueueMonsterAttack(ZVDouble(1), DamageType::Dagger, true);
  controller->QueueMonsterAttack(ZVDouble(1), DamageType::Helper, true);  // queue full: dropped
  // The Tap that was tried first is held outside the queue, so three are counted here and four
  // land in the end.
  EXPECT_EQ(controller->QueuedAttackCount(), 3);
  FinishDeath();
  ASSERT_TRUE(engine_.RunUntil([&] { return !controller->attackQueued; }, 200));
  EXPECT_EQ(performed, 4);
}

// Queued during a death so that the attacks have to wait. The Pet attack has low priority and
// stands between two of high priority; the later Dagger overtakes it, so it must not land at all.
TEST_F(StageLogicTest, ALowPriorityAttackOvertakenByAHighPriorityOneIsDropped) {
  WaitOutProtection();
  ASSERT_TRUE(logic()->AttackMonster(Overkill(), DamageType::Tap));
  std::vector<DamageType> landed;
  platform::Connection c =
      controller->PostDamageEvent.Connect([&](DamageType t, bool) { landed.push_back(t); });
  controller->QueueMonsterAttack(ZVDouble(1), DamageType::Doom, true);
  controller->QueueMonsterAttack(ZVDouble(1), DamageType::Pet, false);
  controller->QueueMonsterAttack(ZVDouble(1), DamageType::Dagger, true);
  FinishDeath();
  ASSERT_TRUE(engine_.RunUntil([&] { return !controller->attackQueued; }, 200));
  EXPECT_EQ(landed, (std::vector<DamageType>{DamageType::Doom, DamageType::Dagger}));
}

TEST_F(StageLogicTest, TheControllerStateSurvivesASaveAndBadValuesTakeTheDefaults) {
  // These values all differ from those of a new game, so a field left out of the save would show
  // up.
  controller->currentStage = 7;
  controller->enemyKillCount = 3;
  controller->autoAdvance = false;
  controller->bossDefeated = true;
  SaveDict<ISavableGlobal> saved;
  controller->SaveToSaveDict(saved);

  // Set to the opposite values first, otherwise a load that did nothing would pass.
  controller->currentStage = 1;
  controller->enemyKillCount = 0;
  controller->autoAdvance = true;
  controller->bossDefeated = false;
  controller->LoadFromSaveDict(saved);
  EXPECT_EQ(controller->currentStage, 7);
  EXPECT_EQ(controller->enemyKillCount, 3);
  EXPECT_FALSE(controller->autoAdvance);
  EXPECT_TRUE(controller->bossDefeated);
  EXPECT_NE(controller->mainStageLogic(), nullptr);

  struct Case {
    const char* what;
    const char* json;
    int stage;
    int kills;
    bool autoAdvance;
  };
  // The first case loads over stage 7, three kills and no automatic advance, so it proves that
  // missing keys write the defaults and do not just leave the old state alone.
  const Case cases[] = {
      {"empty: a new game", "{}", 1, 0, true},
      {"stage 0", R"({"currentStage":0})", 1, 0, true},
      {"stage 1 and a negative count", R"({"currentStage":1,"enemyKillCount":-4})", 1, 0, true},
      {"text where numbers belong",
       R"({"currentStage":"x","enemyKillCount":"y","autoAdvance":"z"})", 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveDict<ISavableGlobal> dict(platform::Json::parse(c.json));
    controller->LoadFromSaveDict(dict);
    EXPECT_EQ(controller->currentStage, c.stage);
    EXPECT_EQ(controller->enemyKillCount, c.kills);
    EXPECT_EQ(controller->autoAdvance, c.autoAdvance);
  }
}

// Text in place of a number leaves the stage as it was. A real number moves the battle there and
// also raises the player's gold.
TEST_F(StageLogicTest, TheServerStartStageIsTakenWhenItIsANumber) {
  controller->currentStage = 4;
  controller->LoadFromServer(platform::Json::parse(R"({"start_stage":"many"})"));
  EXPECT_EQ(controller->currentStage, 4);
  const ZVDouble before = player->wallet().gold;
  controller->LoadFromServer(platform::Json::parse(R"({"start_stage":12})"));
  EXPECT_EQ(controller->currentStage, 12);
  EXPECT_GT(player->wallet().gold, before);
}

// One SetStage must reach three readers: the identity sent with requests, the shared game facts
// and the global event, which is heard once and carries the stage number.
TEST_F(StageLogicTest, RequestsAndTheHudFollowTheCurrentStage) {
  std::vector<int> heard;
  platform::Connection c = GameEvents::StageChanged().Connect([&](int s) { heard.push_back(s); });
  logic()->SetStage(33, true, false);
  EXPECT_EQ(ServerRequestIdentity::Get().battleCurrentStage(), std::optional<int>(33));
  EXPECT_EQ(GameFacts::Get().currentStage(), 33);
  EXPECT_EQ(heard, std::vector<int>{33});
}

// Stage 0 is raised to 1. The upper end is the season join stage, as no season is active in this
// test.
TEST_F(StageLogicTest, SetStageClampsToTheAllowedRange) {
  logic()->SetStage(0, true, false);
  EXPECT_EQ(controller->currentStage, 1);
  logic()->SetStage(ServerVarsModel::endgameSeasonJoinStage + 50, true, false);
  EXPECT_EQ(controller->currentStage, ServerVarsModel::endgameSeasonJoinStage);
}

// The default hook makes no logic, so the switch returns null while the stage type still changes.
// Going back to the main mode must leave a monster on the field again.
TEST_F(StageLogicTest, SwitchingToAModeWithoutALogicLeavesNoneCurrent) {
  EXPECT_EQ(controller->SetStageLogic(StageType::None), nullptr);
  EXPECT_EQ(controller->currentStageType(), StageType::None);
  EXPECT_NE(controller->SetStageLogic(StageType::Main), nullptr);
  EXPECT_NE(monster(), nullptr);
}

TEST_F(StageLogicTest, APrestigeDuringTheDeathFadeCallsNobodyBack) {
  WaitOutProtection();
  const int stage = controller->currentStage;
  ASSERT_TRUE(logic()->AttackMonster(Overkill(), DamageType::Tap));
  int deaths = 0;
  platform::Connection c =
      controller->MonsterDeathDelegate.Connect([&](const MonsterInfo*) { ++deaths; });
  // Clearing the callback is the step that cuts the death short. Without it the death event would
  // follow when the animation ends.
  monsterController->ClearDeathAnimationCallback();
  engine_.RunFor(1);
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(controller->currentStage, stage);
}

// One kill of eight is not a full wave, so the request must leave the battle, the timer and the
// button untouched.
TEST_F(StageLogicTest, ASpawnBossRequestBeforeTheWaveIsCompleteChangesNothing) {
  Kill();
  logic()->SpawnBoss(false);
  EXPECT_FALSE(controller->isBossBattle);
  EXPECT_FALSE(timer->IsRunning());
  EXPECT_EQ(bossButton->buttonState(), BossButtonScript::ButtonState::None);
}

// Helper takes both factors, 2 * 10 * 1.5 = 30, while the three other types deal their plain 2.
TEST_F(StageLogicTest, DamageOverTimeDoomAndLightningSkipTheBossMultiplierAndTheWeakening) {
  KillWave();
  ASSERT_TRUE(controller->isBossBattle);
  WaitOutProtection();
  Post(BonusType::BossDamage, 10);
  StageLogicHooks::Get().heroWeakenDamageMultiplier = [](DamageType) { return ZVDouble(1.5); };
  struct Case {
    DamageType type;
    double dealt;
  };
  for (Case c : {Case{DamageType::DamageOverTime, 2}, Case{DamageType::Doom, 2},
                 Case{DamageType::LightningStrike, 2}, Case{DamageType::Helper, 30}}) {
    SCOPED_TRACE(std::string(EnumName(c.type)));
    // Read anew for each type, since the same boss is hit by all four blows.
    const ZVDouble before = monster()->currentHP;
    ASSERT_TRUE(logic()->AttackMonster(ZVDouble(2), c.type));
    EXPECT_NEAR(static_cast<double>(before - monster()->currentHP), c.dealt, 1e-6);
  }
  // An attack of zero damage is refused even when the monster can be hit.
  EXPECT_FALSE(logic()->AttackMonster(ZVDouble(0), DamageType::Helper));
}

// The sets list every possible count, so the test checks both that nothing else appears and that
// both rolls occur. A boss has (1 + 1) * 4 = 8 or (1 + 2) * 4 = 12 coins; with a bonus roll these
// double to 16 and 24, and the cap turns both into 12.
TEST_F(StageLogicTest, CoinCountsFollowTheFamilyTheBossAndTheRoll) {
  struct Case {
    const char* what;
    MonsterClass monsterClass;
    int members;
    bool rolled;
    std::set<int> counts;
  };
  const Case cases[] = {
      {"a single monster", MonsterClass::Normal, 1, false, {2, 3}},
      {"a family of three", MonsterClass::Normal, 3, false, {4, 5}},
      {"a family of three with a roll", MonsterClass::Normal, 3, true, {8, 10}},
      {"a boss", MonsterClass::Boss, 1, false, {8, 12}},
      {"a boss with a roll", MonsterClass::Boss, 1, true, {12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MonsterInfo info;
    info.monsterClass = c.monsterClass;
    info.monsterCount = c.members;
    std::set<int> seen;
    // With two equally likely outcomes, 200 draws make it practically impossible to miss one.
    for (int i = 0; i < 200; ++i) seen.insert(logic()->CalculateCoinDropCount(info, c.rolled));
    EXPECT_EQ(seen, c.counts);
  }
}

// The chance of 2 makes the jackpot certain, so a drop of 10 becomes 30. After the suit is
// equipped one drop stays at 10, and the third call shows that the skip is used up.
TEST_F(StageLogicTest, AnEquippedSuitSkipsTheNextJackpotOnly) {
  Post(BonusType::JackpotGoldChance, 2, "Chance");
  Post(BonusType::JackpotGold, 3, "Jackpot");
  MonsterInfo info;
  info.goldDrop = ZVDouble(10);
  bool rolled = false;
  EXPECT_EQ(logic()->CalculateMonsterGoldDrop(info, rolled), ZVDouble(30));
  EXPECT_TRUE(rolled);
  controller->SuitEquippedHandler();
  EXPECT_EQ(logic()->CalculateMonsterGoldDrop(info, rolled), ZVDouble(10));
  EXPECT_FALSE(rolled);
  EXPECT_EQ(logic()->CalculateMonsterGoldDrop(info, rolled), ZVDouble(30));
}

// Outside a season the limit is the join stage, but a player already beyond it keeps the current
// stage as the limit and is not pushed back. An active season lifts it to the server's maximum.
TEST_F(StageLogicTest, TheMaximumStageStopsAtTheSeasonJoinStageOutsideASeason) {
  controller->currentStage = 10;
  EXPECT_EQ(controller->GetMaxStage(), ServerVarsModel::endgameSeasonJoinStage);
  controller->currentStage = ServerVarsModel::endgameSeasonJoinStage + 7;
  EXPECT_EQ(controller->GetMaxStage(), ServerVarsModel::endgameSeasonJoinStage + 7);
  StageLogicHooks::Get().isPlayerSeasonActive = [] { return true; };
  EXPECT_EQ(controller->GetMaxStage(), ServerVarsModel::maxStage);
}

TEST_F(StageLogicTest, ANewThemeChangesTheBackgroundOnceAndTheSameThemeChangesNothing) {
  auto theme = [this](int stage) {
    return backgrounds->GetBackgroundThemeByLevel(stage, CharacterType::ZezadEvudiz, false);
  };
  int next = 2;
  while (next < 500 && theme(next) == theme(1)) ++next;
  // Stops here if no stage below 500 has a theme other than the first one's, since the rest would
  // then prove nothing.
  ASSERT_LT(next, 500);
  std::vector<BackgroundType> changed;
  std::vector<BackgroundType> signalled;
  platform::Connection a =
      controller->ThemeChangedDelegate.Connect([&](BackgroundType t) { changed.push_back(t); });
  platform::Connection b = controller->ThemeChangedSignalDelegate.Connect(
      [&](BackgroundType t) { signalled.push_back(t); });
  // The stage just before the change shares the first stage's theme, so no event may be raised,
  // however far the jump.
  logic()->SetStage(next - 1, true, false);
  EXPECT_TRUE(changed.empty());
  logic()->SetStage(next, true, false);
  EXPECT_EQ(changed, std::vector<BackgroundType>{theme(next)});
  EXPECT_EQ(signalled, std::vector<BackgroundType>{theme(next)});
  EXPECT_EQ(logic()->currentBackgroundType, theme(next));
}

TEST_F(StageLogicTest, AStageSkipBossIsProtectedLongerAndCarriesTheBattleOn) {
  // The three posted bonuses make the special boss certain to spawn, so the test does not depend
  // on a roll.
  Post(BonusType::PortarAboveMSOverride, 1, "Portal");
  Post(BonusType::StageSkipMonsterSpawnChance, 2, "SkipChance");
  Post(BonusType::SpecialGorakSpawnChance, 1, "Special");
  // The cooldown since activation is the only thing between this boss and its spawn.
  logic()->stageSkipMonsterLastSpawnTime = DateTime::MinValue;
  for (int i = 0; i < 8; ++i) Kill();
  ASSERT_TRUE(controller->isBossBattle);
  ASSERT_EQ(monster()->monsterClass, MonsterClass::StageSkipBoss);
  EXPECT_EQ(monster()->monsterType, MonsterType::StageSkipMonster);
  // Half a second is longer than the 0.35 after which an ordinary monster can be hit, so the
  // refusal shows the longer protection.
  engine_.RunFor(0.5);
  EXPECT_FALSE(logic()->AttackMonster(ZVDouble(1), DamageType::Tap));
  // Asked before the kill, because the expected stage and gold are worked out from it.
  const int skipped = monsters->GetStageSkipMonsterStagesSkipped();
  ASSERT_GE(skipped, 1);
  const ZVDouble before = player->wallet().gold;
  Kill();
  EXPECT_EQ(controller->currentStage, 1 + skipped);
  // The payment is exactly the largest gold source of the stage reached, with no ordinary boss
  // drop added to it.
  EXPECT_EQ(player->wallet().gold, before + StageLogic::GetLargestGoldSourceAmount(1 + skipped));
}

// The kill itself counts, so bossDefeated stays set, but the stage does not move and no new
// monster comes while the advance is held.
TEST_F(StageLogicTest, ABossKilledWhileATournamentHoldsTheAdvanceStaysOnItsStage) {
  KillWave();
  controller->tournamentBlockAdvance = true;
  int spawned = 0;
  platform::Connection c =
      controller->MonsterSpawnDelegate.Connect([&](const MonsterInfo&) { ++spawned; });
  Kill();
  EXPECT_EQ(controller->currentStage, 1);
  EXPECT_TRUE(controller->bossDefeated);
  EXPECT_EQ(spawned, 0);
}

TEST_F(StageLogicTest, TheDungeonFightsOneBossOnAShortTimerThenReturnsToTheMainBattle) {
  ASSERT_NE(controller->SetStageLogic(StageType::Dungeon), nullptr);
  EXPECT_EQ(monster()->monsterClass, MonsterClass::DungeonBoss);
  EXPECT_FLOAT_EQ(timer->duration(), 30);
  // Running out of time in the dungeon goes back to the main battle with an ordinary monster, not
  // to a boss button as on a main stage.
  engine_.RunFor(30.5);
  EXPECT_EQ(controller->currentStageType(), StageType::Main);
  EXPECT_EQ(monster()->monsterClass, MonsterClass::Normal);

  controller->SetStageLogic(StageType::Dungeon);
  int deaths = 0;
  platform::Connection c = controller->MonsterDeathDelegate.Connect([&](const MonsterInfo* m) {
    ++deaths;
    // Listeners of this event must accept null, as the dungeon reports its boss's death without a
    // monster.
    EXPECT_EQ(m, nullptr);
  });
  WaitOutProtection();
  // The death is reported within the attack call itself: both checks below run without moving the
  // clock, where a main stage kill would first play its death animation.
  ASSERT_TRUE(logic()->AttackMonster(Overkill(), DamageType::Tap));
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(controller->currentStageType(), StageType::Main);
}

}  // namespace
