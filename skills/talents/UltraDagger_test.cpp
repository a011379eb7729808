// The ultra daggers: the fan and its automatic throws, taps, swipes and flights, the damage of a
// hit and its stage skips, poison, the target phases of Stream of Blades, combos and the storm,
// the clean-up on a skill-tree reset, and the pool that uses daggers and targets again.
#include "skills/talents/UltraDagger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle/input/TouchManager.h"
#include "battle/stage/StageLogic.h"
#include "battle/stage/StageLogicHooks.h"
#include "battle/swordmaster/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Label.h"
#include "skills/talents/TalentsTestFixture.h"
#include "skills/talents/UltraDaggerComboCountScript.h"
#include "skills/talents/UltraDaggerScript.h"
#include "skills/talents/UltraDaggerTargetScript.h"
#include "ui/FlickableButton.h"

namespace {

using platform::Vector3;
using talents_test::TalentsFixture;

// One recorded call of the dagger attack hook. The tests judge a throw by these records, so
// damage, type and splash data are kept exactly as the manager passed them, and the number of
// records tells how many hits were dealt.
struct DaggerAttack {
  ZVDouble damage;
  DamageType type;
  UltraDaggerSplashData data;
};

// Builds a live dagger manager, its combo number queue and a player controller on top of the
// shared talent fixture. The tests drive it in simulated seconds through Run and read the outcome
// from its public lists and from hits.
class UltraDaggerTest : public TalentsFixture {
 protected:
  // The base set-up comes first because the hook, the bonuses and the talents set below belong to
  // it. The hook's lambda captures this fixture, so it may be called only while the fixture lives.
  void SetUp() override {
    TalentsFixture::SetUp();
    TalentHooks::Get().queueDaggerAttack = [this](const ZVDouble& d, DamageType type,
                                                  const UltraDaggerSplashData& data) {
      hits.push_back({d, type, data});
    };
    Unlock(TalentID::UltraDagger);
    sword = platform::GameObject::Create("Sword")->AddComponent<PlayerController>();
    platform::GameObject* go = platform::GameObject::Create("UltraDagger");
    // The queue's object is made under the manager's, which is why TearDown destroys only the
    // manager and the sword.
    platform::GameObject* pool = platform::GameObject::Create("Numbers", go);
    numbers = pool->AddComponent<UltraDaggerComboRecycleQueue>();
    numbers->objectCount = 4;
    numbers->spawnTemplate = "Prefabs/UltraDaggerComboNumber";
    numbers->objectContainer = pool;
    daggers = go->AddComponent<UltraDagger>();
    daggers->comboNumberRecycleQueue = numbers;
    Set(BonusType::UltraDaggerCount, 3);
    // One frame passes before a test body runs, so that the new components have had their start.
    engine_.Step();
  }
  // The two objects go before the base tears down, while the services they were set up with still
  // exist.
  void TearDown() override {
    platform::GameObject::DestroyImmediate(daggers->gameObject());
    platform::GameObject::DestroyImmediate(sword->gameObject());
    TalentsFixture::TearDown();
  }

  // `n` quick-time events in a row, then the fan's turn and the spawn animation.
  void Ready(int n, double settle = 1.1) {
    // The events come in one frame without any time between them. The default 1.1 s outlasts the
    // turn of the fan, after which a surplus dagger throws itself between 0.8 and 0.9 s.
    for (int i = 0; i < n; ++i) daggers->OnQTEReady(QTEType::UltraDagger);
    Run(settle);
  }
  // Plays a status change of the skill. Status and flag are written before the delegate fires,
  // since a listener that looks up the skill info must find the new values; the flag holds only
  // for that one call. Passing false for fresh stands for a repeated cast.
  void StreamOfBlades(SkillStatus status, bool fresh = true) {
    ActiveSkillInfo& info = skills->GetSkillInfo(ActiveSkillID::StreamOfBlades);
    info.status = status;
    info.IsZeroCastFlag = fresh;
    skills->skillStatusChangedDelegate.Invoke(ActiveSkillID::StreamOfBlades, status, false);
    info.IsZeroCastFlag = false;
  }
  // Storm daggers share the manager's list with the normal ones, so each count takes only one of
  // the two kinds; a plain call leaves storm daggers out.
  int Count(DaggerState state, bool storm = false) const {
    int n = 0;
    for (UltraDaggerScript* d : daggers->currentDaggers) {
      n += d->State == state && d->IsStormDagger() == storm ? 1 : 0;
    }
    return n;
  }
  // A target that was hit or dropped can stay in the list while its animation plays, so the state
  // is matched too and the default counts only targets still waiting.
  int Targets(TargetType type, TargetState state = TargetState::READY) const {
    int n = 0;
    for (UltraDaggerTargetScript* t : daggers->CurrentTargets) {
      n += t->Type() == type && t->State == state ? 1 : 0;
    }
    return n;
  }
  static float Angle(const UltraDaggerScript* d) {
    return d->daggerVisualRotationHolder->transform()->localEulerAngles().z;
  }
  // Targets placed by hand on the straight line a dagger thrown with no direction flies.
  void TargetsOnTheLine(int n, TargetType type = TargetType::REGULAR) {
    // Four targets lie at y = 0.5, 0.2, -0.1 and -0.4. With the default radius of 0.25
    // neighbouring sweet spots overlap, yet each must still count as a pass of its own.
    for (int i = 0; i < n; ++i) {
      daggers->SpawnTarget({0, 0.5f - 0.3f * static_cast<float>(i), -10.5f}, type);
    }
  }
  ZVDouble Base() const { return player->damage().GetDaggerBaseDamage(); }

