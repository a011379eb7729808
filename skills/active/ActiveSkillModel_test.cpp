// The active skill model on the manual clock: documents, casts, ticks, cooldowns, time away,
// equipped spells, mana and stacks, costs, and the save round trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "data/InfoDocs.h"
#include "foundation/GameFacts.h"
#include "server/ServerVarsModel.h"
#include "skills/SkillsTestFixture.h"
#include "testing/HookSnapshot.h"

namespace {

using skills_test::SkillsFixture;

// The tests drive the model only through its public calls and the fixture's helpers. Learn makes a
// spell bought and equipped, Post sets a bonus under a modifier name, and Run moves the clock on
// by seconds. Where a test both ticks and casts, StartTicking comes before the cast, because
// timers move only while the clock is run.
class ActiveSkillModelTest : public SkillsFixture {};

TEST_F(ActiveSkillModelTest, BuiltInDocumentsGiveEveryButtonSkillLevelsManaAndCosts) {
  for (ActiveSkillID id : ActiveSkillModel::ButtonActiveSkillIDs) {
    SCOPED_TRACE(std::string(EnumName(id)));
    const SkillParsedInfo* row = skills->GetSkillParsedInfo(id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->skillType, SkillType::ActiveSkill);
    // Every level up to the cap needs a cost entry of its own, or the last levels would have no
    // price from the document.
    EXPECT_GE(row->costs.size(), static_cast<size_t>(skills->GetActiveSkillMaxLevel(id)));
    EXPECT_FALSE(row->manaCosts.empty());
    EXPECT_GT(row->unlockLevel, 0);
    EXPECT_EQ(row->MultiCastManaCost.has_value(), id != ActiveSkillID::GoldenMissile);
    // Nothing has been learned yet, so a document row alone must leave a skill locked.
    EXPECT_EQ(skills->GetSkillStatus(id), SkillStatus::Locked);
  }
  for (ActiveSkillID id : {ActiveSkillID::GoldCostReduction, ActiveSkillID::AllDamageFairy,
                           ActiveSkillID::AllGoldFairy}) {
    SCOPED_TRACE(std::string(EnumName(id)));
    ASSERT_NE(skills->GetSkillParsedInfo(id), nullptr);
    EXPECT_EQ(skills->GetSkillParsedInfo(id)->skillType, SkillType::Fairy);
    // These rows are fairy effects, not button spells, and must stay out of the random drop.
    EXPECT_FALSE(skills->CanSkillRandomFairyDrop(id));
  }
}

TEST_F(ActiveSkillModelTest, DocumentCellsFollowTheReadingRules) {
  // Each row bends one cell. A dash ends a numbered list, so TapBoost's A1 of 2 is not taken after
  // the dash in A0. A cap of 0 or an empty cap reads as 1, while 7 stays 7. The fairy's single
  // Amount cell becomes its whole amount list, and its True in the last column does not make it a
  // random drop.
  skills->ParseActiveSkillInfoDoc(InfoDocs::ParseInfoDoc(
      "ActiveSkillInfo",
      "ActiveSkillID,SkillType,BonusTypeA,Duration,Cooldown,UnlockLevel,SkillCap,A0,A1,C0,M0,"
      "Amount,CanFairyRandomDrop\n"
      "TapBoost,ActiveSkill,TapBoostSkillAmount,30,60,5,0,-,2,1,20,,True\n"
      "CritBoost,ActiveSkill,CritBoostSkillAmount,30,60,5,1,1.5,2,1,20,,True\n"
      "HelperBoost,ActiveSkill,HelperBoostSkillAmount,30,60,5,,1.5,,1,20,,\n"
      "ShadowClone,ActiveSkill,ShadowCloneSkillAmount,30,60,5,7,1.5,,1,20,,\n"
      "AllGoldFairy,Fairy,GoldAll,600,0,0,1,,,,,2,True\n"
      "Doom,Perk,DoomBonusDamage,1,1,1,1,1,,,,,\n"
      "Nonsense,ActiveSkill,GoldAll,1,1,1,1,1,,,,,\n"));
  skills->ParseActiveSkillMultiCastInfoDoc(InfoDocs::ParseInfoDoc(
      "ActiveSkillMultiCastInfo",
      "SkillID,BonusTypeA,ManaCost1,ManaCost2,A1\nHandOfMidas,GoldAll,5,6,2\nCritBoost,GoldAll,5,-,2\n"));
  EXPECT_TRUE(skills->GetSkillParsedInfo(ActiveSkillID::TapBoost)->amounts.empty());
  struct Case {
    ActiveSkillID id;
    int cap;
  } caps[] = {{ActiveSkillID::TapBoost, 1}, {ActiveSkillID::CritBoost, 1},
              {ActiveSkillID::HelperBoost, 1}, {ActiveSkillID::ShadowClone, 7}};
  for (const Case& c : caps) {
    SCOPED_TRACE(std::string(EnumName(c.id)));
    EXPECT_EQ(skills->GetSkillParsedInfo(c.id)->defaultSkillCap, c.cap);
  }
  const SkillParsedInfo* fairy = skills->GetSkillParsedInfo(ActiveSkillID::AllGoldFairy);
  ASSERT_NE(fairy, nullptr);
  EXPECT_FALSE(fairy->canFairyRandomDrop);
  EXPECT_EQ(fairy->amounts, std::vector<double>{2});
  // Doom is a known id, but its Perk row leaves no record. The Nonsense row names no id at all and
  // must not stop the rows around it from being read.
  EXPECT_EQ(skills->GetSkillParsedInfo(ActiveSkillID::Doom), nullptr);
  // A multi-cast row only adds to a skill that the main document has already given. HandOfMidas
  // has no row in this main document, so its costs of 5 and 6 create nothing.
  EXPECT_EQ(skills->GetSkillParsedInfo(ActiveSkillID::HandOfMidas), nullptr);
  ASSERT_TRUE(skills->GetSkillParsedInfo(ActiveSkillID::CritBoost)->MultiCastManaCost);
  EXPECT_EQ(*skills->GetSkillParsedInfo(ActiveSkillID::CritBoost)->MultiCastManaCost,
            std::vector<double>{5});
  // With no multi-cast row the optional stays unset, which is different from an empty list of
  // costs.
  EXPECT_FALSE(skills->GetSkillParsedInfo(ActiveSkillID::ShadowClone)->MultiCastManaCost);
}

// Follows one cast through Active, OnCooldown and Ready. The three runs add up to exactly one
// duration and one cooldown: (duration - 1) + 1.5 + (cooldown - 0.5). A timer that started late or
// lost ticks would not be Ready at the end.
TEST_F(ActiveSkillModelTest, ACastRunsItsDurationThenCoolsDownAndIsReadyAgain) {
  Learn(ActiveSkillID::TapBoost);
  StartTicking();
  ASSERT_EQ(skills->GetSkillStatus(ActiveSkillID::TapBoost), SkillStatus::Ready);
  std::vector<SkillStatus> seen;
  platform::Connection c = skills->skillStatusChangedDelegate.Connect(
      [&](ActiveSkillID id, SkillStatus s, bool) {
        if (id == ActiveSkillID::TapBoost) seen.push_back(s);
      });
  const float duration = skills->GetSkillInfo(ActiveSkillID::TapBoost).GetDuration(false, false);
  const float cooldown = skills->GetSkillInfo(ActiveSkillID::TapBoost).cooldown;
  ASSERT_TRUE(skills->ActivateSkill(ActiveSkillID::TapBoost, false, false, -1));
  EXPECT_TRUE(skills->IsSkillActive(ActiveSkillID::TapBoost));
  // A second plain cast without stacks is a stack cast of level 0: it changes nothing else.
  Run(duration - 1);
  EXPECT_TRUE(skills->IsSkillActive(ActiveSkillID::TapBoost));
  Run(1.5);
  EXPECT_EQ(skills->GetSkillStatus(ActiveSkillID::TapBoost), SkillStatus::OnCooldown);
  // Without the fairy and override flags a cast on cooldown is refused. The fairy test further
  // down shows the same state accepting a cast with both flags set.
  EXPECT_FALSE(skills->ActivateSkill(ActiveSkillID::TapBoost, false, false, -1));
  Run(cooldown - 0.5);
  EXPECT_EQ(skills->GetSkillStatus(ActiveSkillID::TapBoost), SkillStatus::Ready);
  // Only the first two changes and the last are pinned, so the model may report further changes
  // between them without failing the test.
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[0], SkillStatus::Active);
  EXPECT_EQ(seen[1], SkillStatus::OnCooldown);
  EXPECT_EQ(seen.back(), SkillStatus::Ready);
}

