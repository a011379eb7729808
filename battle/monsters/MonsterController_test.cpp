// The monster controller on the battlefield: the look window of a theme, families, the
// fallback when a look cannot be shown, and the death fade.
#include "battle/monsters/MonsterController.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "battle/monsters/TutorialBossHooks.h"
#include "battle/stage/StageTestFixture.h"
#include "platform/gfx/Sprite.h"
#include "testing/HookSnapshot.h"

namespace {

using platform::GameObject;

// Checks the monster controller inside a running stage: a test spawns, kills or starts a death,
// advances engine time with RunFor, then reads the bodies, the counters or the callbacks. Two
// fixtures swap what the controller leans on, and they do so at different moments. The one with
// failing looks sets its body loader before the stage is set up, so even the first monster goes
// through it; the pet introduction's replaces its global hooks after set-up and restores them
// before teardown. Deaths and introductions end through callbacks, so many checks are about who is
// called, when and how often.
class MonsterControllerTest : public stage_test::StageFixture {};

TEST_F(MonsterControllerTest, TheMonsterStandsOnTheGroundAsItsLooksSprite) {
  ASSERT_NE(monster(), nullptr);
  std::vector<GameObject*> bodies = monsterController->VisibleBodies();
  ASSERT_EQ(bodies.size(), 1u);
  auto* sprite = bodies[0]->GetComponent<platform::Sprite>();
  ASSERT_NE(sprite, nullptr);
  // The body carries the sprite name of the look the battle reports, which ties what is on screen
  // to monster().
  EXPECT_EQ(bodies[0]->name(), std::string(MonsterSpriteName(monster()->monsterType)));
  // The entrance grows it from a flat line to its full, square size.
  EXPECT_LT(bodies[0]->transform()->localScale().x, 0.5f);
  // Long enough for the entrance to finish; the check before it has to run with no time passed,
  // while the body is still flat.
  engine_.RunFor(0.3);
  platform::Vector3 scale = bodies[0]->transform()->localScale();
  EXPECT_GT(scale.x, 0.5f);
  EXPECT_FLOAT_EQ(scale.x, scale.y);
}

TEST_F(MonsterControllerTest, TheWindowRotatesThroughTheThemesLooks) {
  monsterController->LoadMonsterByStageLevel(1);
  const auto& window = monsterController->currentMonsterList();
  ASSERT_FALSE(window.empty());
  // The window is filled to the theme's full diversity, not merely non-empty.
  EXPECT_EQ(static_cast<int>(window.size()), monsterController->GetMonsterDiversity(1));
  for (const auto& look : window) {
    SCOPED_TRACE(std::string(EnumName(look.type)));
    EXPECT_FALSE(MonsterSpriteName(look.type).empty());
    // Looks are loaded together with the window, so a later spawn from it finds its look ready.
    EXPECT_TRUE(monsterController->IsLoaded(look.type));
  }
}

TEST_F(MonsterControllerTest, FamiliesShowAtMostFiveBodiesAtHalfScaleBesideTheFirst) {
  // Posted before the kill because the monster already standing was spawned without these bonuses;
  // the next spawn is the first to see them.
  Post(BonusType::MultiMonsters, 1, "Family");
  Post(BonusType::MultiMonstersMaxCount, 5, "FamilySize");
  Kill();
  ASSERT_NE(monster(), nullptr);
  // truncate(uniform in [2, maximum + 1]) + 1 members.
  const int maximum = static_cast<int>(bonuses->GetBonus(BonusType::MultiMonstersMaxCount));
  // With a maximum of 5 the draw lies between 2 and 6, so the family has 3 to 7 members. The
  // maximum is read back from the bonuses rather than assumed to be the 5 posted.
  EXPECT_GE(monster()->monsterCount, 3);
  EXPECT_LE(monster()->monsterCount, maximum + 2);
  // The count and the bodies differ for large families: 7 members still show 5 bodies.
  EXPECT_EQ(monster()->monsterCountVisual, std::min(monster()->monsterCount, 5));
  std::vector<GameObject*> bodies = monsterController->VisibleBodies();
  ASSERT_EQ(static_cast<int>(bodies.size()), monster()->monsterCountVisual);
  engine_.RunFor(0.3);
  float main = bodies[0]->transform()->localScale().x;
  EXPECT_NEAR(bodies[1]->transform()->localScale().x, main / 2, 1e-4);
  // Index 2 exists because a family has at least 3 members and so at least 3 bodies.
  EXPECT_TRUE(bodies[2]->GetComponent<platform::Sprite>()->flipX);
  // A family counts every member.
  const int before = controller->enemyKillCount;
  // Copied before the kill, since afterwards monster() describes the next spawn.
  const int members = monster()->monsterCount;
  Kill();
  EXPECT_EQ(controller->enemyKillCount, before + members);
}

class FailingLooksTest : public stage_test::StageFixture {
 protected:
  void SetUp() override {
    // Only the default look can be built: every other look's resource is missing.
    configureMonsterController = [](MonsterController* c) {
      // A null return is how a loader reports a look that cannot be built, and it is what sends
      // the spawn to the default look.
      c->bodyLoader = [](MonsterType type, GameObject* parent) -> GameObject* {
        if (type != MonsterController::kDefaultLook) return nullptr;
        GameObject* body = GameObject::Create("Fallback", parent);
        body->AddComponent<platform::Sprite>();
        return body;
      };
    };
    // Must come after the configuration above: the stage spawns its first monster during set-up,
    // and with the usual loader that one would not need the fallback.
    StageFixture::SetUp();
  }
};

TEST_F(FailingLooksTest, AFailedSpawnFallsBackToTheDefaultLookAndTheBattleGoesOn) {
  ASSERT_NE(monster(), nullptr);
  EXPECT_EQ(monster()->monsterType, MonsterController::kDefaultLook);
  EXPECT_EQ(monsterController->VisibleBodies().size(), 1u);
  // The whole wave and its boss still come and go.
  KillWave();
  // An assertion, so that the kill below is certain to be the boss's, the one that moves the stage
  // on.
  ASSERT_TRUE(controller->isBossBattle);
  EXPECT_EQ(monster()->monsterType, MonsterController::kDefaultLook);
  Kill();
  EXPECT_EQ(controller->currentStage, 2);
}

TEST_F(MonsterControllerTest, AnUnknownLookInTheDocumentsIsNeverShown) {
  // A document row naming a look outside the known ones gives the default look.
  ASSERT_NE(monsterController->SpawnMonster(static_cast<MonsterType>(999), 1,
                                            MonsterClass::Normal, 1, 1, 1),
            nullptr);
  // The reported type changes along with the body, so the battle never holds the unknown value.
  EXPECT_EQ(monster()->monsterType, MonsterController::kDefaultLook);
}

TEST_F(MonsterControllerTest, TheDeathFadeCallsBackOnceAfterItsDuration) {
  int called = 0;
  monsterController->PlayDeathAnimation([&] { ++called; });
  engine_.RunFor(ServerVarsModel::killFadeDuration * 0.5);
  EXPECT_EQ(called, 0);
  // One and a half durations have now passed, so the fade is over; the further second below shows
  // that the callback does not repeat.
  engine_.RunFor(ServerVarsModel::killFadeDuration);
  EXPECT_EQ(called, 1);
  engine_.RunFor(1);
  EXPECT_EQ(called, 1);
}

// Only the latest death reaches the battle, once; a prestige's clearing reaches nobody.
TEST_F(MonsterControllerTest, AnOverlappingDeathOrAClearedOneCallsOnlyTheLatestBack) {
  // A death fades the bodies shown; with none shown the battle hears at once.
  auto spawn = [this] {
    ASSERT_NE(monsterController->SpawnMonster(MonsterController::kDefaultLook, 1,
                                              MonsterClass::Normal, 1, 1, 1),
              nullptr);
  };
  std::vector<int> called;
  monsterController->PlayDeathAnimation([&] { called.push_back(1); });
  engine_.RunFor(ServerVarsModel::killFadeDuration * 0.5);
  // Starts halfway through the first fade and takes a new generation number, so the first fade
  // finds another number when it ends and calls nobody.
  monsterController->PlayDeathAnimation([&] { called.push_back(2); });
  // Covers both ends: the first fade would finish half a duration from here, the second after a
  // whole one.
  engine_.RunFor(ServerVarsModel::killFadeDuration * 2);
  EXPECT_EQ(called, (std::vector<int>{2}));
  // The last death left no body on screen. Without a new one the next death would call back at
  // once, before it could be cleared.
  spawn();
  monsterController->PlayDeathAnimation([&] { called.push_back(3); });
  monsterController->ClearDeathAnimationCallback();
  engine_.RunFor(ServerVarsModel::killFadeDuration * 2);
  EXPECT_EQ(called, (std::vector<int>{2}));
  // A callback that starts the next death at once: that one is heard too.
  spawn();
  monsterController->PlayDeathAnimation([&] {
    // Recorded before the nested death starts, so the order stays 4, 5 even if that death finds no
    // bodies and calls back immediately. The nested call also replaces the stored callback while
    // this one is still running.
    called.push_back(4);
    monsterController->PlayDeathAnimation([&] { called.push_back(5); });
  });
  engine_.RunFor(ServerVarsModel::killFadeDuration * 3);
  EXPECT_EQ(called, (std::vector<int>{2, 4, 5}));
}

TEST_F(MonsterControllerTest, ClanShipStunsAddUpAndAKillEndsThem) {
  Post(BonusType::ClanShipStunDuration, 2);
  std::vector<bool> reported;
  platform::Connection c =
      monsterController->MonsterStunnedDelegate.Connect([&](bool s) { reported.push_back(s); });
  monsterController->StunMonster();
  engine_.RunFor(1);
  // The first stun has 1 of its 2 seconds left, and this adds 2 more, so the stun ends 4 seconds
  // after it began. At 3.5 seconds it still holds, which a mere restart, ending at 3, would not;
  // at 4.1 it is over.
  monsterController->StunMonster();
  engine_.RunFor(2.5);
  EXPECT_TRUE(monsterController->isStunned());
  engine_.RunFor(0.6);
  EXPECT_FALSE(monsterController->isStunned());
  // Extending a running stun is not reported again: listeners hear one start and one end.
  EXPECT_EQ(reported, (std::vector<bool>{true, false}));
}

TEST_F(MonsterControllerTest, TintingSwitchedOffLeavesTheMonstersColourAlone) {
  ASSERT_FALSE(monsterController->VisibleBodies().empty());
  auto colour = [this] {
    return monsterController->VisibleBodies()[0]->GetComponent<platform::Sprite>()->color;
  };
  const platform::Color poison{0.4f, 1, 0.4f, 1};
  monsterController->EnableSettingMonsterColor(false);
  monsterController->SetCurrentMonsterColor(poison);
  EXPECT_EQ(colour(), platform::Color::White());
  monsterController->EnableSettingMonsterColor(true);
  // The same call as before now takes effect, so the white above was the switch's doing.
  monsterController->SetCurrentMonsterColor(poison);
  EXPECT_EQ(colour(), poison);
}

// The pet introduction's boss, with the pets and the reveals stood in by the test.
class TutorialBossTest : public MonsterControllerTest {
 protected:
  void SetUp() override {
    MonsterControllerTest::SetUp();
    TutorialBossHooks& hooks = TutorialBossHooks::Get();
    // Keeps the callback instead of running it, so that each test decides when the introduction
    // ends.
    hooks.createPetIntroPanel = [this](std::function<void()> done) { introDone = done; };
    hooks.hidePet = [this] { pet.push_back("hidden"); };
    hooks.restorePet = [this] { pet.push_back("back"); };
    hooks.showTutorialPetReward = [this](std::function<void()> shown) { revealShown = shown; };
  }
  void TearDown() override {
    // The hooks are global and their lambdas capture this fixture, so they must not outlive it.
    tutorialHooks_.Restore();
    MonsterControllerTest::TearDown();
  }

