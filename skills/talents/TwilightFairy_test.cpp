// The twilight fairies: their flight and taps, the combo of swords, the drop patterns, gloom and
// the prestige clean-up; and the heavenly strike's stacked effects.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/specials/QTEController.h"
#include "foundation/GameFacts.h"
#include "platform/core/GameObject.h"
#include "player/model/PlayerHooks.h"
#include "server/ServerVarsModel.h"
#include "skills/talents/SkillEffectVisuals.h"
#include "skills/talents/TalentsTestFixture.h"
#include "skills/talents/TwilightFairyController.h"
#include "testing/HookSnapshot.h"

namespace {

using talents_test::TalentsFixture;

// Puts a live controller on top of the common talent fixture. The tests steer chance through draws
// and time through Run, and read results from the controller's public fields and the queued
// attacks.
class TwilightFairyTest : public TalentsFixture {
 protected:
  void SetUp() override {
    TalentsFixture::SetUp();
    fairies = platform::GameObject::Create("Twilight")->AddComponent<TwilightFairyController>();
    // One step lets the controller's Start run, so its subscriptions exist before a test invokes
    // the prestige event.
    engine_.Step();
  }
  void TearDown() override {
    // Destroyed ahead of the base fixture, so the controller lets go of its connections while the
    // objects behind them still exist.
    platform::GameObject::DestroyImmediate(fairies->gameObject());
    TalentsFixture::TearDown();
  }
  // Writes the status straight into the skill's record and invokes no status delegate. The
  // controller therefore notices the change only where it asks IsSkillActive itself.
  void SkillActive(bool active) {
    skillActive = active;
    ActiveSkillInfo& info = skills->GetSkillInfo(ActiveSkillID::TwilightFairy);
    info.status = active ? SkillStatus::Active : SkillStatus::OnCooldown;
  }
  // A fairy placed by hand where the test wants it.
  TwilightFairy* FairyAt(float x, float y) {
    draws = {0.9f};  // the right side
    // Spawned through the controller, so the fairy is in both its pool and its list. Only the
    // position is then overwritten, and later frames may move it on.
    TwilightFairy* f = fairies->SpawnTwilightFairy();
    f->position = {x, y, 0};
    return f;
  }