TEST_F(ActiveSkillModelTest, CastsAreRefusedWhenNotBoughtNotEquippedOrNotCastable) {
  EXPECT_FALSE(skills->ActivateSkill(ActiveSkillID::TapBoost, false, false, -1));  // level 0
  skills->UpgradeSkill(ActiveSkillID::TapBoost, 1);
  // UpgradeSkill gives a level but does not equip the spell. The two true flags can lift a
  // cooldown, yet they do not stand in for an equipped slot, and the next casts show that they do
  // not lift a block either.
  EXPECT_FALSE(skills->ActivateSkill(ActiveSkillID::TapBoost, true, true, -1));  // not equipped
  Learn(ActiveSkillID::ThunderVolley);  // needs a clan and stage 200
  EXPECT_EQ(skills->GetSkillStatus(ActiveSkillID::ThunderVolley), SkillStatus::Blocked);
  EXPECT_FALSE(skills->ActivateSkill(ActiveSkillID::ThunderVolley, true, true, -1));
  EXPECT_FALSE(skills->ActivateSkill(ActiveSkillID::SeventhSkill, true, true, -1));
}

// The cooldown runs at 1 / (1 - rate); a rate of 1 or more would divide by zero or run the
// timer backwards, so the rate is held at 0.99 at most.
TEST_F(ActiveSkillModelTest, CooldownRateIsClampedSoEveryCooldownEndsInFinitePositiveTime) {
  // The timer speed is 1 / (1 - rate): 0.5 runs a cooldown twice as fast, and 0.99 runs it 100
  // times as fast, so 90 seconds pass in 0.9. Unclamped, 1.0 would divide by zero and 3.0 would
  // give a speed of -0.5. Clamped, both behave like 0.99 and share its bound.
  struct Case {
    double rate;
    double readyAfter;  // seconds of ticks, at most
  } cases[] = {{0, 90.2}, {0.5, 45.2}, {0.99, 1.2}, {1.0, 1.2}, {3.0, 1.2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    // New models for each rate keep the status and timers of the case before out of this one. The
    // load comes before Post and Learn because loading sets levels and equipped spells from the
    // save, here an empty one, and would undo what Learn did.
    DestroyModels();
    MakeModels();
    LoadAll(SaveDict<ISavableGlobal>());
    Post(BonusType::AllActiveSkillCooldownRate, c.rate, "Rate");
    Learn(ActiveSkillID::TapBoost);
    StartTicking();
    ASSERT_TRUE(skills->ActivateSkill(ActiveSkillID::TapBoost, false, false, -1));
    skills->ForceCooldown(ActiveSkillID::TapBoost, false);
    // One tick of 0.2 seconds passes before the status is read. The tests do the same after every
    // forced cooldown, so keep the step when copying this sequence.
    Run(0.2);
    ASSERT_EQ(skills->GetSkillStatus(ActiveSkillID::TapBoost), SkillStatus::OnCooldown);
    EXPECT_LE(ActiveSkillModel::GetCooldownRate(), 0.99f);
    Run(c.readyAfter);
    const ActiveSkillInfo& r = skills->GetSkillInfo(ActiveSkillID::TapBoost);
    EXPECT_EQ(r.status, SkillStatus::Ready);
    EXPECT_TRUE(std::isfinite(r.cooldownTimer));
    EXPECT_GE(r.cooldownTimer, 0);
  }
}

TEST_F(ActiveSkillModelTest, DurationRateSlowsTimedSkillsButNotTheHeavenlyStrike) {
  Post(BonusType::AllActiveSkillDurationRate, 0.5, "Rate");
  Learn(ActiveSkillID::ShadowClone);
  Learn(ActiveSkillID::BurstDamage);
  StartTicking();
  Run(0.4);
  ASSERT_TRUE(skills->ActivateSkill(ActiveSkillID::ShadowClone, false, false, -1));
  const float before = skills->GetSkillInfo(ActiveSkillID::ShadowClone).activeTimer;
  Run(1.0);
  const float lost = before - skills->GetSkillInfo(ActiveSkillID::ShadowClone).activeTimer;
  // At a rate of 0.5 the active timer loses 0.5 in one second. It moves in ticks of 0.2 seconds,
  // each worth 0.1 here, so the tolerance of 0.11 allows for one tick more or less falling inside
  // the second.
  EXPECT_NEAR(lost, 0.5, 0.11);
  EXPECT_NEAR(skills->GetSkillInfo(ActiveSkillID::ShadowClone).GetDuration(true, false),
              2 * skills->GetSkillInfo(ActiveSkillID::ShadowClone).GetDuration(false, false), 1e-4);
  // BurstDamage is exempt from the duration rate, so its duration is the same with and without
  // bonuses. What does grow is its separate burst time, by 0.6 seconds at this rate. A skill that
  // has no such burst answers -1, so callers must not use the result as a length unchecked.
  EXPECT_FLOAT_EQ(skills->GetSkillInfo(ActiveSkillID::BurstDamage).GetDuration(true, false),
                  skills->GetSkillInfo(ActiveSkillID::BurstDamage).GetDuration(false, false));
  EXPECT_NEAR(skills->GetSkillInfo(ActiveSkillID::BurstDamage).GetHSBurstDuration(true) -
                  skills->GetSkillInfo(ActiveSkillID::BurstDamage).GetHSBurstDuration(false),
              0.6, 1e-5);
  EXPECT_EQ(skills->GetSkillInfo(ActiveSkillID::TapBoost).GetHSBurstDuration(true), -1);
}

// Checks the two rules for time away. A skill that runs only while playing keeps its active time
// frozen, while a cooldown is shortened by the full absence.
TEST_F(ActiveSkillModelTest, TimeAwayShortensCooldownsButOnlyOfflineSkillsRunDown) {
  Learn(ActiveSkillID::TapBoost);       // runs only while playing
  Learn(ActiveSkillID::HelperBoost);    // on cooldown while away
  StartTicking();
  Run(0.4);
  ASSERT_TRUE(skills->ActivateSkill(ActiveSkillID::TapBoost, false, false, -1));
  ASSERT_TRUE(skills->ActivateSkill(ActiveSkillID::HelperBoost, false, false, -1));
  skills->ForceCooldown(ActiveSkillID::HelperBoost, false);
  Run(0.2);
  const float active = skills->GetSkillInfo(ActiveSkillID::TapBoost).activeTimer;
  const float cooldown = skills->GetSkillInfo(ActiveSkillID::HelperBoost).cooldownTimer;
  // The cooldown must be longer than the first absence of 50 seconds, or it would run out and the
  // subtraction below could not be checked.
  ASSERT_GT(cooldown, 50);
  bool credited = false;
  platform::Connection c = skills->InactiveTimeUpdatedDelegate.Connect([&] { credited = true; });
  skills->GameResumeHandler(50);
  EXPECT_TRUE(credited);
  EXPECT_FLOAT_EQ(skills->GetSkillInfo(ActiveSkillID::TapBoost).activeTimer, active);
  EXPECT_NEAR(skills->GetSkillInfo(ActiveSkillID::HelperBoost).cooldownTimer, cooldown - 50, 1e-3);
  skills->GameResumeHandler(600);
  // No tick runs after the resume, so the handler itself has to carry the cooldown through to
  // Ready. The 600 seconds are far more than was left, and the running TapBoost is still not
  // touched by them.
  EXPECT_EQ(skills->GetSkillStatus(ActiveSkillID::HelperBoost), SkillStatus::Ready);
  EXPECT_TRUE(skills->IsSkillActive(ActiveSkillID::TapBoost));
}

TEST_F(ActiveSkillModelTest, AFairyCastOnCooldownKeepsTheCooldownThatWasLeft) {
  Learn(ActiveSkillID::HandOfMidas);
  StartTicking();
  Run(0.4);
  ASSERT_TRUE(skills->ActivateSkill(ActiveSkillID::HandOfMidas, false, false, -1));
  skills->ForceCooldown(ActiveSkillID::HandOfMidas, false);
  Run(0.2);
  // The record is held by reference across casts and ticks. That works because the records live in
  // a std::map, whose elements stay in place when others are added. A call that empties the map,
  // such as PrestigeHandler, would leave the reference dangling.
  ActiveSkillInfo& r = skills->GetSkillInfo(ActiveSkillID::HandOfMidas);
  r.cooldownTimer = 20;
  // The fairy and override flags let the cast through although the skill is on cooldown. The 20
  // seconds left must be put aside while the skill runs and come back when it ends, instead of a
  // new full cooldown.
  ASSERT_TRUE(skills->ActivateSkill(ActiveSkillID::HandOfMidas, true, true, -1));
  EXPECT_TRUE(skills->IsSkillActive(ActiveSkillID::HandOfMidas));
  EXPECT_EQ(skills->GetManaCost(ActiveSkillID::HandOfMidas), skills->GetManaCost(ActiveSkillID::HandOfMidas, 1));
  Run(r.GetDuration(false, false) + 0.4);
  EXPECT_EQ(r.status, SkillStatus::OnCooldown);
  // The run goes 0.4 seconds past the duration, so a little of the returned cooldown may already
  // be used up. The tolerance of 0.5 covers that.
  EXPECT_NEAR(r.cooldownTimer, 20, 0.5);
}

TEST_F(ActiveSkillModelTest, BufferedHeavenlyStrikeRepeatsWhenTheRunningOneEnds) {
  Learn(ActiveSkillID::BurstDamage);
  StartTicking();
  Run(0.4);
  ASSERT_TRUE(skills->ActivateSkill(ActiveSkillID::BurstDamage, false, false, -1));
  ActiveSkillInfo& r = skills->GetSkillInfo(ActiveSkillID::BurstDamage);
  // The test sets the buffer by hand, in place of a cast made while the strike is running. When
  // the active time ends, the model casts again with the buffered stack level and clears the flag,
  // so one buffered cast gives one repeat.
  r.bufferSkill = true;
  r.MultiCastStackBuffer = 1;
  // Runs just past the end of the first strike, so that the repeat has started but is still
  // running when its status is read.
  Run(r.GetDuration(false, false) + 0.2);
  EXPECT_EQ(r.status, SkillStatus::Active);
  EXPECT_FALSE(r.bufferSkill);
  EXPECT_EQ(r.MultiCastStack, 1);
}

// The server sends the equipped spells as names with slot numbers. The parser orders by slot
// number and then closes the gaps, so slots 3 and 7 become positions 0 and 1. A value that is no
// number counts as slot 0, which is why TapBoost with "x" comes before CritBoost at 1.
TEST_F(ActiveSkillModelTest, EquippedSpellsAreRebuiltFromSlotNumbersAndUnknownNamesDropped) {
  using D = platform::Json;
  using L = std::vector<ActiveSkillID>;
  struct Case {
    const char* name;
    D dict;
    L expected;
  } cases[] = {
      {"slot order", D::parse(R"({"DualPet": 1, "TapBoost": 0})"),
       {ActiveSkillID::TapBoost, ActiveSkillID::DualPet}},
      {"gaps close", D::parse(R"({"TapBoost": 3, "CritBoost": 7})"),
       {ActiveSkillID::TapBoost, ActiveSkillID::CritBoost}},
      {"unknown dropped", D::parse(R"({"Bogus": 0, "TapBoost": 1, "Other": 2})"),
       {ActiveSkillID::TapBoost}},
      {"no number is slot 0", D::parse(R"({"CritBoost": 1, "TapBoost": "x"})"),
       {ActiveSkillID::TapBoost, ActiveSkillID::CritBoost}},
      {"not a dictionary", D::parse("[1, 2]"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ActiveSkillModel::ParseSelectedSkillDict(c.dict), c.expected);
  }
  int fired = 0;
  platform::Connection conn = skills->SkillSelectionChangedDelegate.Connect([&] { ++fired; });
  skills->SetActiveSkills({ActiveSkillID::TapBoost});
  // A reply without equipped_spells is not an empty selection: the current list must survive it.
  // The setting and this reply together raise one event.
  skills->ParseSpellSelectionResponse(D::parse(R"({"other": 1})"));
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(skills->CurrentActiveSkills(), L{ActiveSkillID::TapBoost});
  // An empty dictionary under the key is a real answer, so it clears the list and tells the
  // listeners.
  skills->ParseSpellSelectionResponse(D::parse(R"({"equipped_spells": {}})"));
  EXPECT_EQ(fired, 2);
  EXPECT_TRUE(skills->CurrentActiveSkills().empty());
  skills->ParseSpellSelectionResponse(D::parse(R"({"equipped_spells": 5})"));
  EXPECT_TRUE(skills->CurrentActiveSkills().empty());
}

// These lookups are static, so no models are needed. Do not work out the font from the colour:
// StreamOfBlades is a yellow-green with the blue font, and TwilightFairy a light cyan with the
// green one.
TEST(ActiveSkillLooks, EachSkillHasItsColourAndCountdownFont) {
  // The colour and the font pair differently for some skills.
  struct Case {
    ActiveSkillID id;
    int r, g, b;
    ZVBitmapFont font;
  } cases[] = {{ActiveSkillID::TapBoost, 255, 83, 39, ZVBitmapFont::ActiveSkillRed},
               {ActiveSkillID::ThunderVolley, 255, 220, 40, ZVBitmapFont::ActiveSkillOrange},
               {ActiveSkillID::StreamOfBlades, 177, 214, 28, ZVBitmapFont::ActiveSkillBlue},
               {ActiveSkillID::TwilightFairy, 102, 232, 239, ZVBitmapFont::ActiveSkillGreen},
               {ActiveSkillID::ShadowClone, 231, 173, 117, ZVBitmapFont::ActiveSkillBrown},
               {ActiveSkillID::GoldenMissile, 177, 100, 255, ZVBitmapFont::ActiveSkillPurple},
               {ActiveSkillID::ManaPotion, 255, 255, 255, ZVBitmapFont::ActiveSkillBlue}};
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.id));
    const platform::Color color = ActiveSkillModel::GetSkillColor(c.id);
    EXPECT_EQ(color.R8(), c.r);
    EXPECT_EQ(color.G8(), c.g);
    EXPECT_EQ(color.B8(), c.b);
    EXPECT_EQ(color.a, 1.0f);
    EXPECT_EQ(ActiveSkillModel::GetSkillFont(c.id), c.font);
  }
}