  UltraDagger* daggers = nullptr;
  UltraDaggerComboRecycleQueue* numbers = nullptr;
  PlayerController* sword = nullptr;
  std::vector<DaggerAttack> hits;
};

// Neighbours stand 30 degrees apart and the fan is centred on zero: two daggers give -15 and 15,
// three give -30, 0 and 30. The count is raised to 5 so that no dagger is surplus and throws
// itself.
TEST_F(UltraDaggerTest, TheFanSpreadsTheReadyDaggersAroundOnePivot) {
  Set(BonusType::UltraDaggerCount, 5);
  struct Case {
    int daggers;
    std::vector<float> angles;
  } cases[] = {{1, {0}}, {2, {-15, 15}}, {3, {-30, 0, 30}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.daggers);
    // The cases share one manager, so the daggers of the case before must have left the list by
    // the time its size is checked.
    daggers->ResetDaggers();
    Run(0.05);
    Ready(c.daggers);
    ASSERT_EQ(daggers->currentDaggers.size(), c.angles.size());
    for (size_t i = 0; i < c.angles.size(); ++i) {
      EXPECT_NEAR(Angle(daggers->currentDaggers[i]), c.angles[i], 1e-3);
      // Each knife stands above the shared pivot, turned round it with its holder (the idle
      // sway moves it a little).
      const Vector3 p = daggers->currentDaggers[i]->KnifePosition();
      // Measures the turn from straight up, positive to the left, as a rotation about z does. A
      // knife at 30 degrees lies towards (-0.5, 0.87), and atan2(0.5, 0.87) gives 30 back. The 4
      // degrees of tolerance are for the sway.
      EXPECT_NEAR(std::atan2(-p.x, p.y) * 180 / 3.14159265, c.angles[i], 4);
    }
  }
}

// The fixture allows three daggers, so the fourth is the surplus one. It still joins the fan first
// and is thrown only when the turn is over.
TEST_F(UltraDaggerTest, ADaggerBeyondTheCountThrowsItselfUpWhenTheFanHasTurned) {
  Ready(3);
  ASSERT_EQ(daggers->NumberOfReadyDaggers(), 3);
  EXPECT_EQ(QTEHooks::Get().numberOfReadyDaggers(), 3);  // the quick-time events read it
  daggers->OnQTEReady(QTEType::UltraDagger);
  UltraDaggerScript* fourth = daggers->currentDaggers.back();
  // The two samples at 0.8 and 0.9 s bracket the moment of the throw.
  Run(0.8);
  EXPECT_EQ(fourth->State, DaggerState::READY);
  Run(0.1);
  EXPECT_EQ(fourth->State, DaggerState::FLYING);
  // The start handle sets the direction in which the flight begins: no sideways part and the full
  // default magnitude upwards.
  EXPECT_NEAR(fourth->startHandle.x - fourth->startPos.x, 0, 1e-4);
  EXPECT_NEAR(fourth->startHandle.y - fourth->startPos.y, fourth->defaultThrowMagnitude, 1e-4);
  Run(1.0);
  // With the fourth dagger gone the other three close up to the angles of a full fan, and the
  // single hit shows that none of them was thrown along.
  ASSERT_EQ(daggers->currentDaggers.size(), 3u);
  EXPECT_NEAR(Angle(daggers->currentDaggers[0]), -30, 1e-3);
  EXPECT_NEAR(Angle(daggers->currentDaggers[2]), 30, 1e-3);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].type, DamageType::Dagger);
}

// A zero direction gives a flight without a curve. The knife is sampled on 60 frames of the
// flight, since a check of the end points alone would not notice a bend.
TEST_F(UltraDaggerTest, AThrowWithNoDirectionFliesStraightToTheMonsterAndSpins) {
  Ready(1);
  UltraDaggerScript* d = daggers->currentDaggers[0];
  draws = {0.0f};  // k = 2
  d->FlickDagger({0, 0, 0});
  const Vector3 a = d->startPos, b = d->endPos;
  for (int frame = 0; frame < 60; ++frame) {
    Run(0.01);
    const Vector3 p = d->KnifePosition();
    // The cross product is the distance from the line through start and end, times the length of
    // that line, so it is zero exactly when the knife is on the line.
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    ASSERT_NEAR(cross, 0, 1e-4) << "frame " << frame;
  }
  // This brings the flight to 0.99 s, just before the impact, where the spin has all but reached
  // its end of two full turns and a half, 900 degrees.
  Run(0.39);
  EXPECT_NEAR(d->SpinAngle(), 2 * 360 + 180, 0.5);
  Run(0.1);
  EXPECT_TRUE(daggers->currentDaggers.empty());
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].type, DamageType::Dagger);
  // A throw that passed nothing has a target count of 0 but a multiplier of 1, and deals the plain
  // base damage.
  EXPECT_EQ(hits[0].data.TargetCount, 0);
  EXPECT_EQ(hits[0].data.DaggerCountMult, 1);
  EXPECT_EQ(hits[0].damage, Base());
}

