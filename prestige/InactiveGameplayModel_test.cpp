// Offline progress: the stage walk, the offline gold, merged absences and a stale clock.
#include "prestige/InactiveGameplayModel.h"

#include <gtest/gtest.h>

#include "prestige/InactiveGameplayHooks.h"
#include "prestige/ui/welcome/WelcomeBackTestFixture.h"
#include "server/ServerVarsModel.h"
#include "skills/ui/PassiveSkillPanelScript.h"
#include "ui/OptionsController.h"

namespace {

// Drives the offline-progress model through a fixture that supplies the stage controller, the
// player, the bonuses and the kill counter `kills`. Seconds away become sneaks, sneaks become
// kills and passed stages, and the stage reached sets the gold that waits for collection. Most
// tests call AdvanceStage or CollectInactiveGold directly and read the result from the wallet, the
// stage or the open panels. Where a dependency matters, a test puts its own lambda into one of the
// model's function fields or hook slots before making the call.
class InactiveGameplayTest : public prestige_test::WelcomeBackFixture {
 protected:
  int PanelCount() const { return static_cast<int>(Open<WelcomeBackPanelScript>().size()); }
};

// A stage here costs eleven sneaks, ten monsters and then the boss. With 5 kills already made, ten
// sneaks spend 5 on the remaining monsters and 1 on the boss, which leaves 4 kills on the next
// stage.
TEST_F(InactiveGameplayTest, TheWalkPassesMonstersAndBossesBySneaks) {
  struct Case {
    float seconds;
    int startKills;
    int stages;
    int sneaks;
    int endKills;
  } cases[] = {
      {300, 0, 0, 0, 0},     // no interval yet
      {600, 0, 0, 5, 5},     // one interval of five sneaks
      {3600, 0, 5, 55, 0},   // eleven intervals: five stages of ten monsters and a boss
      {4320, 0, 5, 65, 10},  // the video's longer absence: ten more kills, the boss still waits
      {900, 0, 0, 10, 10},   // the monsters used up exactly: the boss needs one more sneak
      {900, 5, 1, 10, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    // The walk takes its starting kills from the battle's counter, not from an argument, so this
    // must be set before the call.
    kills = c.startKills;
    InactiveAdvancementInfo walk = inactive->CalculateStageAdvance(c.seconds, 100);
    EXPECT_EQ(walk.StageReached - walk.InitialStage, c.stages);
    EXPECT_EQ(walk.SneakCount, c.sneaks);
    EXPECT_EQ(walk.StageKillCount, c.endKills);
  }
}

// An hour is enough for five stages, so ten hours from stage 100 would run well past 102. The
// tournament's bound is what stops the walk there.
TEST_F(InactiveGameplayTest, TheCapFollowsTheHighestStageAndTheTournament) {
  Post(BonusType::AdvancedStart, 3000, "Advanced");
  EXPECT_EQ(inactive->GetInactiveMaxStage(), 4988);
  player_test::g_challenge = true;
  EXPECT_EQ(inactive->GetInactiveMaxStage(), 4970);
  // The challenge flag is a global and lowers the cap, so it is switched off before the tournament
  // part.
  player_test::g_challenge = false;
  PrestigeHooks::Get().activeTournamentProgress = [] { return std::optional<int>(102); };
  EXPECT_EQ(inactive->CalculateStageAdvance(36000, 100).StageReached, 102);
}

// The gold is priced at stage 105, where the walk ends, and not at stage 100, where it began.
TEST_F(InactiveGameplayTest, AnHourAwayMovesTheBattleAndStoresTheGoldOfTheStageReached) {
  inactive->AdvanceStage(3600);
  EXPECT_EQ(stages->currentStage, 105);
  EXPECT_EQ(kills, 0);
  const ZVDouble gold = ZVDouble::Pow(PlayerWallet::GetLargestGoldSourceAmount(105),
                                      ServerVarsModel::inactiveGoldReduction);
  EXPECT_EQ(inactive->GetUncollectedInactiveGold(false), gold);
  // The video walk ends on the same stage, so its gold is the same amount again.
  EXPECT_EQ(inactive->uncollectedInactiveGoldVideo, gold);
  // An ASSERT rather than an EXPECT, because the next lines read through the welcome panel and
  // need one to be open.
  ASSERT_EQ(PanelCount(), 1);
  EXPECT_EQ(WelcomePanel()->advanceInfo.SneakCount, 55);
  EXPECT_EQ(WelcomePanel()->videoAdvanceInfo.SneakCount, 65);
  // Read after the walk, so the difference measured below comes from the collection alone.
  const ZVDouble before = player->wallet().gold;
  inactive->CollectInactiveGold(false);
  EXPECT_EQ(player->wallet().gold, before + gold);
  // Collecting without the video gives up the video share too: asking for both amounts afterwards
  // yields zero.
  EXPECT_EQ(inactive->GetUncollectedInactiveGold(true), ZVDouble::Zero);
}

// The first interval completes at 600 seconds, so 599 is the longest whole-second absence that
// earns nothing.
TEST_F(InactiveGameplayTest, AShortAbsenceEarnsNoGoldAndOpensNoPanel) {
  inactive->AdvanceStage(599);
  EXPECT_EQ(inactive->GetUncollectedInactiveGold(true), ZVDouble::Zero);
  EXPECT_EQ(PanelCount(), 0);
}

// The longer report wins and the two are not added. A sum of 4800 seconds would carry the walk
// beyond stage 105, and 1200 seconds alone would fall short of it.
TEST_F(InactiveGameplayTest, TwoReportsBeforeTheRoutineRunsCreditTheLongerAbsenceOnce) {
  inactive->GameResumeHandler(3600);
  inactive->GameResumeHandler(1200);
  // The reports only store the time; stepping the engine lets the delayed routine run and spend
  // it. The pending time must then be back at zero, or a later resume would credit it again.
  engine_.Step(3);
  EXPECT_EQ(stages->currentStage, 105);
  EXPECT_EQ(PanelCount(), 1);
  EXPECT_EQ(inactive->elapsedTimeToProcess, 0);
}

// A failed sync must change neither the wallet nor the stored gold, so the same collection can be
// tried again later.
TEST_F(InactiveGameplayTest, AStaleClockSyncsFirstAndKeepsTheGoldWhenTheSyncFails) {
  inactive->uncollectedInactiveGold = ZVDouble(500);
  inactive->uncollectedInactiveGoldVideo = ZVDouble(100);
  double days = 3;
  bool online = false;
  inactive->daysSinceTimeSync = [&] { return days; };
  inactive->syncServerTime = [&](std::function<void()> ok, std::function<void()> fail) {
    if (!online) return fail();
    days = 0;
    ok();
  };
  const ZVDouble before = player->wallet().gold;
  inactive->CollectInactiveGold(true);
  EXPECT_EQ(player->wallet().gold, before);
  EXPECT_EQ(inactive->GetUncollectedInactiveGold(true), ZVDouble(600));
  // The failed attempt left `days` at 3, so the second collection has to pass through the sync as
  // well. It then pays 500 and the video's 100 together.
  online = true;
  inactive->CollectInactiveGold(true);
  EXPECT_EQ(player->wallet().gold, before + ZVDouble(600));
  EXPECT_EQ(inactive->GetUncollectedInactiveGold(true), ZVDouble::Zero);
}

// The count is the whole part of the amount, raised to 1 for a positive amount below one and held
// to 30 at the top. The 1e300 row checks that an amount far beyond the range of an int still gives
// 30.
TEST_F(InactiveGameplayTest, GoldBelowOneFliesAsOneCoinCarryingAllOfIt) {
  struct Case {
    double gold;
    int coins;
  } cases[] = {{0, 0}, {0.4, 1}, {1, 1}, {12, 12}, {12.7, 12}, {31, 30}, {1e300, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gold);
    EXPECT_EQ(InactiveGameplayModel::CoinCount(ZVDouble(c.gold)), c.coins);
  }
  std::vector<std::pair<double, int>> flown;
  // Records the flight instead of playing it, so both the amount and the coin count can be
  // checked.
  inactive->flyInactiveCoins = [&](const ZVDouble& amount, int coins) {
    flown.emplace_back(static_cast<double>(amount), coins);
  };
  inactive->uncollectedInactiveGold = ZVDouble(0.4);
  inactive->CollectInactiveGold(false);
  ASSERT_EQ(flown.size(), 1u);
  EXPECT_DOUBLE_EQ(flown[0].first, 0.4);
  EXPECT_EQ(flown[0].second, 1);
}

// Invoking the delegate, rather than the handler, also proves that the model is subscribed to the
// prestige.
TEST_F(InactiveGameplayTest, APrestigeZeroesTheNormalAndTheVideoGold) {
  inactive->uncollectedInactiveGold = ZVDouble(500);
  inactive->uncollectedInactiveGoldVideo = ZVDouble(100);
  // Starts as true, so the last check fails if the button is never told to hide.
  bool shown = true;
  inactive->showInactiveGoldButton = [&](bool show) { shown = show; };
  prestige->prestigeDelegate.Invoke();
  EXPECT_EQ(inactive->GetUncollectedInactiveGold(true), ZVDouble::Zero);
  EXPECT_FALSE(shown);
}

// The first absence is credited normally. With the reminder pending, a second equal absence must
// leave the stage at 105, keep the stored gold as it was and close the panel already open.
TEST_F(InactiveGameplayTest, ThePrestigeReminderHoldsEverythingBackAndClosesThePanel) {
  inactive->AdvanceStage(3600);
  ASSERT_EQ(PanelCount(), 1);
  const ZVDouble stored = inactive->GetUncollectedInactiveGold(true);
  PrestigeHooks::Get().isRemindPrestigeTutorialIncomplete = [] { return true; };
  prestige->maxPrestigeStageCount = 80;
  // The case needs a player who can prestige; the test stops here if the stage count set above
  // does not bring that about.
  ASSERT_TRUE(prestige->CanPrestige());
  inactive->AdvanceStage(3600);
  EXPECT_EQ(stages->currentStage, 105);
  EXPECT_EQ(inactive->GetUncollectedInactiveGold(true), stored);
  EXPECT_EQ(PanelCount(), 0);
}

// The panel slot is called once per absence even when no panel may open; the flag carries the
// decision, and the close slot stays unused.
TEST_F(InactiveGameplayTest, TheWalkAsksThePanelSlotWhetherAPanelMayOpen) {
  struct Asked {
    int shown = 0;
    bool mayOpen = false;
    int stagesReached = 0;
    int closed = 0;
  } asked;
  InactiveGameplayHooks& hooks = InactiveGameplayHooks::Get();
  hooks.showWelcomeBackPanel = [&](const InactiveAdvancementInfo& normal,
                                   const InactiveAdvancementInfo&, bool mayOpen) {
    ++asked.shown;
    asked.mayOpen = mayOpen;
    asked.stagesReached = normal.StageReached;
  };
  hooks.closeWelcomeBackPanel = [&] { ++asked.closed; };
  auto* options =
      platform::GameObject::Create("OptionsController")->AddComponent<OptionsController>();
  struct Case {
    const char* name;
    float seconds;
    bool screenOff;
    bool mayOpen;
  } cases[] = {{"an hour away", 3600, false, true},
               {"the screen switched off", 3600, true, false},
               {"too short an absence", 1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from stage 100 without normal gold, so its answer cannot depend on what the
    // row before it earned.
    inactive->uncollectedInactiveGold = ZVDouble::Zero;
    options->welcomeScreenOff = c.screenOff;
    stages->currentStage = 100;
    asked = {};
    inactive->AdvanceStage(c.seconds);
    EXPECT_EQ(asked.shown, 1);
    EXPECT_EQ(asked.mayOpen, c.mayOpen);
    // This holds for the one-second absence too, where the walk reports the stage it started from.
    EXPECT_EQ(asked.stagesReached, stages->currentStage);
    EXPECT_EQ(asked.closed, 0);
  }
  // Created by this test and not by the fixture, so it is destroyed here to keep its screen
  // setting out of later tests.
  platform::GameObject::DestroyImmediate(options->gameObject());
}

// Before loading, the normal gold is zero and the video gold infinite. Both differ from the
// expected values, so the checks pass only if the load writes both fields.
TEST_F(InactiveGameplayTest, SavedGoldRoundTripsAndAnInfiniteAmountReadsAsZero) {
  inactive->uncollectedInactiveGold = ZVDouble(1.5e40);
  inactive->uncollectedInactiveGoldVideo = ZVDouble::PositiveInfinity;
  SaveDict<ISavableGlobal> saved;
  inactive->SaveToSaveDict(saved);
  inactive->uncollectedInactiveGold = ZVDouble::Zero;
  inactive->LoadFromSaveDict(saved);
  EXPECT_EQ(inactive->uncollectedInactiveGold, ZVDouble(1.5e40));
  EXPECT_EQ(inactive->uncollectedInactiveGoldVideo, ZVDouble::Zero);
}

TEST_F(InactiveGameplayTest, MultiSpawnsLetAStagesKillsCountFasterWhenAsked) {
  // A family of exactly two more monsters comes with every kill the chance lets through; the
  // server's base chance and family size are put aside.
  bonuses->ResetBonus(BonusType::MultiMonsters, false);
  bonuses->ResetBonus(BonusType::MultiMonstersMaxCount, false);
  Post(BonusType::MultiMonstersMaxCount, 2, "FamilySize");
  ASSERT_EQ(static_cast<double>(bonuses->GetBonus(BonusType::MultiMonstersMaxCount)), 2.0);
  // With the minimum and the maximum family size both at 2, no random size is left and the counts
  // below are exact.
  ASSERT_EQ(ServerVarsModel::minMultiMonsterSpawns, 2.0f);
  struct Case {
    const char* name;
    double chance;  // MultiMonsters, with AllProbabilityBoost at its identity
    int kills;      // already on the stage
    bool includeMultiSpawns;
    int counted;
  };
  // A kill with its family counts as three, so ten monsters take four kills. Past the end of the
  // stage the answer stays at 0 and does not turn negative.
  const Case cases[] = {
      {"families never come", 0, 0, true, 10},
      {"every kill brings a family of two", 1, 0, true, 4},  // 3, 6, 9, then 12
      {"the kills already made count", 1, 4, true, 2},       // 7, then 10
      {"the walk never counts them", 1, 0, false, 10},
      {"the stage is done", 1, 10, true, 0},
      {"beyond the stage", 1, 12, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Post(BonusType::MultiMonsters, c.chance, "Family");
    // A boost of 1 leaves the posted chance unscaled, so 0 and 1 really mean no family and a
    // family on each kill.
    ASSERT_EQ(static_cast<double>(bonuses->GetBonus(BonusType::AllProbabilityBoost)), 1.0);
    EXPECT_EQ(inactive->GetReducedMonsterCount(100, c.kills, c.includeMultiSpawns), c.counted);
  }
}

// Decimals appear only when needed: 0.5 reads as "50%", without a trailing zero.
TEST_F(InactiveGameplayTest, TheCapShowsAsAPercentageWithItsDecimals) {
  EXPECT_EQ(inactive->GetInactiveMaxStagePercentString(), "99.4%");
  Post(BonusType::InactiveMaxStageOverride, 0.5, "Override");
  EXPECT_EQ(inactive->GetInactiveMaxStagePercentString(), "50%");
  // Silent March's description reads the same text.
  EXPECT_EQ(PassiveScreenHooks::Get().inactiveMaxStagePercentString(),
            inactive->GetInactiveMaxStagePercentString());
}

}  // namespace
