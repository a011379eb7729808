// The special monster kinds: who may spawn, how stacks are added, aged, trimmed, cleared, saved
// and loaded, and the bonuses that follow them.
#include "battle/specials/SpecialGorakModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/monsters/MonsterModelHooks.h"
#include "battle/specials/SpecialGorakTestFixture.h"
#include "foundation/GameEvents.h"
#include "foundation/SaveDict.h"

namespace {

using Queue = std::deque<int>;

// Adds event counting to the shared fixture, so a test can check how often a kind announces a
// change as well as what its queue holds.
class SpecialGorakModelTest : public SpecialGorakTestFixture {
 protected:
  // Starts a counter at 0 and returns its index for Count. Only events after this call are
  // counted, so call it right before the step under test. The lambda shares ownership of the
  // counter, and the connection is kept for the life of the fixture.
  int Events(SpecialGorakScript* kind) {
    auto counter = std::make_shared<int>(0);
    eventConnections_.push_back(kind->EffectEndChangedDelegate.Connect([counter] { ++*counter; }));
    counters_.push_back(counter);
    return static_cast<int>(counters_.size()) - 1;
  }
  int Count(int counter) const { return *counters_[counter]; }

 private:
  std::vector<platform::Connection> eventConnections_;
  std::vector<std::shared_ptr<int>> counters_;
};

// Table test of the chance and the conditions together: each case sets up one situation, and the
// named kind must then spawn on all rolls or on none.
TEST_F(SpecialGorakModelTest, EachKindSpawnsOnlyWhenItsChanceAndConditionsHold) {
  MakeKinds();
  engine_.Step();
  // These limits give the numbers in the cases their meaning. Hayst needs a stage above 500 and
  // below 1.0 x the best stage. Kratos needs a stage above 1000 and enough of the best stage: 1001
  // is about 0.83 of 1200 and passes the 0.75 share, but only about 0.72 of 1400 and fails.
  ServerVarsModel::haystMonsterMinimumStageRequirement = 500;
  ServerVarsModel::haystMonsterMaximumSpawnStage = 1.0f;
  ServerVarsModel::kratosMonsterMinimumStageRequirement = 1000;
  ServerVarsModel::kratosMonsterMinimumSpawnStage = 0.75f;
  ServerVarsModel::kratosMonsterStackCount = 2;

  struct Case {
    const char* name;
    std::function<void()> arrange;
    MonsterClass kind;
    bool spawns;
  };
  // A chance of 1 passes each roll, since rolls lie in [0, 1); a refusal in such a case must then
  // come from the conditions.
  auto certain = [this](BonusType type) { return [this, type] { Post(type, 1.0); }; };
  auto hayst = [this](int atStage, int best, bool hasPrestiged) {
    return [this, atStage, best, hasPrestiged] {
      ServerVarsModel::haystMonsterSpawnChance = 1.0f;
      stage = atStage;
      seasonMax = best;
      prestiged = hasPrestiged;
    };
  };
  // Unlike the hayst helper this leaves prestiged alone, so the kratos cases run with the true set
  // by the loop.
  auto kratosAt = [this](int atStage, int best) {
    return [this, atStage, best] {
      ServerVarsModel::kratosMonsterSpawnChance = 1.0f;
      stage = atStage;
      seasonMax = best;
    };
  };
  const std::vector<Case> cases = {
      {"treasure: certain chance, prestiged", certain(BonusType::ChestChance),
       MonsterClass::Radeduvoze, true},
      {"treasure: never prestiged",
       [&] {
         certain(BonusType::ChestChance)();
         prestiged = false;
       },
       MonsterClass::Radeduvoze, false},
      {"treasure: holding a stack that is no longer active",
       [&] {
         certain(BonusType::ChestChance)();
         // An entry of 0 is no longer active but still sits in the queue, and holding it is enough
         // to block another spawn.
         radeduvoze->effectEndQueue = {0};
       },
       MonsterClass::Radeduvoze, false},
      {"treasure: no chance", [&] { Post(BonusType::ChestChance, 0); },
       MonsterClass::Radeduvoze, false},
      {"hayst: between its minimum and the best stage", hayst(600, 1000, true),
       MonsterClass::Hayst, true},
      {"hayst: at its minimum stage", hayst(500, 1000, true),
       MonsterClass::Hayst, false},
      {"hayst: at the best stage", hayst(1000, 1000, true),
       MonsterClass::Hayst, false},
      {"hayst: never prestiged", hayst(600, 1000, false),
       MonsterClass::Hayst, false},
      {"kratos: above its minimum and the share of the best stage", kratosAt(1001, 1200),
       MonsterClass::Kratos, true},
      {"kratos: at its minimum stage", kratosAt(1000, 1000),
       MonsterClass::Kratos, false},
      {"kratos: below the share of the best stage", kratosAt(1001, 1400),
       MonsterClass::Kratos, false},
      {"kratos: at its stack limit",
       [&] {
         kratosAt(1001, 1200)();
         // Two entries fill the limit of 2 set above; stage and share are the same as in the
         // passing kratos case, so only the limit can refuse.
         kratos->effectEndQueue = {9, 9};
       },
       MonsterClass::Kratos, false},
      {"mega bomb: certain chance", certain(BonusType::MegaBombSpawnChance),
       MonsterClass::MegaBomb, true},
      {"mega bomb: while the gold gun runs its Magnum Opus",
       [&] {
         certain(BonusType::MegaBombSpawnChance)();
         magnumOpus = true;
       },
       MonsterClass::MegaBomb, false},
      {"mega bomb: at its stack limit",
       [&] {
         certain(BonusType::MegaBombSpawnChance)();
         megaBomb->effectEndQueue = {4};
       },
       MonsterClass::MegaBomb, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one set of kinds and one bonus engine, so whatever an earlier case arranged
    // must be undone first; a leftover full queue, for example, would refuse the next spawn.
    for (SpecialGorakScript* kind : model->SpecialMonsters()) kind->effectEndQueue.clear();
    stage = 1;
    seasonMax = 0;
    prestiged = true;
    magnumOpus = false;
    // Without the server's small default chances, a case's chance is exactly what it posts.
    bonuses->ResetBonus(BonusType::ChestChance, false);
    bonuses->ResetBonus(BonusType::MegaBombSpawnChance, false);
    ServerVarsModel::haystMonsterSpawnChance = 0;
    ServerVarsModel::kratosMonsterSpawnChance = 0;
    c.arrange();
    SpecialGorakScript* kind = model->GetSpecialGorakScript(c.kind);
    // Rolling is random but changes no stacks, so it can be repeated. With a chance of 0 or 1 the
    // result is fixed, and twenty equal answers would be unlikely if the chance had slipped
    // somewhere in between.
    for (int roll = 0; roll < 20; ++roll) EXPECT_EQ(kind->RollSpawnMonster(), c.spawns);
  }
}

// Separates what is added from what is multiplied. The special factor is 1 + 0.5 = 1.5 while the
// general boost counts as its full total of 2, so 0.1 becomes 0.3. For Hayst the server's 0.04 and
// the posted 0.01 are summed first, and 0.05 x 1.5 x 2 gives 0.15.
TEST_F(SpecialGorakModelTest, SpawnChanceIsTheProductOfTheKindsBonusesAndTheTwoBoosts) {
  MakeKinds();
  bonuses->ResetBonus(BonusType::ChestChance, false);  // the server's default chance
  Post(BonusType::ChestChance, 0.1);
  // With nothing posted the special factor is 1; a post of 0.5 raises it by half.
  EXPECT_NEAR(radeduvoze->GetSpawnChance(), 0.1, 1e-6);
  Post(BonusType::SpecialGorakSpawnChance, 0.5);
  Post(BonusType::AllProbabilityBoost, 2);
  EXPECT_NEAR(radeduvoze->GetSpawnChance(), 0.1 * 1.5 * 2, 1e-6);
  ServerVarsModel::haystMonsterSpawnChance = 0.04f;
  Post(BonusType::HaystMonsterSpawnChance, 0.01);
  EXPECT_NEAR(hayst->GetSpawnChance(), 0.05 * 1.5 * 2, 1e-6);
}

// Each case sets a queue directly, applies a number of defeats and compares the whole queue, so
// order counts as well as length. With {5, 6, 7}, a limit of 2 and one defeat, the 5 leaves the
// front and the new stack joins the back; the length stays 3. The count of 1000000000 would make a
// loop over single defeats very slow.
TEST_F(SpecialGorakModelTest, StacksStayWithinTheirLimitsTheNewestPushingOutTheOldest) {
  MakeKinds();
  engine_.Step();
  ServerVarsModel::kratosMonsterStackCount = 2;
  ServerVarsModel::haystMonsterEffectDuration = 20;
  struct Case {
    const char* name;
    SpecialGorakScript* kind;
    Queue before;
    int defeats;
    Queue after;
  };
  const int hayst20 = 20;
  const std::vector<Case> cases = {
      {"hayst from empty", hayst, {}, 1, {hayst20}},
      {"hayst at its limit takes a fresh stack", hayst, {3}, 1, {hayst20}},
      {"kratos grows to its limit", kratos, {}, 1, {INT32_MAX}},
      {"kratos past its limit keeps two", kratos, {7, 8}, 3, {INT32_MAX, INT32_MAX}},
      {"kratos over a lowered limit keeps its length", kratos, {5, 6, 7}, 1, {6, 7, INT32_MAX}},
      {"mega bomb: a huge offline count", megaBomb, {}, 1000000000, {10}},
      {"no defeats adds nothing", megaBomb, {4}, 0, {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.kind->effectEndQueue = c.before;
    // Each case connects a fresh counter, so events from earlier cases on the same kind don't show
    // up in its count.
    int events = Events(c.kind);
    c.kind->PerformDefeatAction(c.defeats);
    EXPECT_EQ(c.kind->effectEndQueue, c.after);
    // One event per call, whatever the number of defeats, and that includes the case with zero
    // defeats and an unchanged queue.
    EXPECT_EQ(Count(events), 1);
  }
}

// A stack of 5 reads 4, 3, 2 and 1 after the first four bosses and is still active at 1. The fifth
// boss removes it, and only that removal raises an event. The counter is connected after the
// defeat, so the event for adding the stack is left out.
TEST_F(SpecialGorakModelTest, StacksAgeOncePerBossDefeatAndDieAtZero) {
  MakeKinds();
  engine_.Step();
  ServerVarsModel::radeduvozeGoldDuration = 5;
  radeduvoze->PerformDefeatAction(1);
  int events = Events(radeduvoze);
  for (int boss = 1; boss <= 4; ++boss) {
    radeduvoze->UpdateEffectEnd();
    EXPECT_TRUE(radeduvoze->IsEffectActive()) << boss;
  }
  EXPECT_EQ(radeduvoze->NextEffectEnd(), 1);
  EXPECT_EQ(Count(events), 0);  // ageing alone announces nothing
  radeduvoze->UpdateEffectEnd();
  EXPECT_FALSE(radeduvoze->IsEffectActive());
  EXPECT_EQ(radeduvoze->NumOfStacks(), 0);
  EXPECT_EQ(Count(events), 1);
  radeduvoze->UpdateEffectEnd();  // empty: nothing
  EXPECT_EQ(Count(events), 1);
}

// Having a stack and being active are different things: a stack of length 0 counts in NumOfStacks
// but gives no effect, and ageing removes it because it is not above 1.
TEST_F(SpecialGorakModelTest, AZeroLengthStackIsInactiveAndGoesAtTheNextBossDefeat) {
  MakeKinds();
  engine_.Step();
  Post(BonusType::SpecialGorakStackDurationMult, 0.05);  // 10 x 0.05 rounds down to 0
  ASSERT_EQ(megaBomb->StageEffectLength(), 0);
  megaBomb->PerformDefeatAction(1);
  EXPECT_EQ(megaBomb->NumOfStacks(), 1);
  EXPECT_FALSE(megaBomb->IsEffectActive());
  megaBomb->UpdateEffectEnd();
  EXPECT_EQ(megaBomb->NumOfStacks(), 0);
}

// Subtracting 1 from INT32_MIN would be signed overflow. The entry is dropped instead, and its
// neighbour ages normally from 3 to 2.
TEST_F(SpecialGorakModelTest, AStoredMinimumAgesWithoutOverflowing) {
  MakeKinds();
  megaBomb->effectEndQueue = {INT32_MIN, 3};
  megaBomb->UpdateEffectEnd();
  EXPECT_EQ(megaBomb->effectEndQueue, Queue{2});
}

// The posted 2 raises the limit to 3, so the three stacks just fit. Once the post is gone the
// limit is 1, and the reset takes 1 and 2 off the front, leaving the newest stack, 3. Two stacks
// go but a single event is raised.
TEST_F(SpecialGorakModelTest, SkillTreeResetTrimsTheOldestExtraStacksAndAnnouncesOnce) {
  MakeKinds();
  engine_.Step();
  Post(BonusType::MegaBombMaxStacks, 2);  // 1 from the server default + 2
  megaBomb->effectEndQueue = {1, 2, 3};
  int events = Events(megaBomb);
  bonuses->RemoveBonus("Test.MegaBombMaxStacks");
  skillTreeReset.Invoke();
  EXPECT_EQ(megaBomb->effectEndQueue, Queue{3});
  EXPECT_EQ(Count(events), 1);
  skillTreeReset.Invoke();  // within the limit: nothing
  EXPECT_EQ(Count(events), 1);
}

// Two conditions must meet before the queue is cleared: the changed talent is ChestGold and the
// effect is not active. The other talent name and the running stack of 3 each break one of them.
TEST_F(SpecialGorakModelTest, TheTreasureEffectClearsAStaleStackWhenItsTalentChanges) {
  MakeKinds();
  engine_.Step();
  radeduvoze->effectEndQueue = {0};
  talentChanged.Invoke("SomeOtherTalent");
  EXPECT_EQ(radeduvoze->NumOfStacks(), 1);
  talentChanged.Invoke("ChestGold");
  EXPECT_EQ(radeduvoze->NumOfStacks(), 0);
  radeduvoze->effectEndQueue = {3};
  talentChanged.Invoke("ChestGold");  // active: kept
  EXPECT_EQ(radeduvoze->NumOfStacks(), 1);
}

TEST_F(SpecialGorakModelTest, HaystPostsItsThreeBonusesWhileActiveAndRemovesThemAfter) {
  MakeKinds();
  engine_.Step();
  ServerVarsModel::haystMonsterBonusAmount = 0.15f;
  // With a duration of 1, the single UpdateEffectEnd below is enough to end the effect.
  ServerVarsModel::haystMonsterEffectDuration = 1;
  Post(BonusType::AllProbabilityBoostDuringHayst, 1.5);
  Post(BonusType::AllGoldDuringHayst, 3);
  hayst->PerformDefeatAction(1);
  // The amount comes from a float, so 1 + 0.15 is only close to 1.15 and needs a looser tolerance
  // than the other two.
  EXPECT_NEAR(Total(BonusType::CompanionAttackRate), 1.15, 1e-6);
  EXPECT_NEAR(Total(BonusType::AllProbabilityBoost), 1.5, 1e-9);
  EXPECT_NEAR(Total(BonusType::GoldAll), 3, 1e-9);
  Post(BonusType::AllGoldDuringHayst, 4);  // followed while active
  // The new value replaces the old one: 4, not 3 x 4 = 12.
  EXPECT_NEAR(Total(BonusType::GoldAll), 4, 1e-9);
  hayst->UpdateEffectEnd();
  EXPECT_NEAR(Total(BonusType::CompanionAttackRate), 1, 1e-9);
  EXPECT_NEAR(Total(BonusType::AllProbabilityBoost), 1, 1e-9);
  EXPECT_NEAR(Total(BonusType::GoldAll), 1, 1e-9);
}

// One stack gives 2 and two stacks give 2^2 = 4. Posting 1.5 raises the base to 2 x 1.5 = 3, and
// with both stacks still held the total becomes 3^2 = 9. The skill time follows defeats rather
// than stacks: three defeats add 1.5 seconds each, 4.5 in all, though only two stacks were kept.
TEST_F(SpecialGorakModelTest, KratosDamageFollowsTheStacksAndDefeatsLengthenRunningSkills) {
  MakeKinds();
  engine_.Step();
  ServerVarsModel::kratosMonsterStackCount = 2;
  ServerVarsModel::kratosMonsterBonusAmount = 2;
  ServerVarsModel::kratosMonsterSpellDuration = 1.5f;
  kratos->PerformDefeatAction(1);
  EXPECT_NEAR(Total(BonusType::AllDamage), 2, 1e-9);
  kratos->PerformDefeatAction(2);
  EXPECT_NEAR(Total(BonusType::AllDamage), 4, 1e-9);  // two stacks at most
  Post(BonusType::KratosMonsterBonusAmount, 1.5);
  EXPECT_NEAR(Total(BonusType::AllDamage), 9, 1e-9);
  // (1.5 + the bonus, nothing posted: 0) seconds per defeat, three defeats.
  EXPECT_FLOAT_EQ(skillSeconds, 1.5f * 3);
}

// Four active kinds at 3 each give 3^4 = 81, times 2 for the single Kratos stack, so 162 before
// the prestige. Afterwards the total must be back at 1.
TEST_F(SpecialGorakModelTest, PrestigeClearsEveryKindAndRemovesEveryBonusSource) {
  MakeKinds();
  engine_.Step();
  ServerVarsModel::kratosMonsterStackCount = 2;
  ServerVarsModel::kratosMonsterBonusAmount = 2;
  Post(BonusType::DamagePerSpecialGorakActive, 3);
  hayst->PerformDefeatAction(1);
  kratos->PerformDefeatAction(1);
  megaBomb->PerformDefeatAction(1);
  radeduvoze->PerformDefeatAction(1);
  EXPECT_EQ(model->GetNumActiveSpecialGoraks(), 4);
  // Kratos 2, and 3 per active kind.
  EXPECT_NEAR(Total(BonusType::AllDamage), 2 * 81, 1e-6);
  EXPECT_TRUE(model->IsMonsterEffectActive(MonsterClass::Radeduvoze));
  EXPECT_TRUE(MonsterModelHooks::Get().isRadeduvozeEffectActive());
  GameEvents::Prestige().Invoke();
  for (SpecialGorakScript* kind : model->SpecialMonsters()) EXPECT_EQ(kind->NumOfStacks(), 0);
  EXPECT_NEAR(Total(BonusType::AllDamage), 1, 1e-9);
  EXPECT_NEAR(Total(BonusType::CompanionAttackRate), 1, 1e-9);
  // A source left behind with a value of 1 would not show in the total, so the source itself is
  // looked up.
  EXPECT_FALSE(bonuses->HasBonus(KratosGorakScript::BonusId(), BonusType::AllDamage));
  EXPECT_FALSE(MonsterModelHooks::Get().isRadeduvozeEffectActive());
}

// Boss and Normal are real classes without a special kind. The lookup answers null for them, and
// the active check turns that null into false.
TEST_F(SpecialGorakModelTest, LookupsByClassFindTheKindOrNothing) {
  MakeKinds();
  EXPECT_EQ(model->GetSpecialGorakScript(MonsterClass::Hayst), hayst);
  EXPECT_EQ(model->GetSpecialGorakScript(MonsterClass::Boss), nullptr);
  EXPECT_FALSE(model->IsMonsterEffectActive(MonsterClass::Normal));
}

TEST_F(SpecialGorakModelTest, StacksSurviveASaveAndAnActiveHaystPostsItsBonusesAgain) {
  MakeKinds();
  engine_.Step();
  ServerVarsModel::haystMonsterBonusAmount = 0.25f;
  hayst->PerformDefeatAction(1);
  megaBomb->effectEndQueue = {4};
  SaveDict<ISavableGlobal> saved;
  model->SaveToSaveDict(saved);
  EXPECT_EQ(saved.AsJson()["specialMonsterDict"]["MegaBomb"]["effectEndQueue"],
            platform::Json::parse("[4]"));

  // Clearing everything between save and load proves that the stacks and the bonus come from the
  // saved data and not from what was still in memory.
  GameEvents::Prestige().Invoke();
  ASSERT_NEAR(Total(BonusType::CompanionAttackRate), 1, 1e-9);
  model->LoadFromSaveDict(saved);
  EXPECT_EQ(megaBomb->effectEndQueue, Queue{4});
  EXPECT_EQ(hayst->NumOfStacks(), 1);
  // Loading raises the kind's change event, and the 0.25 is back in the total without another
  // defeat.
  EXPECT_NEAR(Total(BonusType::CompanionAttackRate), 1.25, 1e-6);
}

// Covers two outcomes. A queue that is present but malformed empties the kind, even when its first
// entry was good, as in [1, "x"]. Data that never reaches the queue leaves the old stacks alone.
TEST_F(SpecialGorakModelTest, BadStoredStacksAreLoggedAndLeaveTheKindEmpty) {
  MakeKinds();
  engine_.Step();
  struct Case {
    const char* name;
    const char* json;
    Queue megaBombAfter;
  };
  const std::vector<Case> cases = {
      {"not a list", R"({"specialMonsterDict": {"MegaBomb": {"effectEndQueue": "three"}}})", {}},
      {"a text inside", R"({"specialMonsterDict": {"MegaBomb": {"effectEndQueue": [1, "x"]}}})",
       {}},
      {"a fraction inside", R"({"specialMonsterDict": {"MegaBomb": {"effectEndQueue": [1.5]}}})",
       {}},
      {"no queue key keeps the stacks", R"({"specialMonsterDict": {"MegaBomb": {}}})", {7}},
      {"not a dictionary keeps the stacks", R"({"specialMonsterDict": [1]})", {7}},
      {"an unknown class is passed by", R"({"specialMonsterDict": {"Nope": {}}})", {7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The 7 tells the outcomes apart: it survives when nothing was read and is gone when a bad
    // queue was rejected.
    megaBomb->effectEndQueue = {7};
    SaveDict<ISavableGlobal> dict(platform::Json::parse(c.json));
    model->LoadFromSaveDict(dict);
    EXPECT_EQ(megaBomb->effectEndQueue, c.megaBombAfter);
  }
}

}  // namespace