TEST_F(UltraDaggerTest, ATapThrowsUpAndWithPowerOfSwipeAtARandomTarget) {
  Ready(1);
  UltraDaggerScript* d = daggers->currentDaggers[0];
  d->TappedHandler();
  EXPECT_NEAR(d->startHandle.y - d->startPos.y, d->defaultThrowMagnitude, 1e-4);
  EXPECT_NEAR(d->startHandle.x - d->startPos.x, 0, 1e-4);
  // The first dagger must land and leave the list before the next one is made, or index 0 would
  // still be the old one.
  Run(1.2);

  ASSERT_TRUE(timedPerks->ActivatePerk(PerkID::PowerOfSwipe));
  Ready(1);
  d = daggers->currentDaggers[0];
  daggers->SpawnTarget({-2, 2, -10.5f}, TargetType::REGULAR);
  daggers->SpawnTarget({2, 2, -10.5f}, TargetType::REGULAR);
  // The draw picks among the two targets: 0.75 x 2 = 1.5, cut down to index 1, the target on the
  // right.
  draws = {0.75f, 0.0f};  // the second target, then the spin
  d->TappedHandler();
  const Vector3 v = d->startHandle - d->startPos;
  EXPECT_GT(v.x, 0);
  EXPECT_NEAR(std::hypot(v.x, v.y), d->defaultThrowMagnitude, 1e-3);
  // Only x and y are compared, because the targets lie at another depth. The slope alone would
  // also fit a throw in the opposite direction; the check that x is positive rules that out.
  const Vector3 aim = Vector3{2, 2, 0} - d->startPos;
  EXPECT_NEAR(v.y / v.x, aim.y / aim.x, 1e-3);
}

TEST_F(UltraDaggerTest, ASwipeThrowsOnlyTheNewestDaggerAndAtMostOneEveryHalfSecond) {
  Ready(2);
  UltraDaggerScript* older = daggers->currentDaggers[0];
  UltraDaggerScript* newest = daggers->currentDaggers[1];
  auto swipeAt = [&](const Vector3& p) {
    // The loop walks a copy of the list, so a handler that throws a dagger and thereby changes the
    // manager's list cannot upset the iteration.
    for (UltraDaggerScript* d : std::vector<UltraDaggerScript*>(daggers->currentDaggers)) {
      d->SwipeAttackedHandler(p);
    }
  };
  // Away from the newest, on the older one's far side.
  const float out = older->KnifePosition().x > newest->KnifePosition().x ? 0.9f : -0.9f;
  swipeAt(older->KnifePosition() + Vector3{out, 0, 0});
  EXPECT_EQ(older->State, DaggerState::READY) << "not the newest";
  EXPECT_EQ(newest->State, DaggerState::READY) << "too far";
  swipeAt(newest->KnifePosition() + Vector3{-out, 0, 0});
  EXPECT_EQ(newest->State, DaggerState::FLYING);
  // The throw goes away from the swipe point.
  EXPECT_GT((newest->startHandle.x - newest->startPos.x) * out, 0);
  Run(1.1);  // the older one is the newest left; the throttle has run out
  // The cooldown is started by hand, so the swipe right on the knife can fail for no other reason.
  // After 0.55 s the same swipe works.
  daggers->FlagSwipeCooldown();
  ASSERT_FALSE(daggers->swipeActivateAvailable);
  swipeAt(older->KnifePosition());
  EXPECT_EQ(older->State, DaggerState::READY) << "within half a second";
  Run(0.55);
  swipeAt(older->KnifePosition());
  EXPECT_EQ(older->State, DaggerState::FLYING);
}