  std::function<void()> introDone;
  std::function<void()> revealShown;
  std::vector<std::string> pet;

 private:
  testing_support::HookSnapshot<TutorialBossHooks> tutorialHooks_;
};

TEST_F(TutorialBossTest, TheBossComesAloneAndSmallOnceTheIntroductionEnds) {
  const MonsterInfo* before = monster();
  ASSERT_NE(before, nullptr);
  // Copied by value, to compare with whatever monster() reports while the introduction runs.
  const MonsterType shown = before->monsterType;
  EXPECT_EQ(monsterController->SpawnTutorialBoss(), nullptr);
  ASSERT_TRUE(introDone);
  // The boss's look is loaded while the introduction is still up, ahead of its spawn.
  EXPECT_TRUE(monsterController->IsLoaded(MonsterType::Tutorial));
  EXPECT_EQ(monster()->monsterType, shown) << "nothing comes while the introduction runs";

  introDone();
  ASSERT_NE(monster(), nullptr);
  EXPECT_EQ(monster()->monsterType, MonsterType::Tutorial);
  EXPECT_EQ(monster()->monsterClass, MonsterClass::Tutorial);
  EXPECT_EQ(monster()->monsterCount, 1);
  std::vector<GameObject*> bodies = monsterController->VisibleBodies();
  ASSERT_EQ(bodies.size(), 1u);
  engine_.RunFor(0.3);
  EXPECT_FLOAT_EQ(bodies[0]->transform()->localScale().x, MonsterController::kTutorialBossScale);
}

TEST_F(TutorialBossTest, ItsDeathReachesTheBattleOnlyAfterThePetIsRevealed) {
  monsterController->SpawnTutorialBoss();
  // Works only because SpawnTutorialBoss hands over its callback before returning; calling an
  // empty std::function would throw.
  introDone();
  // Started here so that finding it stopped below is the death's doing; the check comes before any
  // time passes, so the stop must be immediate.
  timer->StartTimer(30, [] {});
  bool called = false;
  monsterController->PlayDeathAnimation([&] { called = true; });
  EXPECT_FALSE(timer->IsRunning());
  engine_.RunFor(0.1);
  EXPECT_EQ(pet, (std::vector<std::string>{"hidden"}));
  ASSERT_TRUE(revealShown);
  // Time alone does not finish this death: it waits for the reveal, unlike the ordinary fade.
  engine_.RunFor(2);
  EXPECT_FALSE(called);
  EXPECT_TRUE(monsterController->IsPlayingDeath());
  // No time is run after this, so the callback, the end of the dying state and the pet's return
  // must all happen within the call.
  revealShown();
  EXPECT_TRUE(called);
  EXPECT_FALSE(monsterController->IsPlayingDeath());
  EXPECT_EQ(pet, (std::vector<std::string>{"hidden", "back"}));
}

TEST_F(TutorialBossTest, APrestigeDuringItsDeathCallsNobodyBackButBringsThePetBack) {
  monsterController->SpawnTutorialBoss();
  introDone();
  bool called = false;
  monsterController->PlayDeathAnimation([&] { called = true; });
  engine_.RunFor(0.1);
  ASSERT_TRUE(revealShown);
  monsterController->ClearDeathAnimationCallback();
  // The reveal still arrives after the clearing. The death's number is outdated by then, so the
  // battle is not called, yet the pet hidden at its start has to be brought back.
  revealShown();
  EXPECT_FALSE(called);
  EXPECT_EQ(pet, (std::vector<std::string>{"hidden", "back"}));
}

}  // namespace
