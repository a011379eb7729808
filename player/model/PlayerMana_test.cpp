// Mana: cap, regeneration on the engine's clock, additions and spends.
#include <gtest/gtest.h>

#include <vector>

#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModelTestFixture.h"

namespace {

using player_test::PlayerFixture;

class ManaTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    // Three unlocked skills at the default share of 35.
    PlayerHooks::Get().activeSkillsManaCap = [] { return 3 * ServerVarsModel::manaCapPerSkill; };
    // The cap refresh reads activeSkillsManaCap, so the hook has to be in place first; 3 * 35
    // gives the 105 used below.
    player->mana().RefreshManaCap();
    player->mana().RefreshManaRegen();
    // Connected after both refreshes, so nothing they raise ends up in changes.
    connection_ = player->mana().ManaChangedDelegate.Connect([this](float now, float before) {
      changes.push_back({now, before});
    });
  }
  struct Change {
    float now;
    float before;
  };
  std::vector<Change> changes;

 private:
  // Declared after changes, so it is destroyed before the vector its handler writes to.
  platform::Connection connection_;
};

TEST_F(ManaTest, DefaultCapAndRegenerationAndAnAbsence) {
  EXPECT_FLOAT_EQ(player->mana().currentManaCap, 105);
  // Regeneration is held per second: 2 points a minute is about 0.0333, and a 60 second absence
  // pays back 2.
  EXPECT_NEAR(player->mana().currentManaRegen, 2.0f / 60, 1e-6);
  player->GameResumeHandler(60);
  EXPECT_NEAR(player->mana().currentMana, 2.0f, 1e-4);
}

TEST_F(ManaTest, TheTimerRegeneratesOnTheEngineClockAndStopsAtTheCap) {
  player->GameLoadedHandler();
  engine_.RunFor(30.5, 0.25);
  EXPECT_NEAR(player->mana().currentMana, 1.0f, 0.02f);
  // Only whole points are announced.
  ASSERT_FALSE(changes.empty());
  EXPECT_LE(changes.size(), 2u);

  // One tick adds about 0.033, which passes 105 and is cut to it, so the first tick makes the one
  // expected change.
  player->mana().currentMana = 104.99f;
  changes.clear();
  engine_.RunFor(5, 0.25);
  EXPECT_FLOAT_EQ(player->mana().currentMana, 105);
  ASSERT_EQ(changes.size(), 1u);
  changes.clear();
  engine_.RunFor(3, 0.25);
  EXPECT_TRUE(changes.empty());  // at the cap a tick raises nothing
}

TEST_F(ManaTest, ALoweredCapIsEnforcedByTheNextTick) {
  player->mana().SetCurrentMana(100);
  // The cap falls to 105 * 0.5 = 52.5, but the refresh leaves the 100 points alone; the timer does
  // the cutting.
  Post(BonusType::ManaPoolCapPercent, 0.5);
  player->mana().RefreshManaCap();
  EXPECT_FLOAT_EQ(player->mana().currentMana, 100);
  player->mana().RunManaTimer(1);
  EXPECT_FLOAT_EQ(player->mana().currentMana, 52.5f);
}

TEST_F(ManaTest, AdditionsSpendsAndTheText) {
  player->mana().AddMana(0);
  ASSERT_EQ(changes.size(), 1u);  // announced even without a change
  player->mana().AddMana(-3);
  EXPECT_TRUE(log_.Contains("can't add -amount to mana, write a spend mana method instead"));
  player->mana().AddMana(500);
  EXPECT_FLOAT_EQ(player->mana().currentMana, 105);
  // A refused spend takes nothing, so the full 105 is still there for the next call, and spending
  // the exact balance is allowed.
  EXPECT_FALSE(player->mana().UseMana(105.5f));
  EXPECT_TRUE(player->mana().UseMana(105));
  EXPECT_FLOAT_EQ(player->mana().currentMana, 0);
  // CheckEnoughMana alone would accept -1, since -1 <= 0; UseMana has to refuse it.
  EXPECT_FALSE(player->mana().UseMana(-1));
  player->mana().SetCurrentMana(12.7f);
  EXPECT_EQ(player->mana().GetManaString(), "<#34f5ff>12/105");
}

TEST_F(ManaTest, ACertainStealTriggersBothStrips) {
  std::vector<float> strips;
  PlayerHooks::Get().flyManaStrips = [&](float amount) {
    strips.push_back(amount);
    return true;
  };
  Post(BonusType::ManaStealChance, 1, "steal");
  Post(BonusType::ManaTapRegen, 0.1, "share");
  Post(BonusType::ManaTapRegenAmount, 4, "amount");
  player->mana().TryManaSteal();
  ASSERT_EQ(strips.size(), 2u);
  // The share is taken of the cap: 0.1 * 105 = 10.5.
  EXPECT_NEAR(strips[0], 10.5f, 1e-4);
  EXPECT_NEAR(strips[1], 4 * static_cast<float>(bonuses->GetBonus(BonusType::ManaTapRegenAmountMult)),
              1e-4);
}

TEST_F(ManaTest, APrestigeStartsTheRunWithAFullBar) {
  player->wallet().SetGold(ZVDouble(1e6));
  player->levels().UpgradeToLevel(30);
  // A nearly empty bar, so that 105 at the end can only come from the refill.
  player->mana().SetCurrentMana(3);
  player->PrestigeHandler();
  EXPECT_EQ(player->wallet().gold, ZVDouble(0));
  EXPECT_EQ(player->levels().level, 1);
  EXPECT_EQ(player->levels().baseDamage, ZVDouble(1));
  EXPECT_EQ(player->levels().improvementIndex, 0);
  EXPECT_FLOAT_EQ(player->mana().currentMana, 105);
}

}  // namespace