// The target sits at the origin with a radius of 0.25. A step passes when it starts outside and
// its path comes within the radius, the edge included: from -1 a step of 0.8 ends at -0.2, inside,
// while 0.5 ends at -0.5, short of it. A step that starts inside does not count, so one flight
// counts a target once. Depth plays no part, as the steps lie at z = 0 and the target at -10.5.
TEST_F(UltraDaggerTest, AStepPassesATargetWhenItEntersOrCrossesItsSweetSpot) {
  UltraDaggerTargetScript* t = daggers->SpawnTarget({0, 0, -10.5f}, TargetType::REGULAR);
  struct Case {
    const char* name;
    Vector3 start, step;
    bool passes;
  } cases[] = {
      {"enters", {-1, 0, 0}, {0.8f, 0, 0}, true},
      {"crosses", {-1, 0, 0}, {2, 0, 0}, true},
      {"touches its edge", {-1, 0.25f, 0}, {2, 0, 0}, true},
      {"stops short", {-1, 0, 0}, {0.5f, 0, 0}, false},
      {"goes by", {-1, 0.4f, 0}, {2, 0, 0}, false},
      {"stays inside", {-0.1f, 0, 0}, {0.15f, 0, 0}, false},
      {"does not move", {-0.1f, 0, 0}, {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UltraDaggerScript::CalculatePassedSweetSpot(c.start, c.step, *t), c.passes);
  }
}

// Both kinds of target can be out together, so the match of kinds is what keeps a normal dagger
// from using up the storm's targets and the other way round.
TEST_F(UltraDaggerTest, EachKindOfDaggerCountsOnlyItsOwnTargets) {
  Ready(1);
  UltraDaggerScript* normal = daggers->currentDaggers[0];
  UltraDaggerScript* storm = daggers->SpawnDaggerStorm({0, 0, -10.5f}, {0, 1, 0}, 5);
  UltraDaggerTargetScript* regular = daggers->SpawnTarget({-1, 1, -10.5f}, TargetType::REGULAR);
  UltraDaggerTargetScript* stream = daggers->SpawnTarget({1, 1, -10.5f}, TargetType::STREAM);
  EXPECT_TRUE(normal->CanHitTargetType(*regular));
  EXPECT_FALSE(normal->CanHitTargetType(*stream));
  EXPECT_TRUE(storm->CanHitTargetType(*stream));
  EXPECT_FALSE(storm->CanHitTargetType(*regular));
  // Ready and storm daggers apart: the storm dagger is neither ready nor throwable by hand.
  EXPECT_EQ(daggers->NumberOfReadyDaggers(), 1);
  storm->TappedHandler();
  EXPECT_EQ(storm->State, DaggerState::READY);
  // A talent change restyles the daggers but leaves a storm dagger a storm dagger.
  Unlock(TalentID::PoisonedBlade);
  // The handler is called directly, since the change in the talent set alone is not what is tested
  // here; the manager has to restyle daggers that are already out.
  daggers->SkillTreeSkillChangedHandler(TalentID::PoisonedBlade);
  EXPECT_EQ(normal->DaggerVisualType(), DaggerType::Poison);
  EXPECT_EQ(storm->DaggerVisualType(), DaggerType::Storm);
}

// Follows one throw through two targets: the combo rises while the dagger flies, the damage, the
// hit count and the new targets come with the impact.
TEST_F(UltraDaggerTest, PassedTargetsRaiseTheDamageTheComboAndTheNextTargets) {
  Set(BonusType::StreamOfBladesSkillAmount, 3);
  Set(BonusType::UltraDaggerTargetDamage, 2);
  StreamOfBlades(SkillStatus::Active);
  ASSERT_EQ(Targets(TargetType::REGULAR), 1);  // the phase starts with one, far from the line
  Ready(1);
  TargetsOnTheLine(2);
  daggers->currentDaggers[0]->FlickDagger({0, 0, 0});
  // Half a second is in mid-flight, after both passes and before the impact.
  Run(0.5);
  EXPECT_EQ(daggers->comboTargetCount, 2);
  std::vector<std::string> shown;
  for (UltraDaggerComboCountScript* n :
       numbers->gameObject()->GetComponentsInChildren<UltraDaggerComboCountScript>()) {
    // The queue keeps its number objects for reuse, so only those now animating are on show. Their
    // order among the children is no part of the test, hence the sort. The 4 is the skill amount
    // of 3 plus the pass that releases the storm.
    if (n->IsAnimating()) shown.push_back(n->textDisplay->text());
  }
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"1/4", "2/4"}));
  Run(0.7);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].type, DamageType::DaggerCrit);
  EXPECT_EQ(hits[0].data.TargetCount, 2);
  // With two passes and a target damage bonus of 2 the hit comes to 12 times the base damage.
  EXPECT_EQ(hits[0].damage, Base() * ZVDouble(3) * ZVDouble(2 * 2));
  EXPECT_EQ(daggers->targetHitCount, 2);
  // Two new targets per target passed, beside the one of the phase's start.
  EXPECT_EQ(Targets(TargetType::REGULAR), 1 + 4);

  // The stage skips of dagger kills follow the dagger bonuses and the targets passed.
  Set(BonusType::UltraDaggerStageSkip, 2);
  Set(BonusType::UltraDaggerTargetComboStageSkip, 3);
  StageLogic logic;
  EXPECT_EQ(logic.GetStageSkip(DamageType::Dagger, UltraDaggerSplashData{0, 1}), 2);
  // The recorded hit has two passes, so the skip is 2 + 2 x 3 = 8. The throw without a pass above
  // gets only the flat 2.
  EXPECT_EQ(logic.GetStageSkip(hits[0].type, hits[0].data), 2 + 2 * 3);
  // c = 3: (2) x (0.4 x 3 + 1) + 4 x 3.
  EXPECT_EQ(logic.GetStageSkip(DamageType::DaggerCyclone, UltraDaggerSplashData{3, 3}),
            static_cast<int>(2 * 2.2 + 12));
}