TEST_F(ActiveSkillModelTest, SpellSelectionOpensAtTheCurrentOrBestPrestigeStage) {
  // Selection opens at 1200, and either number is enough. The first case reaches it by the best
  // prestige alone and the last by the current stage alone, while the middle one misses both.
  struct Case {
    int stage, prestige;
    SpellSelectState expected;
  } cases[] = {{1199, 1200, SpellSelectState::Usable},
               {1199, 1000, SpellSelectState::StageLocked},
               {1200, 0, SpellSelectState::Usable}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    GameFacts::Get().currentStage = [&] { return c.stage; };
    SkillHooks::Get().maxPrestigeStageCount = [&] { return c.prestige; };
    EXPECT_EQ(skills->GetSpellSelectState(), c.expected);
  }
}

TEST_F(ActiveSkillModelTest, ManaCostsStacksAndTheManaCap) {
  skills->ParseActiveSkillInfoDoc(InfoDocs::ParseInfoDoc(
      "ActiveSkillInfo",
      "ActiveSkillID,SkillType,BonusTypeA,Duration,Cooldown,UnlockLevel,A0,C0,M0\n"
      "TapBoost,ActiveSkill,TapBoostSkillAmount,30,60,1,2,1,10\n"
      "CritBoost,ActiveSkill,CritBoostSkillAmount,30,60,1,0,1,61\n"
      "BurstDamage,ActiveSkill,BurstDamageSkillAmount,1,30,1,2,1,30\n"));
  // This document has to come second, because its rows only attach to skills that the first one
  // has already created.
  skills->ParseActiveSkillMultiCastInfoDoc(InfoDocs::ParseInfoDoc(
      "ActiveSkillMultiCastInfo",
      "SkillID,ManaCost1,ManaCost2,ManaCost3\nTapBoost,30,40,50\nBurstDamage,30,60,90\n"));
  LoadAll(SaveDict<ISavableGlobal>());
  // 10 - 0.3 = 9.7, x 0.2 = 1.94: below the minimum of 4. 61 - 3.1 = 57.9: cut to 57.
  Post(BonusType::TapBoostSkillMana, 0.3, "FlatTap");
  Post(BonusType::TapBoostSkillManaMult, 0.2, "MultTap");
  Post(BonusType::CritBoostSkillMana, 3.1, "FlatCrit");
  EXPECT_EQ(skills->GetManaCost(ActiveSkillID::TapBoost, 1), 4);
  EXPECT_EQ(skills->GetManaCost(ActiveSkillID::CritBoost, 1), 57);
  // No stacks of its own: the global bonus adds nothing.
  Post(BonusType::AllMultiCastStacks, 3, "AllStacks");
  EXPECT_EQ(skills->GetSkillStackMax(ActiveSkillID::CritBoost), 0);
  // Its own stacks plus the global ones, capped by the three cost entries.
  Post(BonusType::TapBoostSkillStacks, 1, "TapStacks");
  // One stack of its own and three global ones make 4, but the document has only three costs, so
  // the limit is 3. Asking the price of stack 4 therefore gives -1, which is a marker and not a
  // price.
  EXPECT_EQ(skills->GetSkillStackMax(ActiveSkillID::TapBoost), 3);
  EXPECT_EQ(skills->GetMultiStackManaCost(ActiveSkillID::TapBoost, 4), -1);
  Post(BonusType::TapBoostSkillManaMult, 1, "MultTap");
  // With the multiplier at 1 the price is the document's own. Stack levels count from 1, so level
  // 2 reads ManaCost2, which is 40.
  EXPECT_EQ(skills->GetMultiStackManaCost(ActiveSkillID::TapBoost, 2), 40);
  // The heavenly strike's next stack falls to what the mana pays for.
  Post(BonusType::BurstDamageSkillStacks, 2, "BurstStacks");
  Learn(ActiveSkillID::BurstDamage);
  // From stack 1 the next would be stack 2, at 60 mana. With 35 only stack 1, at 30, can be paid,
  // so the answer falls back to 1. With 10 nothing can be paid, and the answer is 0.
  skills->GetSkillInfo(ActiveSkillID::BurstDamage).MultiCastStack = 1;
  player->mana().SetCurrentMana(35);
  EXPECT_EQ(skills->GetNextStackCast(ActiveSkillID::BurstDamage), 1);
  player->mana().SetCurrentMana(10);
  EXPECT_EQ(skills->GetNextStackCast(ActiveSkillID::BurstDamage), 0);
  // Two skills with levels give 2 x 35.
  Learn(ActiveSkillID::TapBoost);
  EXPECT_FLOAT_EQ(skills->GetSkillManaCapAmount(), 70);
}