  TwilightFairyController* fairies = nullptr;
  bool skillActive = false;
};

// Checks the patterns at an interval of 0.15 s. The v shape is tried with odd, even, single and
// empty counts, because its two indexes start together for an odd count and crossed for an even
// one.
TEST_F(TwilightFairyTest, DropPatternsGiveEachSwordItsDelay) {
  struct Case {
    const char* name;
    SwordDropSequence sequence;
    int n;
    std::vector<float> expected;
  } cases[] = {
      {"all at once", SwordDropSequence::Simultaneus, 3, {0, 0, 0}},
      {"one after another", SwordDropSequence::Sequential, 3, {0, 0.15f, 0.3f}},
      {"reversed", SwordDropSequence::SequentialReverse, 3, {0.3f, 0.15f, 0}},
      {"v of five", SwordDropSequence::VShape, 5, {0.3f, 0.15f, 0, 0.15f, 0.3f}},
      {"v of four", SwordDropSequence::VShape, 4, {0.3f, 0.15f, 0.15f, 0.3f}},
      {"v of one", SwordDropSequence::VShape, 1, {0}},
      {"none", SwordDropSequence::VShape, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> delays = TwilightFairyController::DropDelays(c.sequence, c.n, 0.15f);
    ASSERT_EQ(delays.size(), c.expected.size());
    for (size_t k = 0; k < delays.size(); ++k) EXPECT_NEAR(delays[k], c.expected[k], 1e-6);
  }
  // A shuffle keeps the same delays.
  draws = {0.99f, 0.0f, 0.5f, 0.0f};
  std::vector<float> spread =
      TwilightFairyController::DropDelays(SwordDropSequence::RandomSpread, 4, 0.15f);
  std::sort(spread.begin(), spread.end());
  EXPECT_NEAR(spread[3], 0.45f, 1e-6);
  EXPECT_NEAR(spread[0], 0.0f, 1e-6);
}

TEST_F(TwilightFairyTest, ATapActivatesTheFairiesNearbyAndTheirSwordsFallTogether) {
  SkillActive(true);
  // The next three fairies stand about half a unit from this one, inside the activation radius,
  // while the one at x = 3 stays outside it.
  TwilightFairy* tapped = FairyAt(0, 5);
  FairyAt(0.5f, 5.2f);
  FairyAt(-0.3f, 4.6f);
  FairyAt(0.2f, 5.5f);
  TwilightFairy* far = FairyAt(3, 5);
  draws = {0.5f, 0.5f, 0.5f, 0.5f};  // no jitter: u = 0
  tapped->FairyTappedHandler();
  EXPECT_TRUE(far->CanClickFairy());
  EXPECT_EQ(fairies->fairiesOnCombo, 4);
  EXPECT_EQ(fairies->State, AnimationState::PreStart);
  // The tap was at 0 s and the drop is due at 1 s, so nothing may have fallen at 0.95 s. The next
  // run ends at 1.05 s.
  Run(0.95);
  EXPECT_TRUE(fairies->lastDrop.empty());
  Run(0.1);  // the drop after a second
  ASSERT_EQ(fairies->lastDrop.size(), 4u);
  const float xs[] = {-1.5f, -0.5f, 0.5f, 1.5f};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(fairies->lastDrop[k].x, xs[k], 1e-5);
  EXPECT_EQ(fairies->State, AnimationState::Attack);
  // Brings the clock to 2.05 s, just past the landing at 2 s. All four swords have no delay of
  // their own and land together.
  Run(1.0);  // the fall
  EXPECT_EQ(Count(DamageType::TwilightFairy), 4);
  EXPECT_EQ(fairies->GloomStacks, 4);
  EXPECT_EQ(fairies->State, AnimationState::Idle);
}

// The timeline: first tap at 0 s, drop at 1 s, second tap at 1.05 s, first landing at 2 s, second
// drop at 3 s and second landing at 4 s.
TEST_F(TwilightFairyTest, FairiesTappedDuringTheFallMakeANewCycle) {
  SkillActive(true);
  FairyAt(0, 5)->FairyTappedHandler();
  Run(1.05);  // dropped: one sword falling
  FairyAt(4, 5)->FairyTappedHandler();
  EXPECT_EQ(fairies->State, AnimationState::Attack);
  Run(1.0);  // the fall ends; the next cycle waits again
  EXPECT_EQ(Count(DamageType::TwilightFairy), 1);
  // At 2.05 s the second combo is only waiting for its drop, yet the state stays at Attack instead
  // of returning to PreStart.
  EXPECT_EQ(fairies->State, AnimationState::Attack);
  Run(1.0 + 1.0);
  EXPECT_EQ(Count(DamageType::TwilightFairy), 2);
  EXPECT_EQ(fairies->State, AnimationState::Idle);
}

TEST_F(TwilightFairyTest, GloomIsCappedWhileTheSkillRunsAndLostWithoutIt) {
  SkillActive(true);
  // Six hits against a limit of five show that the last one is held back. Calling OnSwordHit
  // directly leaves out fairies and timers.
  for (int i = 0; i < 6; ++i) fairies->OnSwordHit();
  EXPECT_EQ(fairies->GloomStacks, 5);
  SkillActive(false);
  fairies->OnSwordHit();
  EXPECT_EQ(fairies->GloomStacks, 0);
  // Read through the hook slot that the controller fills, which proves that outside readers see
  // the cleared value too.
  EXPECT_EQ(PlayerControllerHooks::Get().gloomStacks(), 0);
}

TEST_F(TwilightFairyTest, AFairyIsActivatedOnceAndASwipeCountsWithinItsRadius) {
  SkillActive(true);
  struct Case {
    float distance;
    // The two distances lie just inside and just outside the swipe radius.
    bool taps;
  } cases[] = {{1.4f, true}, {1.42f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    TwilightFairy* f = FairyAt(0, 5);
    const int before = fairies->fairiesOnCombo;
    f->SwipeAttackedHandler({c.distance, 5, 0});
    EXPECT_EQ(fairies->fairiesOnCombo - before, c.taps ? 1 : 0);
    f->FairyTappedHandler();
    f->FairyTappedHandler();  // a second press of the same fairy
    // One in both rows: either the swipe activated the fairy and the two presses add nothing, or
    // the first press did and the second adds nothing. No frames run in between, so no drop takes
    // the count away.
    EXPECT_EQ(fairies->fairiesOnCombo - before, 1);
  }
}

TEST_F(TwilightFairyTest, ExtraFairiesComeWithAFallingChance) {
  SkillActive(true);
  Set(BonusType::TwilightFairySpawnChance, 0.8);
  // The fairy waits in the pool and the list is empty, as after a prestige (whose own test
  // is above; a real one would also end the skill until the game loads again).
  FairyAt(0, 5)->ReturnToPool();
  fairies->fairies.clear();
  // The pooled fairy's side, height, target height and crossing time, then the draws against
  // the chances 0.8 and 0.4.
  draws = {0.9f, 0.5f, 0.5f, 0.5f, 0.7f, 0.9f};
  fairies->SpawnTwilightFairyIfSkillIsActive();
  EXPECT_EQ(fairies->fairies.size(), 1u);
  // The one extra fairy is due at 0.5 s. Running past 1 s would also show a second extra, had one
  // been scheduled by mistake.
  Run(1.05);
  EXPECT_EQ(fairies->fairies.size(), 2u);  // 0.7 < 0.8, then 0.9 >= 0.4 ends it
  SkillActive(false);
  // With the skill off the method returns before spawning, so the list keeps its size.
  fairies->SpawnTwilightFairyIfSkillIsActive();
  EXPECT_EQ(fairies->fairies.size(), 2u);
}

TEST_F(TwilightFairyTest, APrestigeReturnsEachFairyToItsPoolOnce) {
  SkillActive(true);
  TwilightFairy* tapped = FairyAt(0, 5);
  TwilightFairy* flying = FairyAt(3, 5);
  tapped->FairyTappedHandler();
  // Long enough for the activated fairy to pass its delay of 2 s before recycling, while the other
  // is still out.
  Run(3.0);  // the tapped one is back in the pool
  ASSERT_TRUE(tapped->inPool);
  TwilightFairy* again = FairyAt(-3, 5);  // the pool gives the same fairy back
  EXPECT_EQ(again, tapped);
  prestige.Invoke();
  EXPECT_TRUE(flying->inPool);
  EXPECT_TRUE(fairies->fairies.empty());
  // Both fairies are free by now. The pool is searched from the front, so the one made first is
  // handed out first.
  EXPECT_EQ(FairyAt(0, 5), tapped);  // reused, not duplicated
}

TEST_F(TwilightFairyTest, AFairyEntersBesideTheScreenAndCrossesToTheOtherSide) {
  SkillActive(true);
  draws = {0.5f, 0.9f, 0.5f};  // its bobbing phase, its side, its height
  TwilightFairy* f = fairies->SpawnTwilightFairy();
  EXPECT_FLOAT_EQ(f->position.x, 6.0f);
  EXPECT_GE(f->position.y, 4.4f);
  EXPECT_LE(f->position.y, 6.0f);
  // movementPosition is the point the fairy heads for, so it lies on the side opposite the entry
  // at x = 6. After one crossing it has switched to the other side.
  EXPECT_FLOAT_EQ(f->movementPosition.x, -4.5f);
  Run(8.0);  // one crossing lasts at most 7 s
  EXPECT_FLOAT_EQ(f->movementPosition.x, 4.5f);
}

TEST(SkillEffectVisualsTest, StackedEffectsShowUpToTheLevelAndIgnoreOtherLevels) {
  testing_support::HeadlessEngine engine;
  HeavenlyStrikePSStackedScript* script =
      platform::GameObject::Create("Burst")->AddComponent<HeavenlyStrikePSStackedScript>();
  for (int i = 0; i < 3; ++i) script->stacks.push_back(platform::GameObject::Create("Stack"));
  auto shown = [&] {
    std::vector<bool> s;
    for (auto* o : script->stacks) s.push_back(o->activeSelf());
    return s;
  };
  script->ActiveBurstStackedPS(2);
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
  script->ActiveBurstStackedPS(4);
  // A level above the number of effects, like the level 0 below, leaves the last display as it was
  // instead of clearing it. Only HideAllPS turns the effects off.
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
  script->ActiveBurstStackedPS(0);
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
  script->HideAllPS();
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
}

TEST(SkillEffectVisualsTest, RecolouringKeepsEachEffectsAlpha) {
  testing_support::HeadlessEngine engine;
  SkillStackingPSScript* script =
      platform::GameObject::Create("Stacking")->AddComponent<SkillStackingPSScript>();
  // Two different alphas, neither equal to the 0.9 passed in later, so copying the new alpha or
  // writing a fixed one would fail for at least one effect.
  for (float alpha : {0.25f, 1.0f}) {
    auto* ps = platform::GameObject::Create("PS")->AddComponent<platform::ParticleSystem>();
    ps->SetColor({1, 1, 1, alpha});
    script->particleSystems.push_back(ps);
  }
  script->SetColor({0.2f, 0.4f, 0.6f, 0.9f});
  EXPECT_FLOAT_EQ(script->particleSystems[0]->emitter.color.a, 0.25f);
  EXPECT_FLOAT_EQ(script->particleSystems[1]->emitter.color.a, 1.0f);
  EXPECT_FLOAT_EQ(script->particleSystems[0]->emitter.color.g, 0.4f);
}

TEST_F(TwilightFairyTest, TheBattlesFairyEventCountsOnceTheFairiesHaveStarted) {
  // Taken before the QTEController is made and restored after it is destroyed, so whatever that
  // object does to the player hooks stays inside this test.
  testing_support::HookSnapshot<PlayerHooks> playerHooks;
  QTEController* qte = platform::GameObject::Create("QTE")->AddComponent<QTEController>();
  int heard = 0;
  platform::Connection c = TalentHooks::ConnectBattleFairyQTEReady([&heard] { ++heard; });
  double stage = 1;
  // Answers the stage for its one name and -1 for others. The stage is held by reference, so each
  // row changes it by assigning the local variable.
  GameFacts::Get().achievementProgress = [&stage](const std::string& name) {
    return name == "ReachStage" ? stage : -1.0;
  };
  struct Case {
    const char* name;
    double stage;
    QTEType type;
    // The start stage itself already counts, one stage earlier does not, and another kind of event
    // is not heard even at stage 500.
    int heard;
  } cases[] = {{"before the fairies' start stage", ServerVarsModel::fairyStartStage - 1.0,
                QTEType::Fairy, 0},
               {"at it", static_cast<double>(ServerVarsModel::fairyStartStage), QTEType::Fairy, 1},
               {"another event", 500, QTEType::UltraDagger, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    heard = 0;
    stage = k.stage;
    qte->OnQTEReady.Invoke(k.type);
    EXPECT_EQ(heard, k.heard);
  }
  c.Disconnect();
  platform::GameObject::DestroyImmediate(qte->gameObject());
  playerHooks.Restore();
}

TEST_F(TwilightFairyTest, AFingerOnAFlyingFairyTapsItAndItsSwordFallsOnTheMonster) {
  talents_test::TouchField touch(engine_);
  SkillActive(true);
  draws = {0.9f};  // from the right
  TwilightFairy* fairy = fairies->SpawnTwilightFairy();
  Run(2.0);  // well inside the screen by now
  ASSERT_TRUE(fairy->CanClickFairy());
  ASSERT_LT(std::abs(fairy->position.x), 5.0f);
  touch.Tap(fairy->position + platform::Vector3{0, -2.5f, 0});
  EXPECT_TRUE(fairy->CanClickFairy()) << "a finger under the fairy misses it";
  touch.Tap(fairy->position);
  EXPECT_FALSE(fairy->CanClickFairy());
  EXPECT_EQ(fairies->fairiesOnCombo, 1);
  // Both touches also reached the sword, the missed one and the one on the fairy, so a fairy does
  // not swallow the tap.
  EXPECT_EQ(touch.swordTaps, 2);
  // The drop comes at 1 s and this stops at 1.5 s, so the sword is near half of its height and no
  // damage has been queued yet.
  Run(1.0 + 0.5);  // the drop, then half the fall
  std::vector<TwilightFairySwordView*> swords =
      fairies->gameObject()->GetComponentsInChildren<TwilightFairySwordView>();
  ASSERT_EQ(swords.size(), 1u);
  EXPECT_TRUE(swords[0]->InUse());
  const float y = swords[0]->transform()->position().y;
  EXPECT_GT(y, 0.0f);
  EXPECT_LT(y, TwilightFairySwordView::kStartY);
  EXPECT_EQ(Count(DamageType::TwilightFairy), 0);
  Run(0.6);
  EXPECT_EQ(Count(DamageType::TwilightFairy), 1);
  EXPECT_NEAR(swords[0]->transform()->position().y, 0.0f, 1e-4);
  // The landing was at about 2 s. Waiting 0.5 s, fading 0.15 s and resting 2 s more frees the view
  // at about 4.65 s, and this run ends at 5.1 s.
  Run(3.0);  // faded and back in the pool
  EXPECT_FALSE(swords[0]->InUse());
}

TEST_F(TwilightFairyTest, ASwipeOfTheTouchControllerNearAFairyTapsIt) {
  talents_test::TouchField touch(engine_);
  SkillActive(true);
  struct Case {
    float distance;
    bool taps;
  } cases[] = {{1.4f, true}, {1.42f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    TwilightFairy* f = FairyAt(0, 5);
    const int before = fairies->fairiesOnCombo;
    // Goes through the touch controller's delegate and measures along y, where the earlier test
    // called the handler directly and measured along x.
    touch.controller->SwipeAttackedDelegate.Invoke({0, 5 + c.distance, 0});
    EXPECT_EQ(fairies->fairiesOnCombo - before, c.taps ? 1 : 0);
    EXPECT_EQ(f->CanClickFairy(), !c.taps);
  }
}

TEST_F(TwilightFairyTest, AFairyReturnedAtAPrestigeTakesNoMoreTaps) {
  talents_test::TouchField touch(engine_);
  SkillActive(true);
  TwilightFairy* f = FairyAt(0, 5);
  prestige.Invoke();
  EXPECT_TRUE(f->inPool);
  // The swipe hits the exact spot where the fairy was, so distance can't be the reason that it is
  // ignored.
  touch.controller->SwipeAttackedDelegate.Invoke({0, 5, 0});
  f->FairyTappedHandler();
  EXPECT_EQ(fairies->fairiesOnCombo, 0);
}

}  // namespace