// The fourth pass in one phase turns the phase into a storm. The regular targets and the timer
// stop, four storm targets and four storm daggers take their place, and when the last of these has
// landed a new phase begins.
TEST_F(UltraDaggerTest, OneMorePassThanTheCountReleasesAStorm) {
  StreamOfBlades(SkillStatus::Active);
  Ready(1);
  TargetsOnTheLine(4);
  daggers->currentDaggers[0]->FlickDagger({0, 0, 0});
  Run(1.05);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].data.TargetCount, 4);
  EXPECT_TRUE(daggers->isPerformingDaggerStorm);
  EXPECT_FALSE(daggers->IsTimerRunning());
  // Both counters start again from zero at the release, so the passes that set off this storm
  // cannot help to set off the next.
  EXPECT_EQ(daggers->targetHitCount, 0);
  EXPECT_EQ(daggers->comboTargetCount, 0);
  EXPECT_EQ(Targets(TargetType::STREAM), 4);
  EXPECT_EQ(Targets(TargetType::REGULAR), 0);
  EXPECT_EQ(Count(DaggerState::READY, true), 4);
  // The storm daggers grow together and leave one after another.
  Run(0.5 - 0.05 + daggers->daggerStormSpawnInterval / 2);
  EXPECT_EQ(Count(DaggerState::FLYING, true), 1);
  Run(daggers->daggerStormSpawnInterval);
  EXPECT_EQ(Count(DaggerState::FLYING, true), 2);
  Run(2.0);
  EXPECT_FALSE(daggers->isPerformingDaggerStorm);
  EXPECT_EQ(Count(DaggerState::FLYING, true), 0);
  ASSERT_EQ(hits.size(), 2u) << "only the last storm dagger hits";
  const DaggerAttack& storm = hits[1];
  // How many storm targets the daggers meet is left open here; whatever the number, both fields
  // must carry it, and the type must be cyclone only if it is above zero.
  EXPECT_EQ(storm.data.TargetCount, storm.data.DaggerCountMult);
  EXPECT_EQ(storm.type,
            storm.data.TargetCount > 0 ? DamageType::DaggerCyclone : DamageType::Dagger);
  // The skill still runs: a new phase with one target.
  Run(0.2);
  EXPECT_EQ(Targets(TargetType::STREAM), 0);
  EXPECT_EQ(Targets(TargetType::REGULAR), 1);
  EXPECT_TRUE(daggers->IsTimerRunning());
}

// The impacts are reported by hand with chosen passes. The first is only added to the sum, because
// another storm dagger is still out; the second closes the storm and deals one hit for 1 + 2 = 3
// passes. Without a pass the hit still comes, but as a plain dagger and multiplied by zero.
TEST_F(UltraDaggerTest, TheLastStormDaggerHitsForEveryStormTargetPassed) {
  Set(BonusType::StreamOfBladesSuperDamage, 5);
  struct Case {
    const char* name;
    int first, second;
    DamageType type;
  } cases[] = {{"three passes", 1, 2, DamageType::DaggerCyclone},
               {"no pass", 0, 0, DamageType::Dagger}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hits.clear();
    StreamOfBlades(SkillStatus::Active);
    UltraDaggerScript* a = daggers->SpawnDaggerStorm({0, 0, -10.5f}, {0, 1, 0}, 5);
    UltraDaggerScript* b = daggers->SpawnDaggerStorm({0, 0, -10.5f}, {0, 1, 0}, 5);
    // The storm daggers were spawned directly and not by a release, so the flag that a storm is on
    // has to be set here.
    daggers->isPerformingDaggerStorm = true;
    daggers->OnDaggerStormImpact(a, c.first);
    EXPECT_TRUE(hits.empty());
    daggers->OnDaggerStormImpact(b, c.second);
    const int total = c.first + c.second;
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].type, c.type);
    EXPECT_EQ(hits[0].data.TargetCount, total);
    EXPECT_EQ(hits[0].data.DaggerCountMult, total);
    EXPECT_EQ(hits[0].damage, sword->GetDaggerDamage(total, true) * ZVDouble(total));
    EXPECT_EQ(daggers->daggerStormTargetHitCount, 0);
    EXPECT_FALSE(daggers->isPerformingDaggerStorm);
    EXPECT_TRUE(daggers->currentDaggers.empty());
    // Ends the skill and gives its targets time to go, so that the next case begins with a fresh
    // phase.
    StreamOfBlades(SkillStatus::OnCooldown);
    Run(0.2);
  }
}

