// Perk credits, timed stacks, their bonuses and their save; the server exchange is tested
// against the built server in SkillsServerEndToEnd_test.cpp.
#include <gtest/gtest.h>

#include "battle/stage/StageLogicHooks.h"
#include "data/InfoDocs.h"
#include "platform/ui/RichText.h"
#include "skills/SkillsTestFixture.h"

namespace {

using skills_test::SkillsFixture;

// Gives each test a small fixed perk table, so the expected numbers below can be worked out from
// the rows in SetUp.
class PerkModelTest : public SkillsFixture {
 protected:
  void SetUp() override {
    SkillsFixture::SetUp();
    // The amounts differ in each column, so a wrong stack index shows up as a wrong value. The
    // Bogus row covers an id that cannot be read, and MakeItRain is left out on purpose for the
    // tests of perks without a row.
    perks->LoadPerkTable(InfoDocs::ParseInfoDoc(
        "PerkInfo",
        "PerkID,BaseCost,BonusTypeA,A1,A2,A3,A4,BonusTypeB,B1,B2,B3,B4,Duration\n"
        "DoubleDamage,50,AllDamage,2,3,4,5,CritChance,0.1,0.2,0.3,0.4,600\n"
        "Doom,60,DoomBonusDamageBase,1.1,1.2,1.3,1.4,None,0,0,0,0,300\n"
        "Bogus,1,AllDamage,1,1,1,1,None,0,0,0,0,1\n"
        "VideoAllDamage,0,AllDamage,1.5,1.75,2,2.25,None,0,0,0,0,1800\n"));
    LoadAll(SaveDict<ISavableGlobal>());
  }
  ActivePerkInfo& Double() { return timedPerks->GetPerkInfo(PerkID::DoubleDamage); }
  // Copies only the first stackCount timers, since the slots after them hold no running stack.
  std::vector<double> Timers(const ActivePerkInfo& info) {
    return std::vector<double>(info.timers.begin(), info.timers.begin() + info.stackCount);
  }
};

TEST_F(PerkModelTest, StacksCountDownAndTheBonusesFollowTheStackCount) {
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(timedPerks->ActivatePerk(PerkID::DoubleDamage));
    timedPerks->RunPerkTimer(100);
  }
  // Each round adds a stack of 600 and then takes 100 from all: 500, then 400 and 500, then 300,
  // 400 and 500. Three stacks read column A3, which is 4.
  EXPECT_EQ(Timers(Double()), (std::vector<double>{300, 400, 500}));
  EXPECT_EQ(bonuses->GetBonusFromModifierID("PerkA.DoubleDamage", BonusType::AllDamage), ZVDouble(4));
  int events = 0;
  platform::Connection c =
      timedPerks->perkStatusChangedDelegate.Connect([&](const ActivePerkInfo&) { ++events; });
  timedPerks->RunPerkTimer(100);  // no stack ends: nothing announced
  EXPECT_EQ(events, 0);
  // The timers stand at 200, 300 and 400, so the oldest reaches exactly 0 and must end. Two stacks
  // remain and the bonus falls to A2, which is 3.
  timedPerks->RunPerkTimer(200);  // exactly the oldest one's time
  EXPECT_EQ(events, 1);
  EXPECT_EQ(Double().stackCount, 2);
  EXPECT_EQ(bonuses->GetBonusFromModifierID("PerkA.DoubleDamage", BonusType::AllDamage), ZVDouble(3));
  timedPerks->RunPerkTimer(7200);  // two hours away
  EXPECT_FALSE(timedPerks->IsPerkActive(PerkID::DoubleDamage));
  EXPECT_EQ(bonuses->GetBonus(BonusType::AllDamage), ZVDouble(1));
}