TEST_F(ActiveSkillModelTest, MultiLevelPurchaseCostsExactlyTheLevelsItBuys) {
  skills->ParseActiveSkillInfoDoc(InfoDocs::ParseInfoDoc(
      "ActiveSkillInfo",
      "ActiveSkillID,SkillType,BonusTypeA,Duration,Cooldown,UnlockLevel,SkillCap,A0,A1,A2,A3,"
      "C0,C1,C2,C3,M0\n"
      "TapBoost,ActiveSkill,TapBoostSkillAmount,30,60,1,4,2,3,4,5,1,20,40,60,10\n"
      "CritBoost,ActiveSkill,CritBoostSkillAmount,30,60,1,4,0,0,4,5,1,20,40,60,10\n"));
  LoadAll(SaveDict<ISavableGlobal>());
  // Each level is rounded up on its own before any sum, so the exponents 1, 20, 40 and 60 cost 2,
  // 5, 24 and 114. The 1.082 must agree with the growth server variable, which the model reads for
  // itself.
  auto price = [](double e) { return ZVDouble::Ceiling(ZVDouble::Pow(ZVDouble(1.082), e)); };
  skills->CalculateSkillCost(ActiveSkillID::TapBoost);
  EXPECT_EQ(skills->GetSkillInfo(ActiveSkillID::TapBoost).cost, ZVDouble(2));
  // In numbers: 145 gold buys all four levels and 7 buys two. With 30 the third level is one
  // short, so the reach stays at 2 and the price at 7. With 1 gold nothing can be bought, but the
  // model still offers the first level at its price of 2, so upgradeLevel does not prove that the
  // player can pay.
  struct Case {
    ZVDouble gold;
    int upTo;
  } cases[] = {{price(1) + price(20) + price(40) + price(60), 4},
               {price(1) + price(20), 2},
               {price(1) + price(20) + price(40) - ZVDouble(1), 2},
               {ZVDouble(1), 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.gold));
    player->wallet().gold = c.gold;
    skills->CalculateSkillCost(ActiveSkillID::TapBoost, 0, false);
    const ActiveSkillInfo& r = skills->GetSkillInfo(ActiveSkillID::TapBoost);
    EXPECT_EQ(r.upgradeLevel, c.upTo);
    ZVDouble sum(0);
    const double exps[] = {1, 20, 40, 60};
    for (int j = 0; j < r.upgradeLevel; ++j) sum = sum + price(exps[j]);
    EXPECT_EQ(r.maxCost, sum);
  }
  // Buying all spends exactly that sum and leaves the rest.
  player->levels().level = 10;
  // Only TapBoost is equipped. CritBoost's first level costs 2 and would fit into the 5 gold left
  // over, so the final balance also shows that buying all leaves unequipped spells alone.
  skills->SetActiveSkills({ActiveSkillID::TapBoost});
  // The purse holds 12. Two levels take 7, and the remaining 5 is below the 24 that the third
  // level costs.
  const ZVDouble start = price(1) + price(20) + ZVDouble(5);
  player->wallet().gold = start;
  skills->TryUpgradeAllActiveSkills();
  EXPECT_EQ(skills->GetSkillLevel(ActiveSkillID::TapBoost), 2);
  EXPECT_EQ(player->wallet().gold, ZVDouble(5));
  // An amount of 0 at the current level has no ratio to grow by.
  const ZVDouble growth =
      skills->GetUpgradedSkillAmount(skills->GetSkillInfo(ActiveSkillID::CritBoost), 3, false);
  EXPECT_EQ(growth, ZVDouble(0));
}