// A phase of 12 s is followed on one clock, first for the radial fill and a repeated cast, then
// for a dagger that is in the air when the time runs out.
TEST_F(UltraDaggerTest, APhaseLastsItsTimeAndAThrowInFlightKeepsItsPasses) {
  Set(BonusType::UltraDaggerTargetDuration, 2);
  StreamOfBlades(SkillStatus::Active);
  ASSERT_NEAR(daggers->TargetTime, 12, 1e-4);
  Run(6);
  ASSERT_EQ(daggers->CurrentTargets.size(), 1u);
  // After 6 of 12 s half of the fill is left.
  EXPECT_NEAR(daggers->CurrentTargets[0]->Fill(), 0.5f, 0.01f);
  // A repeated cast neither resets the phase nor adds a target.
  daggers->comboTargetCount = 1;
  StreamOfBlades(SkillStatus::Active, false);
  EXPECT_EQ(daggers->CurrentTargets.size(), 1u);
  EXPECT_EQ(daggers->comboTargetCount, 1);
  // About 6 s remain; a phase started anew would show 12.
  EXPECT_LT(daggers->TargetTime, 7);

  Ready(1);  // 7.1 s
  TargetsOnTheLine(1);
  Run(4.3);  // 11.4 s
  // Thrown at 11.4 s, the dagger passes its target by 11.9 s, the phase ends at 12 s, and the
  // impact follows at about 12.4 s. The reset of the counters has to wait for it, or the pass
  // would be lost.
  daggers->currentDaggers[0]->FlickDagger({0, 0, 0});
  Run(0.5);
  // One was set by hand above and one comes from this pass.
  EXPECT_EQ(daggers->comboTargetCount, 2);  // counted as it passes
  EXPECT_EQ(daggers->targetHitCount, 0);    // counted at the impact
  Run(0.2);  // the phase ran out with the dagger in the air
  EXPECT_TRUE(daggers->delayTargetHitCountResetFlag);
  EXPECT_EQ(daggers->comboTargetCount, 2);
  EXPECT_EQ(Targets(TargetType::REGULAR), 1);  // the next phase's first
  Run(0.4);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].data.TargetCount, 1);  // still counted at the impact
  EXPECT_EQ(daggers->targetHitCount, 0);
  EXPECT_EQ(daggers->comboTargetCount, 0);
  EXPECT_FALSE(daggers->delayTargetHitCountResetFlag);

  StreamOfBlades(SkillStatus::OnCooldown);
  Run(0.2);
  EXPECT_TRUE(daggers->CurrentTargets.empty());
}

// Each hit adds a stack of 0.1 and the sixth finds the maximum of 5 reached, so the bonus stays at
// 0.5 and the multiplier at 1 + 0.5 = 1.5.
TEST_F(UltraDaggerTest, PoisonStacksUpToItsMaximumUntilTheNextMonster) {
  Unlock(TalentID::PoisonedBlade);
  Set(BonusType::UltraDaggerPoisonMaxCount, 5);
  Set(BonusType::UltraDaggerPoisonBoost, 0.1);
  for (int i = 0; i < 6; ++i) daggers->ApplyDamage(0, false);
  EXPECT_EQ(daggers->PoisonBoostCount, 5);
  EXPECT_TRUE(daggers->IsPoisonPulseRunning());
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonus(BonusType::PoisonBonusDamage)), 0.5, 1e-9);
  // The battle's attacks grow with the poison while the talent holds.
  auto multiplier = [] {
    return static_cast<double>(StageLogicHooks::Get().activeEffectsDamageMultiplier(DamageType::Tap));
  };
  EXPECT_NEAR(multiplier(), 1.5, 1e-9);
  // Without the talent the multiplier falls back to 1 at once, although no new monster has cleared
  // the stacks.
  talents.erase("PoisonedBlade");
  EXPECT_NEAR(multiplier(), 1.0, 1e-9);
  Unlock(TalentID::PoisonedBlade);
  daggers->MonsterSpawnHandler();
  EXPECT_EQ(daggers->PoisonBoostCount, 0);
  EXPECT_FALSE(daggers->IsPoisonPulseRunning());
  EXPECT_EQ(bonuses->GetBonus(BonusType::PoisonBonusDamage), ZVDouble(0));
  // The talent gives the daggers their poisoned look, also those already out.
  Ready(1);
  EXPECT_EQ(daggers->currentDaggers[0]->DaggerVisualType(), DaggerType::Poison);
  talents.erase("PoisonedBlade");
  daggers->SkillTreeSkillChangedHandler(TalentID::PoisonedBlade);
  EXPECT_EQ(daggers->currentDaggers[0]->DaggerVisualType(), DaggerType::Normal);
}