// In the first case the 400 is dropped and a fresh 600 joins at the end. In the second the 100
// goes, and the others keep their order, 300, 200, 400, rather than being sorted.
TEST_F(PerkModelTest, AUseAtTheLimitReplacesTheStackWithTheLeastTimeLeft) {
  struct Case {
    const char* name;
    std::array<double, 4> timers;
    int count;
    double extraLevel;
    std::vector<double> expected;
  } cases[] = {
      {"three of three", {400, 500, 600, 0}, 3, 0, {500, 600, 600}},
      {"four of four", {100, 300, 200, 400}, 4, 1, {300, 200, 400, 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A PerkMaxLevel above zero lifts the limit from 3 to 4 stacks, which the second case needs.
    Post(BonusType::PerkMaxLevel, c.extraLevel, "Extra");
    Double().timers = c.timers;
    Double().ShiftTimersAndCountStack();
    ASSERT_EQ(Double().stackCount, c.count);
    timedPerks->ActivatePerk(PerkID::DoubleDamage);
    EXPECT_EQ(Timers(Double()), c.expected);
  }
}

TEST_F(PerkModelTest, StackAmountsReadTheirPositionWithinTheFourColumns) {
  EXPECT_EQ(Double().GetBonusAmountA(0), 2);
  // A position past the last column reads the last one, so 9 gives A4.
  EXPECT_EQ(Double().GetBonusAmountA(9), 5);
  // With no stack running, the next amount is the first column, B1.
  EXPECT_EQ(Double().GetNextBonusAmountB(), 0.1);
  EXPECT_EQ(timedPerks->GetPerkStatus(PerkID::MakeItRain), PerkStatus::None);
  // A perk without a row in the table cannot be started, and its cost reads as 0.
  EXPECT_FALSE(timedPerks->ActivatePerk(PerkID::MakeItRain));
  EXPECT_EQ(perks->GetPerkCost(PerkID::MakeItRain), 0);
  EXPECT_EQ(perks->GetPerkCost(PerkID::Doom), 60);
}

TEST_F(PerkModelTest, VideoPerkSkipFillsEveryAllowedStackAtOnce) {
  SkillHooks::Get().canSkipVideoAllDamageAd = [] { return true; };
  timedPerks->ActivatePerk(PerkID::VideoAllDamage);
  // No PerkMaxLevel bonus is posted here, so the limit is three stacks, each with the full 1800
  // from the table.
  EXPECT_EQ(Timers(timedPerks->GetPerkInfo(PerkID::VideoAllDamage)),
            (std::vector<double>{1800, 1800, 1800}));
}

TEST_F(PerkModelTest, CreditCountersFollowTheServerAndNeverGoBelowWhatIsHeld) {
  // Credit events are held back until the game is loaded, so without this the list of changes
  // would stay empty.
  gameLoaded = true;
  std::vector<std::pair<PerkID, int>> changes;
  platform::Connection c = perks->PerkCreditsChangedDelegate.Connect(
      [&](PerkID id, int credits) { changes.emplace_back(id, credits); });
  perks->AddPerkCredit(PerkID::Doom, 2);
  EXPECT_FALSE(perks->SpendPerkCredit(PerkID::Doom, 3));
  EXPECT_TRUE(perks->SpendPerkCredit(PerkID::Doom, 2));
  EXPECT_EQ(perks->GetPerkCredits(PerkID::Doom), 0);
  // One event for the credits added and one for the successful spend; the refused spend of 3 must
  // not announce anything.
  EXPECT_EQ(changes.size(), 2u);
  EXPECT_EQ(perks->GetPerkCredits(PerkID::VideoAllDamage), 1);
  // The video perk reports one credit but has no counter, so it cannot be spent and still reads 1
  // afterwards.
  EXPECT_FALSE(perks->SpendPerkCredit(PerkID::VideoAllDamage, 1));
  EXPECT_EQ(perks->GetPerkCredits(PerkID::VideoAllDamage), 1);
  // Doom's spent count is missing, so the local 2 stays and 9 - 2 leaves 7. The mana potion must
  // take the 4 from its own server key, not the 50, and 4 - 1 leaves 3.
  perks->SyncAllPerkCredits(platform::Json::parse(
      R"({"doom_received": 9, "mana_potion_received": 50, "mana_potion_received_server": 4,
          "mana_potion_spent": 1})"));
  EXPECT_EQ(perks->GetPerkCredits(PerkID::Doom), 7);  // spent 2 kept
  EXPECT_EQ(perks->GetPerkCredits(PerkID::ManaPotion), 3);
}

TEST_F(PerkModelTest, LifetimeUsesRaiseAllDamageUpToTheCap) {
  Post(BonusType::DamagePerLifetimePerks, 0.01, "PerUse");
  struct Case {
    int spent;
    // At 0.01 per use, 10 uses give 1 + 0.1 and 1000 give 1 + 10. With 5000 the result stays at
    // 11, because the count is capped before it is multiplied.
    double expected;
  } cases[] = {{0, 1}, {10, 1.1}, {1000, 11}, {5000, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spent);
    perks->doomCreditsSpent = c.spent;
    perks->UpdateBonusPerLifetimePerksUsed();
    EXPECT_NEAR(static_cast<double>(bonuses->GetBonusFromModifierID(
                    "BonusPerLifetimePerksUsed.AllDamage", BonusType::AllDamage)),
                c.expected, 1e-9);
  }
}

TEST_F(PerkModelTest, SaveRoundTripKeepsCountersAndRunningStacks) {
  perks->AddPerkCredit(PerkID::DoubleDamage, 3);
  perks->SpendPerkCredit(PerkID::DoubleDamage, 1);
  timedPerks->ActivatePerk(PerkID::DoubleDamage);
  timedPerks->RunPerkTimer(50);
  Saved saved = SaveAll();
  // The models are made anew, so the values checked below can only come from the saved data.
  DestroyModels();
  MakeModels();
  perks->LoadPerkTable(InfoDocs::ParseInfoDoc(
      "PerkInfo", "PerkID,BaseCost,BonusTypeA,A1,Duration\nDoubleDamage,50,AllDamage,2,600\n"));
  SaveDict<ISavableGlobal> a(saved.perks.AsJson()), b(saved.timedPerks.AsJson());
  perks->LoadFromSaveDict(a);
  timedPerks->LoadFromSaveDict(b);
  timedPerks->SaveFileLoadedHandler();
  EXPECT_EQ(perks->GetPerkCredits(PerkID::DoubleDamage), 2);
  // One stack of 600 ran for 50 before the save, so 550 is left; a load that restarted the stack
  // would show 600.
  EXPECT_EQ(Timers(Double()), std::vector<double>{550});
  EXPECT_TRUE(timedPerks->IsPerkActive(PerkID::DoubleDamage));
  ASSERT_NE(timedPerks->GetActivatedPerkInfo(PerkID::DoubleDamage), nullptr);
}

TEST_F(PerkModelTest, ServerRemainingTimesReplaceTheStacks) {
  perks->UpdatePerkTimerFromDict(PerkID::Doom,
                                 platform::Json::parse(R"({"doom": [120, 30, "x"]})"));
  // The text entry counts as 0 and so as an ended stack, which leaves two timers out of three
  // entries.
  EXPECT_EQ(Timers(timedPerks->GetPerkInfo(PerkID::Doom)), (std::vector<double>{120, 30}));
  perks->UpdatePerkTimerFromDict(PerkID::Doom, platform::Json::parse(R"({"doom": []})"));
  // An empty list is treated as no news, not as an order to clear the stacks.
  EXPECT_EQ(timedPerks->GetPerkInfo(PerkID::Doom).stackCount, 2);
}

// The Doom ramp's bonus raises every multiplied attack, but only while the perk runs.
TEST_F(PerkModelTest, DoomRaisesTheBattleDamageOnlyWhileItRuns) {
  // Posted directly, so the bonus exists before Doom runs; the first multiplier check then proves
  // that the bonus alone does not raise damage.
  bonuses->ModifyBonus(BonusType::DoomBonusDamage, ZVDouble(2.5), "Test.Doom", true);
  const double doom = static_cast<double>(bonuses->GetBonus(BonusType::DoomBonusDamage));
  ASSERT_GT(doom, 1.0);
  auto multiplier = [] {
    return static_cast<double>(StageLogicHooks::Get().activeEffectsDamageMultiplier(DamageType::Tap));
  };
  EXPECT_NEAR(multiplier(), 1.0, 1e-9);
  // Starts Doom through the server times, which also shows that this path activates a perk that
  // was not running.
  perks->UpdatePerkTimerFromDict(PerkID::Doom, platform::Json::parse(R"({"doom": [120]})"));
  ASSERT_TRUE(timedPerks->IsPerkActive(PerkID::Doom));
  EXPECT_NEAR(multiplier(), doom, 1e-9);
}

// Crate owners are other players' names: whatever tags they hold show as text, and a bad entry
// is skipped rather than kept as an empty name.
TEST_F(PerkModelTest, ShipCrateNamesCannotInjectTags) {
  perks->SyncShipCrates(platform::Json::parse(R"({
    "ship_crate_names": ["Ann", "<color=#FF0000>Boss</color>", "</b><size=300%>X", 7],
    "ship_crate_received": 5, "ship_crate_spent": 2})"));
  // Four entries, but the number 7 is not a string and is skipped.
  ASSERT_EQ(perks->shipCrates.size(), 3u);
  EXPECT_EQ(perks->shipCrates[0], "Ann");
  // Stripping tags must give back the name exactly as written, which holds only if its brackets
  // were escaped and not read as markup.
  EXPECT_EQ(platform::RichText::StripTags(perks->shipCrates[1]), "<color=#FF0000>Boss</color>");
  EXPECT_EQ(platform::RichText::StripTags(perks->shipCrates[2]), "</b><size=300%>X");
  // Puts the name inside an open bold tag, as a label might. If its closing tag or size tag were
  // read, some run would lose the bold or change from size 1.
  for (const auto& run : platform::RichText::Parse("<b>" + perks->shipCrates[2], 1)) {
    EXPECT_TRUE(run.bold) << "the name closed the label's own tag";
    EXPECT_EQ(run.fontSize, 1) << "the name resized the label";
  }
  EXPECT_EQ(perks->CratesRemaining, 3);
}

}  // namespace