TEST_F(ActiveSkillModelTest, SaveRoundTripKeepsLevelsSpellsAndCooldownsAndEndsRunningSkillsOnce) {
  Learn(ActiveSkillID::TapBoost, 3);
  Learn(ActiveSkillID::CritBoost);
  StartTicking();
  Run(0.4);
  ASSERT_TRUE(skills->ActivateSkill(ActiveSkillID::TapBoost, false, false, -1));
  ASSERT_TRUE(skills->ActivateSkill(ActiveSkillID::CritBoost, false, false, -1));
  skills->ForceCooldown(ActiveSkillID::CritBoost, false);
  Run(0.2);
  const float cooldown = skills->GetSkillInfo(ActiveSkillID::CritBoost).cooldownTimer;
  Saved saved = SaveAll();
  DestroyModels();
  MakeModels();
  // The first load after the program starts ends the running skill at once.
  ActiveSkillModel::needResetTimers = true;
  LoadAll(SaveDict<ISavableGlobal>(saved.skills.AsJson()));
  EXPECT_EQ(skills->GetSkillLevel(ActiveSkillID::TapBoost), 3);
  EXPECT_EQ(skills->CurrentActiveSkills(),
            (std::vector<ActiveSkillID>{ActiveSkillID::TapBoost, ActiveSkillID::CritBoost}));
  EXPECT_EQ(skills->GetSkillStatus(ActiveSkillID::CritBoost), SkillStatus::OnCooldown);
  EXPECT_NEAR(skills->GetSkillInfo(ActiveSkillID::CritBoost).cooldownTimer, cooldown, 1e-4);
  // The load empties the active time but leaves the status at Active. The next tick then ends the
  // skill in the usual way and starts its cooldown.
  EXPECT_EQ(skills->GetSkillStatus(ActiveSkillID::TapBoost), SkillStatus::Active);
  EXPECT_EQ(skills->GetSkillInfo(ActiveSkillID::TapBoost).activeTimer, 0);
  StartTicking();
  Run(0.4);
  EXPECT_EQ(skills->GetSkillStatus(ActiveSkillID::TapBoost), SkillStatus::OnCooldown);
  // A reload in the same run keeps a running skill's time.
  ASSERT_TRUE(skills->ActivateSkill(ActiveSkillID::TapBoost, true, true, -1));
  Saved again = SaveAll();
  // The first load has used up the reset flag, so this one keeps the running time.
  LoadAll(SaveDict<ISavableGlobal>(again.skills.AsJson()));
  EXPECT_GT(skills->GetSkillInfo(ActiveSkillID::TapBoost).activeTimer, 1);
  // A damaged save loads as defaults.
  LoadAll(SaveDict<ISavableGlobal>(platform::Json::parse(
      R"({"allActiveSkills": {"TapBoost": {"level": "many"}, "Bogus": 3}, "currentActiveSkills": 7})")));
  EXPECT_EQ(skills->GetSkillLevel(ActiveSkillID::TapBoost), 0);
  EXPECT_TRUE(skills->CurrentActiveSkills().empty());
}