// Of three daggers two are thrown before the reset, so one is dropped and two still land their
// hits. The dropped ones stay in the list until their animation is over.
TEST_F(UltraDaggerTest, AResetDropsTheReadyDaggersAndTheTargetsButNotTheFlyingOnes) {
  StreamOfBlades(SkillStatus::Active);
  Ready(3);
  daggers->currentDaggers[1]->FlickDagger({0, 1, 0});
  daggers->currentDaggers[2]->FlickDagger({0, 1, 0});
  Unlock(TalentID::PoisonedBlade);
  daggers->PoisonBoostCount = 2;
  treeReset.Invoke();
  EXPECT_EQ(daggers->PoisonBoostCount, 0);
  EXPECT_EQ(Count(DaggerState::DROPPED), 1);
  EXPECT_EQ(Targets(TargetType::REGULAR, TargetState::DROPPED), 1);
  Run(1.2);
  EXPECT_TRUE(daggers->currentDaggers.empty());
  EXPECT_TRUE(daggers->CurrentTargets.empty());
  EXPECT_EQ(hits.size(), 2u);

  // A prestige does the same.
  Ready(1);
  prestige.Invoke();
  EXPECT_EQ(Count(DaggerState::DROPPED), 1);
  Run(1.1);
  EXPECT_TRUE(daggers->currentDaggers.empty());
}

// ---- the pool ----

// What a dagger shows in one frame.
struct DaggerFrame {
  bool inUse;
  DaggerState state;
  DaggerType look;
  Vector3 knife, knifeScale, bob;
  float spin, turn;
  int passes;
  // Compares the floats exactly, without a tolerance: a reused object must take the same steps as
  // a new one, not merely similar ones.
  bool operator==(const DaggerFrame&) const = default;
};

// What a target shows in one frame.
struct TargetFrame {
  bool inUse;
  TargetState state;
  bool passed;
  Vector3 position, holderScale;
  float alpha, fill;
  bool operator==(const TargetFrame&) const = default;
};

// Records what a dagger or target shows on each frame, so that a first use and a reuse can be
// compared as whole runs.
class UltraDaggerPoolTest : public UltraDaggerTest {
 protected:
  // Asks the manager's list and not the object, since a dagger put back in the pool still exists
  // and keeps its last state.
  bool InUse(const UltraDaggerScript* d) const {
    return std::find(daggers->currentDaggers.begin(), daggers->currentDaggers.end(), d) !=
           daggers->currentDaggers.end();
  }
  // It is also called after the dagger has been put away. That works because the pool keeps the
  // object alive, and it brings the put-away state into the comparison.
  DaggerFrame Sample(const UltraDaggerScript* d) const {
    return {InUse(d),
            d->State,
            d->DaggerVisualType(),
            d->KnifePosition(),
            d->Knife->transform()->localScale(),
            d->daggerBobbingHolder->transform()->localPosition(),
            d->SpinAngle(),
            Angle(d),
            d->PassedSweetSpotCount};
  }
  TargetFrame Sample(const UltraDaggerTargetScript* t) const {
    const bool inUse = std::find(daggers->CurrentTargets.begin(), daggers->CurrentTargets.end(),
                                 t) != daggers->CurrentTargets.end();
    // The first visual stands for the fade, so it must have a sprite.
    const auto* look = t->targetVisualList.front().displayObj->GetComponent<platform::Sprite>();
    return {inUse,
            t->State,
            t->Passed,
            t->transform()->position(),
            t->sweetSpotTargetHolder->transform()->localScale(),
            look->color.a,
            t->Fill()};
  }
  struct Round {
    std::vector<DaggerFrame> thrown, storm;
    std::vector<TargetFrame> target;
    std::vector<DaggerAttack> hits;
  };
  // A dagger thrown through a target on its line while a storm dagger flies on its own, from
  // their making to well after their impacts, with the phase's timer running.
  Round Play(bool stormFirst) {
    hits.clear();
    daggers->daggerBobTime = 0;
    daggers->DaggerBobOffset = 0;
    UltraDaggerTargetScript* target = daggers->SpawnTarget({0, 0.5f, -10.5f}, TargetType::REGULAR);
    daggers->ResetTimer();
    UltraDaggerScript* storm = nullptr;
    // The order of the two spawns decides which pooled object each kind receives, so swapping it
    // makes the kinds trade objects.
    if (stormFirst) storm = daggers->SpawnDaggerStorm({0, 0, -10.5f}, {1, 2, 0}, 0.2f);
    UltraDaggerScript* thrown = daggers->SpawnDagger({0, 0.75f, -10.5f});
    if (!stormFirst) storm = daggers->SpawnDaggerStorm({0, 0, -10.5f}, {1, 2, 0}, 0.2f);
    Round round;
    for (int frame = 0; frame < 220; ++frame) {
      // The throw comes at 0.3 s and lands about a second later, well within the 2.2 s of the
      // recording. It is made before the samples are taken, so frame 30 already shows the flight.
      if (frame == 30) thrown->FlickDagger({0, 0, 0});
      round.thrown.push_back(Sample(thrown));
      round.storm.push_back(Sample(storm));
      round.target.push_back(Sample(target));
      Run(0.01);
    }
    // The timer was started by hand and would otherwise run on into the next round.
    daggers->StopTimer();
    round.hits = hits;
    return round;
  }
  static void ExpectSame(const Round& fresh, const Round& reused) {
    // One size check covers all three lists, because Play adds to them together on each frame. The
    // assertion leaves this helper before a shorter recording could be read past its end.
    ASSERT_EQ(fresh.thrown.size(), reused.thrown.size());
    for (size_t frame = 0; frame < fresh.thrown.size(); ++frame) {
      SCOPED_TRACE(frame);
      EXPECT_TRUE(fresh.thrown[frame] == reused.thrown[frame]);
      EXPECT_TRUE(fresh.storm[frame] == reused.storm[frame]);
      EXPECT_TRUE(fresh.target[frame] == reused.target[frame]);
    }
    ASSERT_EQ(fresh.hits.size(), reused.hits.size());
    for (size_t i = 0; i < fresh.hits.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(fresh.hits[i].damage, reused.hits[i].damage);
      EXPECT_EQ(fresh.hits[i].type, reused.hits[i].type);
      EXPECT_EQ(fresh.hits[i].data.TargetCount, reused.hits[i].data.TargetCount);
      EXPECT_EQ(fresh.hits[i].data.DaggerCountMult, reused.hits[i].data.DaggerCountMult);
    }
  }
};

