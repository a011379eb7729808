// Event-counted cooldowns: counting to the amount, pausing, bonus changes, prestige, and a state
// after loading that does not depend on which model reads the save first.
#include <gtest/gtest.h>

#include "foundation/GameEvents.h"
#include "foundation/GameFacts.h"
#include "skills/SkillsTestFixture.h"

namespace {

using skills_test::SkillsFixture;

class GuidedCooldownTest : public SkillsFixture {
 protected:
  // Looked up on every call because some tests destroy and remake the models, which would leave a
  // stored reference dangling.
  ActiveSkillGuidedCooldown& Missile() {
    return *guided->GetGuidedCooldown(ActiveSkillID::GoldenMissile);
  }
  // The golden missile castable: its talent owned, its stage reached, bought and equipped.
  void LearnMissile() {
    GameFacts::Get().isTalentUnlocked = [](std::string_view t) { return t == "GoldGun"; };
    GameFacts::Get().currentStage = [] { return 5000; };
    Learn(ActiveSkillID::GoldenMissile);
  }
};

TEST_F(GuidedCooldownTest, CountingToTheAmountFinishesTheCooldownAndReadiesTheSkill) {
  LearnMissile();
  ASSERT_EQ(skills->GetSkillStatus(ActiveSkillID::GoldenMissile), SkillStatus::OnCooldown);
  ActiveSkillGuidedCooldown& c = Missile();
  c.StartCooldown(true);
  // StartCooldown does not touch the amount, so this value holds for the whole count and keeps the
  // test independent of the skill's real cooldown.
  c.CooldownAmount = 10;
  int updates = 0, finishes = 0;
  // Connected after StartCooldown, whose own update would otherwise add one to the tally.
  platform::Connection u = c.OnCooldownUpdateDelegate.Connect([&](ActiveSkillID) { ++updates; });
  platform::Connection f = c.OnCooldownFinishDelegate.Connect([&](ActiveSkillID) { ++finishes; });
  EXPECT_FALSE(skills->ActivateSkill(ActiveSkillID::GoldenMissile, false, false, -1));
  for (int i = 0; i < 9; ++i) c.IncreaseCooldownProgress(1);
  EXPECT_EQ(finishes, 0);
  EXPECT_FLOAT_EQ(c.GetCooldownProgressPercentage(), 0.9f);
  c.IsPaused = true;
  c.IncreaseCooldownProgress(1);  // lost while paused
  c.IsPaused = false;
  c.IncreaseCooldownProgress(1);
  // Nine steps and the last one make ten updates. The paused step raises none.
  EXPECT_EQ(updates, 10);
  EXPECT_EQ(finishes, 1);
  // Nothing here sets the status: the active skill model hears the finish event and readies the
  // skill itself.
  EXPECT_EQ(skills->GetSkillStatus(ActiveSkillID::GoldenMissile), SkillStatus::Ready);
  EXPECT_TRUE(skills->ActivateSkill(ActiveSkillID::GoldenMissile, false, false, -1));
}

TEST_F(GuidedCooldownTest, LoweredAmountFinishesOnlyAtTheNextEventAndZeroShowsFull) {
  LearnMissile();
  ActiveSkillGuidedCooldown& c = Missile();
  c.StartCooldown(true);
  c.CooldownAmount = 10;
  for (int i = 0; i < 5; ++i) c.IncreaseCooldownProgress(1);
  // The bonus event makes the model work the amount out again, which replaces the 10 set by hand
  // with 0. Five events are already counted, yet the cooldown keeps running because a new amount
  // alone never finishes it.
  Post(BonusType::GoldenMissileSkillCooldown, 1000, "Cheaper");
  EXPECT_TRUE(c.IsOnCooldown);
  EXPECT_EQ(c.CooldownAmount, 0);
  EXPECT_FLOAT_EQ(c.GetCooldownProgressPercentage(), 1.0f);
  // The count reaches 6, which is at least 0, so this event ends the cooldown.
  c.IncreaseCooldownProgress(1);
  EXPECT_FALSE(c.IsOnCooldown);
}

TEST_F(GuidedCooldownTest, APrestigeRestartsEveryCooldownFromZero) {
  DestroyModels();
  MakeModels();
  LoadAll(SaveDict<ISavableGlobal>());
  for (const auto& c : guided->guidedActiveSkillCooldowns) {
    // Both values differ from what a prestige must leave behind, so the checks below cannot pass
    // on leftovers from loading.
    c->IsOnCooldown = false;
    c->CooldownProgress = 3;
  }
  GameEvents::Prestige().Invoke();
  for (const auto& c : guided->guidedActiveSkillCooldowns) {
    EXPECT_TRUE(c->IsOnCooldown);
    EXPECT_EQ(c->CooldownProgress, 0);
  }
}

// Both models set the running flag while loading; the saved flag must win in either order.
TEST_F(GuidedCooldownTest, LoadedStateIsTheSameWhicheverModelLoadsFirst) {
  LearnMissile();
  // Finishing makes the saved flag false. Load falls back to true when the flag is missing, so a
  // lost value would show in the pass where the cooldowns load last.
  Missile().FinishCooldown();
  ASSERT_EQ(skills->GetSkillStatus(ActiveSkillID::GoldenMissile), SkillStatus::Ready);
  Missile().CooldownProgress = 0;
  Saved saved = SaveAll();
  for (bool activeFirst : {true, false}) {
    SCOPED_TRACE(activeFirst ? "skills first" : "cooldowns first");
    DestroyModels();
    MakeModels();
    // Each pass reads fresh dictionaries made from the same save, so the two orders start from
    // equal data.
    SaveDict<ISavableGlobal> a(saved.skills.AsJson()), b(saved.guided.AsJson());
    if (activeFirst) {
      skills->LoadFromSaveDict(a);
      guided->LoadFromSaveDict(b);
    } else {
      guided->LoadFromSaveDict(b);
      skills->LoadFromSaveDict(a);
    }
    // In the second pass the skills load after the cooldowns, and any status change they send must
    // not bring the cooldown back.
    EXPECT_FALSE(Missile().IsOnCooldown);
    EXPECT_EQ(skills->GetSkillStatus(ActiveSkillID::GoldenMissile), SkillStatus::Ready);
  }
}

}  // namespace