TEST_F(ActiveSkillModelTest, RunningSkillsPostTheirPerSkillBonuses) {
  Post(BonusType::GoldPerRunningActiveSkill, 2, "GoldPer");
  Learn(ActiveSkillID::TapBoost);
  Learn(ActiveSkillID::CritBoost);
  StartTicking();
  Run(0.4);
  skills->ActivateSkill(ActiveSkillID::TapBoost, false, false, -1);
  skills->ActivateSkill(ActiveSkillID::CritBoost, false, false, -1);
  // The ticks bring the count of running skills and its bonus up to date. Two skills at 2 each
  // give 4, posted as one modifier under the shared name.
  Run(0.4);
  EXPECT_EQ(skills->numSkillsActive, 2);
  EXPECT_EQ(bonuses->GetBonusFromModifierID(ActiveSkillModel::goldPerSkillString, BonusType::GoldAll),
            ZVDouble(4));
  skills->PrestigeHandler();
  // Prestige throws the records away, so fetch them again with GetSkillInfo afterwards.
  EXPECT_TRUE(skills->allSkillInfos.empty());
}

TEST_F(ActiveSkillModelTest, AManaPotionEndsTheCooldownOfEverySpell) {
  Learn(ActiveSkillID::TapBoost);
  Learn(ActiveSkillID::CritBoost);
  StartTicking();
  for (ActiveSkillID id : {ActiveSkillID::TapBoost, ActiveSkillID::CritBoost}) {
    ASSERT_TRUE(skills->ActivateSkill(id, false, false, -1));
    skills->ForceCooldown(id, false);
  }
  Run(0.2);
  ASSERT_EQ(skills->GetSkillStatus(ActiveSkillID::TapBoost), SkillStatus::OnCooldown);
  perks->ActivatePerk(PerkID::ManaPotion, false);
  // No time is run after the perk, so the cooldowns must end within the call itself and not at the
  // next tick.
  EXPECT_EQ(skills->GetSkillStatus(ActiveSkillID::TapBoost), SkillStatus::Ready);
  EXPECT_EQ(skills->GetSkillStatus(ActiveSkillID::CritBoost), SkillStatus::Ready);
}

}  // namespace