// The first round fills an empty pool, then the pooled objects are spoilt, and the second round
// must match the first frame by frame.
TEST_F(UltraDaggerPoolTest, AReusedDaggerOrTargetPlaysExactlyAsANewOne) {
  const Round fresh = Play(false);
  ASSERT_TRUE(daggers->currentDaggers.empty());
  ASSERT_TRUE(daggers->CurrentTargets.empty());
  ASSERT_EQ(fresh.hits.size(), 2u);
  // The storm dagger lands first; the thrown one passed the target.
  EXPECT_EQ(fresh.hits[1].data.TargetCount, 1);
  ASSERT_EQ(daggers->pooledDaggerCount(), 2u);
  ASSERT_EQ(daggers->pooledTargetCount(), 1u);
  // Leftovers of a use, and settings changed on one, are undone when it is used again.
  for (auto* d : daggers->gameObject()->GetComponentsInChildren<UltraDaggerScript>(true)) {
    d->ThrowTime = 5;
    d->autoSineMover = false;
    d->Knife->transform()->SetLocalScale({3, 3, 3});
    d->flickable->isDragging = true;
  }
  for (auto* t : daggers->gameObject()->GetComponentsInChildren<UltraDaggerTargetScript>(true)) {
    t->sweetSpotRadius = 2;
  }
  // The storm first: each kind now takes the object the other kind used.
  const Round reused = Play(true);
  // The pool holds as many as before, so the second round made no new objects.
  EXPECT_EQ(daggers->pooledDaggerCount(), 2u);
  EXPECT_EQ(daggers->pooledTargetCount(), 1u);
  ExpectSame(fresh, reused);
}

TEST_F(UltraDaggerPoolTest, AReusedDaggerWaitsForTheNextFrameLikeANewOne) {
  Ready(1);
  UltraDaggerScript* first = daggers->currentDaggers[0];
  first->FlickDagger({0, 1, 0});
  Run(1.1);
  ASSERT_TRUE(daggers->currentDaggers.empty());
  // Taken again, it stands still until the next frame begins, as a new one waits for its start.
  UltraDaggerScript* again = daggers->SpawnDagger({0, 0.75f, -10.5f});
  // The same pointer proves that the pool handed the dagger out again; without it the checks below
  // would say nothing about reuse.
  ASSERT_EQ(again, first);
  EXPECT_TRUE(again->IsReusePending());
  const Vector3 scale = again->Knife->transform()->localScale();
  // At scale zero the dagger cannot be seen while it waits. One frame later the wait is over and
  // the spawn animation has begun to grow it.
  EXPECT_EQ(scale, Vector3::Zero());
  Run(0.01);
  EXPECT_FALSE(again->IsReusePending());
  EXPECT_GT(again->Knife->transform()->localScale().x, 0);
}

// The touch manager remembers what each finger touched when it came down. As a pooled dagger lives
// on at the same address, putting it away has to remove it from that memory, or lifting the finger
// would act on the next use.
TEST_F(UltraDaggerPoolTest, AFingerOnAPutAwayDaggerDoesNotReachItsNextUse) {
  auto* touches = platform::GameObject::Create("Touches")->AddComponent<TouchManager>();
  Ready(1);
  UltraDaggerScript* first = daggers->currentDaggers[0];
  const Vector3 at = first->KnifePosition();
  touches->TouchEventHandler(3, TouchType::Began, at);
  ASSERT_FALSE(touches->allTouchedGOs[3]->empty());
  first->FlickDagger({0, 1, 0});
  Run(1.1);
  ASSERT_TRUE(daggers->currentDaggers.empty());
  EXPECT_TRUE(touches->allTouchedGOs[3]->empty());
  Ready(1);
  ASSERT_EQ(daggers->currentDaggers[0], first);
  // The finger lifts over the new use: as with a destroyed dagger, nothing is thrown.
  touches->TouchEventHandler(3, TouchType::Ended, first->KnifePosition());
  EXPECT_EQ(first->State, DaggerState::READY);
  // This object is known to this test alone, so TearDown would leave it behind.
  platform::GameObject::DestroyImmediate(touches->gameObject());
}

}  // namespace