namespace {

// A rewarded video stops every timer until it closes (the closing tick itself still waits) or
// until the pause runs out; the paused time is not made up.
TEST_F(ActiveSkillModelTest, ARewardedVideoPausesTheTimersUntilItCloses) {
  platform::Event<> started, closed;
  // Both hooks have to be in place before StartTicking, since that is where the model subscribes
  // to them. The two local events then let the test start and close a video when it likes.
  SkillHooks::Get().connectRewardedVideoStarted = [&](std::function<void()> h) {
    return started.Connect(std::move(h));
  };
  SkillHooks::Get().connectRewardedVideoClosed = [&](std::function<void()> h) {
    return closed.Connect(std::move(h));
  };
  Learn(ActiveSkillID::TapBoost);
  StartTicking();
  StartTicking();  // a second load subscribes once, not twice
  Run(0.4);
  ASSERT_TRUE(skills->ActivateSkill(ActiveSkillID::TapBoost, false, false, -1));
  Run(0.2);
  const float before = skills->GetSkillInfo(ActiveSkillID::TapBoost).activeTimer;
  int resumed = 0;
  platform::Connection c = skills->ResumeTimersAfterFairyDelegate.Connect([&] { ++resumed; });
  started.Invoke();
  Run(5);
  EXPECT_FLOAT_EQ(skills->GetSkillInfo(ActiveSkillID::TapBoost).activeTimer, before);
  closed.Invoke();
  Run(0.2);
  EXPECT_EQ(resumed, 1);
  EXPECT_FLOAT_EQ(skills->GetSkillInfo(ActiveSkillID::TapBoost).activeTimer, before);
  Run(1);
  // One second of ticks should take about 1 from the timer. The upper bound proves that it moves
  // again, and the lower one that the 5 paused seconds are not charged afterwards.
  EXPECT_LT(skills->GetSkillInfo(ActiveSkillID::TapBoost).activeTimer, before - 0.5f);
  EXPECT_GT(skills->GetSkillInfo(ActiveSkillID::TapBoost).activeTimer, before - 1.5f);
}

// The level prices are kept between calls: after each change that can move them the cost, the
// multi-buy's reach and its price equal a working from the documents' exponents.
TEST_F(ActiveSkillModelTest, KeptLevelPricesFollowEveryChangeThatMovesThem) {
  // The steps change two server variables: they go back when the test ends, or a later test
  // prices with them.
  struct Restoring {
    testing_support::ValueSnapshot values;
    ~Restoring() { values.Restore(); }
  } const vars{testing_support::ValueSnapshot{ServerVarsModel::activeSkillCostMult,
                                              ServerVarsModel::activeSkillUpgradeCostGrowth}};
  // Only the cost exponents vary. There are five of them for a cap of 4, so that the later cap
  // bonus of 1 opens a fifth level that has its own price.
  auto parse = [&](const char* costs) {
    skills->ParseActiveSkillInfoDoc(InfoDocs::ParseInfoDoc(
        "ActiveSkillInfo",
        std::string("ActiveSkillID,SkillType,BonusTypeA,Duration,Cooldown,UnlockLevel,SkillCap,A0,"
                    "A1,A2,A3,A4,C0,C1,C2,C3,C4,M0\n"
                    "TapBoost,ActiveSkill,TapBoostSkillAmount,30,60,1,4,2,3,4,5,6,") +
            costs + ",10\n"));
  };
  parse("1,20,40,60,80");
  LoadAll(SaveDict<ISavableGlobal>());
  std::vector<double> exponents = {1, 20, 40, 60, 80};
  const ActiveSkillID id = ActiveSkillID::TapBoost;
  // The working without anything kept, from the exponents the document was given.
  auto expectFresh = [&](int level, bool one) {
    const ActiveSkillInfo& r = skills->GetSkillInfo(id);
    const int top = std::min(skills->GetActiveSkillMaxLevel(id), static_cast<int>(exponents.size()));
    const ZVDouble reduction = (ZVDouble(1) - bonuses->GetBonus(BonusType::AllUpgradeCost)) *
                               (ZVDouble(1) - bonuses->GetBonus(BonusType::AllUpgradeCostFairy));
    auto price = [&](int j) {
      // At the cap there is no next level, so the last price is used again. Without the clamp the
      // index would run past the list.
      const double e = exponents[static_cast<size_t>(std::clamp(j, 0, top - 1))];
      return ZVDouble::Ceiling(ZVDouble(ServerVarsModel::activeSkillCostMult) *
                               ZVDouble::Pow(ZVDouble(ServerVarsModel::activeSkillUpgradeCostGrowth), e) *
                               reduction);
    };
    int upTo = level;
    ZVDouble total(0);
    for (int j = level; j < (one ? level + 1 : top); ++j) {
      if (player->wallet().gold < total + price(j)) {
        // When even the first level is too dear, the model still reports that level and its price.
        // At level 1 with 3 gold and a price of 5, the reach is 2 and the total 5. If some levels
        // were affordable, the reach stops before the one that was not.
        upTo = total == ZVDouble(0) ? j + 1 : j;
        if (total == ZVDouble(0)) total = price(j);
        break;
      }
      total = total + price(j);
      upTo = j + 1;
    }
    EXPECT_EQ(r.cost, price(level));
    EXPECT_EQ(r.upgradeLevel, upTo);
    EXPECT_EQ(r.maxCost, total);
  };
  // The changes pile up, so their order matters: both cost bonuses together leave 0.75 x 0.5 =
  // 0.375 of the price, and the later steps work on top of that. A new input to the price needs a
  // step here, or prices kept from before its change could go unnoticed.
  struct Step { const char* name; std::function<void()> change; } steps[] = {
      {"nothing", [] {}},
      {"gold", [&] { player->wallet().gold = ZVDouble(1e30); }},
      {"a level", [&] { Learn(id, 1); }},
      {"little gold", [&] { player->wallet().gold = ZVDouble(3); }},
      {"cost bonus", [&] { Post(BonusType::AllUpgradeCost, 0.25, "Cost"); }},
      {"fairy cost bonus", [&] { Post(BonusType::AllUpgradeCostFairy, 0.5, "Fairy"); }},
      {"cap bonus", [&] { Post(BonusType::AllActiveSkillCap, 1, "Cap"); }},
      {"cost multiplier", [&] { ServerVarsModel::activeSkillCostMult *= 3; }},
      {"cost growth", [&] { ServerVarsModel::activeSkillUpgradeCostGrowth = 1.2f; }},
      {"documents read again", [&] {
         parse("2,21,41,61,81");
         // The expected exponents must change together with the document, because the check works
         // from this list and not from the model.
         exponents = {2, 21, 41, 61, 81};
       }},
      {"a load", [&] { LoadAll(SaveDict<ISavableGlobal>()); }},
  };
  player->levels().level = 10;
  player->wallet().gold = ZVDouble(1e9);
  // Fills the kept prices before the first step, so that each change meets prices worked out from
  // older inputs.
  skills->CalculateSkillCost(id);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    // The level is read after the change, since learning and loading both move it.
    const int level = skills->GetSkillLevel(id);
    skills->CalculateSkillCost(id);
    // For a skill not yet bought, the short form looks at the first level only, however much gold
    // there is. With the first prices and plenty of gold it gives a reach of 1 for 2 gold, while
    // the long form below reaches 4 for 145.
    expectFresh(level, level == 0);
    skills->CalculateSkillCost(id, level, false);
    expectFresh(level, false);
  }
}

}  // namespace
