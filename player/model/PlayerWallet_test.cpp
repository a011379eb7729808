// Gold, diamonds and relics: spends, refusals, reconciliation with the server's totals.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "data/LocalizationModel.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModelTestFixture.h"

namespace {

using player_test::PlayerFixture;
using GoldTest = PlayerFixture;

// Each case sets its own balance, tries one spend, then checks the result, the gold left and the
// number of spend events. Costs are compared to three significant figures: 1.2345e10 passes
// against 1.234e10 because both begin 1.23, while 1.24e10 against 1.23e10 differs in the third
// figure and is refused.
TEST_F(GoldTest, SpendsSucceedOnlyWhenTheBalanceCoversThemToThreeFigures) {
  struct Case {
    const char* name;
    double gold;
    double cost;
    bool spent;
    double after;
  };
  const Case cases[] = {
      {"plenty", 100, 40, true, 60},
      {"exact", 40, 40, true, 0},
      {"equal to three significant figures leaves 0", 1.234e10, 1.2345e10, true, 0},
      {"short by a fourth-figure digit", 1.23e10, 1.24e10, false, 1.23e10},
      {"nothing to spend", 0, 1, false, 0},
      {"negative cost refused", 10, -5, false, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->wallet().SetGold(ZVDouble(c.gold));
    std::vector<double> spentEvents;
    // The connection is declared after the vector its handler writes to, so at the end of each
    // case it is destroyed first.
    auto connection = player->wallet().GoldSpentDelegate.Connect(
        [&](ZVDouble, ZVDouble after) { spentEvents.push_back(static_cast<double>(after)); });
    EXPECT_EQ(player->wallet().SpendGold(ZVDouble(c.cost)), c.spent);
    // The tolerance is relative, so a case that expects 0 allows no error at all: the balance must
    // be exactly 0.
    EXPECT_NEAR(static_cast<double>(player->wallet().gold), c.after, c.after * 1e-12);
    // A cost accepted by rounding may exceed the gold held. Plain subtraction of 1.2345e10 from
    // 1.234e10 would leave -5e6, so the wallet has to stop at zero.
    EXPECT_GE(player->wallet().gold, ZVDouble::Zero);
    EXPECT_EQ(spentEvents.size(), c.spent ? 1u : 0u);
  }
}

// A negative addition must leave both the balance and goldSincePrestige at 10 and write a log
// line. SetGold caps a value above maxGold, so 5000 becomes 1000, but it ignores a negative one
// and keeps the earlier balance instead of dropping to 0.
TEST_F(GoldTest, NegativeAdditionsAndOversizedSetsAreRefusedOrCapped) {
  player->wallet().AddGold(ZVDouble(10));
  player->wallet().AddGold(ZVDouble(-5));
  EXPECT_EQ(player->wallet().gold, ZVDouble(10));
  EXPECT_TRUE(log_.Contains("Call SpendGold if you want to spend!!!"));
  EXPECT_EQ(player->wallet().goldSincePrestige, ZVDouble(10));

  ServerVarsModel::maxGold = ZVDouble(1000);
  player->wallet().SetGold(ZVDouble(5000));
  EXPECT_EQ(player->wallet().gold, ZVDouble(1000));
  player->wallet().SetGold(ZVDouble(-1));
  EXPECT_EQ(player->wallet().gold, ZVDouble(1000));
}

// Income is gathered and broadcast once per tick, whereas a spend does not wait for the tick.
TEST_F(GoldTest, IncomeIsBroadcastOnTheHalfSecondTickAndSpendsAtOnce) {
  std::vector<double> changes;
  auto connection = player->wallet().GoldChangedDelegate.Connect(
      [&](ZVDouble value) { changes.push_back(static_cast<double>(value)); });
  player->RunDeferredRefresh(0.6f);  // the first tick passes with nothing pending
  changes.clear();
  // Five steps of 0.05 s make 0.25 s, which stays short of the half second even if the first 0.6 s
  // left 0.1 s on the timer. The 0.3 s step that follows then crosses it in either case.
  for (int i = 0; i < 5; ++i) {
    player->wallet().AddGold(ZVDouble(1));
    player->RunDeferredRefresh(0.05f);
  }
  EXPECT_TRUE(changes.empty());
  player->RunDeferredRefresh(0.3f);
  // The five additions arrive as one event that carries the final balance, not as five events or a
  // sum of changes.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], 5);
  EXPECT_TRUE(player->wallet().SpendGold(ZVDouble(2)));
  EXPECT_TRUE(player->IsModelUpdating());
  // A refresh of 0.01 s is far too short to reach the next tick, so a second event here can only
  // come from the spend. The same refresh also ends the updating state that the spend began.
  player->RunDeferredRefresh(0.01f);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1], 3);
  EXPECT_FALSE(player->IsModelUpdating());
}

// The hook slots let other code read the wallet without holding the player. They must follow the
// live model and fall back to zero once it is destroyed.
TEST_F(GoldTest, TheHudAndCountersReadTheModelThroughTheirSlots) {
  player->wallet().SetGold(ZVDouble(42));
  player->wallet().AddDiamonds(7, DiamondTransactionType::Local);
  player->wallet().AddSeasonalRelics(ZVDouble(3));
  EXPECT_EQ(HudHooks::Get().gold(), ZVDouble(42));
  EXPECT_EQ(CurrencyHooks::Get().diamonds(), 7);
  EXPECT_EQ(CurrencyHooks::Get().seasonalRelics(), ZVDouble(3));
  // The start value of -1 tells a handler that was never called from one that received 0. The
  // event carries the new balance, 7 - 2 = 5, not the amount spent.
  int seen = -1;
  auto c = CurrencyHooks::Get().connectDiamondsChanged([&](int d) { seen = d; });
  player->wallet().SpendDiamonds(2, DiamondTransactionType::Local);
  EXPECT_EQ(seen, 5);
  // Without the model the slots go back to "nothing owned".
  platform::GameObject::DestroyImmediate(player->gameObject());
  // The object is already destroyed, so the fixture's pointer is cleared rather than left
  // dangling.
  player = nullptr;
  EXPECT_EQ(HudHooks::Get().gold(), ZVDouble(0));
  EXPECT_EQ(CurrencyHooks::Get().diamonds(), 0);
}

using DiamondTest = PlayerFixture;

// The balance check and the counters are tested together: a refused spend must move no counter,
// and a spend of exactly the balance must succeed.
TEST_F(DiamondTest, SpendsAreRefusedBeyondTheBalanceAndNegativeAmountsChangeNothing) {
  player->wallet().AddDiamonds(10, DiamondTransactionType::Achievement);
  player->wallet().AddDiamonds(-3, DiamondTransactionType::Server);
  EXPECT_EQ(player->wallet().Diamonds(), 10);
  // The last argument turns the funding panel off, so the refusal shows only in the return value.
  EXPECT_FALSE(
      player->wallet().CheckEnoughDiamondsThenSpend(11, DiamondTransactionType::Local, false));
  EXPECT_EQ(player->wallet().Diamonds(), 10);
  EXPECT_TRUE(
      player->wallet().CheckEnoughDiamondsThenSpend(10, DiamondTransactionType::Local, false));
  EXPECT_EQ(player->wallet().Diamonds(), 0);
  // If taken at face value, -4 would lower the spent counter from 10 to 6 and so hand out four
  // diamonds.
  player->wallet().SpendDiamonds(-4, DiamondTransactionType::Local);
  EXPECT_EQ(player->wallet().diamondSpentLocal, 10);
  // A refund larger than what was spent stops at 0. A negative spent counter would count as extra
  // diamonds.
  player->wallet().RefundDiamondSpentLocal(50);
  EXPECT_EQ(player->wallet().diamondSpentLocal, 0);
}

// The amount is split evenly over the icons, and what does not divide flies separately. 1000
// diamonds use 16 icons of 62 each, which is 992, and the remaining 8 go on one more icon.
TEST_F(DiamondTest, AnimatedAdditionsFlyInEvenIconsAndARemainder) {
  struct Flight {
    int amount;
    int icons;
  };
  std::vector<Flight> flights;
  PlayerHooks::Get().flyDiamonds = [&](int amount, int icons, DiamondTransactionType, float,
                                       float) {
    flights.push_back({amount, icons});
    return true;
  };
  player->wallet().AddDiamondsWithAnimation(1000, DiamondTransactionType::Server);
  ASSERT_EQ(flights.size(), 2u);
  EXPECT_EQ(flights[0].amount, 992);
  EXPECT_EQ(flights[0].icons, 16);
  EXPECT_EQ(flights[1].amount, 8);
  EXPECT_EQ(flights[1].icons, 1);
  EXPECT_EQ(player->wallet().Diamonds(), 0);  // credited on arrival, not before

  struct Icons {
    int amount;
    int icons;
  };
  // The icon count grows by five for each factor of ten: 1, 6, 11, 16. A million would reach 31
  // and is cut to 25.
  for (Icons c : {Icons{1, 1}, Icons{10, 6}, Icons{100, 11}, Icons{1000, 16}, Icons{1000000, 25}}) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(PlayerWallet::DiamondIconCount(c.amount), c.icons);
  }
}

// Covers three replies in turn: one ahead of the device, one behind it, and none at all.
TEST_F(DiamondTest, AServerSyncShowsTheRewardAndAdoptsTheServerTotals) {
  const std::optional<LocalizationModel::Table> savedEnglish = LocalizationModel::allLocalizations[0];
  // The table has no entry for the alert's title, so the alert shows that id unchanged, while the
  // description is looked up and filled in.
  LocalizationModel::allLocalizations[0] = LocalizationModel::Table{
      {"DIAMOND_OUT_OF_SYNC_DESC", "Your {0} diamonds were out of step."},
      {"DIAMOND_OUT_OF_SYNC_RECEIVED", "received"}};
  // The table is static and outlives the test. Restoring it in a destructor also covers a failed
  // ASSERT, which returns from the test early.
  struct Restore {
    const std::optional<LocalizationModel::Table>& saved;
    ~Restore() { LocalizationModel::allLocalizations[0] = saved; }
  } restore{savedEnglish};
  std::vector<int> rewards;
  std::vector<std::string> alerts;
  PlayerHooks::Get().openDiamondRewardPanel = [&](int reward) { rewards.push_back(reward); };
  PlayerHooks::Get().openAlert = [&](const std::string& title, const std::string& text) {
    alerts.push_back(title + "|" + text);
  };
  player->wallet().diamondReceivedServer = 50;
  player->wallet().diamondSpentServer = 10;
  player->wallet().diamondReceivedAchievement = 20;
  platform::Json reply = {{"diamond_received_server", 150}, {"diamond_spent_server", 40},
                          {"diamond_received_achievement", 5}, {"diamond_received_local", 9}};
  player->wallet().SyncDiamondsToServer(&reply);
  ASSERT_EQ(rewards.size(), 1u);
  // Only the server counters make up the reward: they go from 50 - 10 = 40 to 150 - 40 = 110, a
  // gain of 70. The 9 local diamonds in the same reply are taken in but not announced.
  EXPECT_EQ(rewards[0], 70);
  EXPECT_EQ(player->wallet().diamondReceivedServer, 150);
  EXPECT_EQ(player->wallet().diamondSpentServer, 40);
  EXPECT_EQ(player->wallet().diamondReceivedAchievement, 20);  // never lowered
  EXPECT_EQ(player->wallet().diamondReceivedLocal, 9);
  EXPECT_TRUE(alerts.empty());

  // A server behind the device is reported, then believed.
  platform::Json behind = {{"diamond_received_server", 100}, {"diamond_spent_server", 40}};
  // Received falls from 150 to 100 while spent stays at 40, so one counter is behind and exactly
  // one alert opens.
  player->wallet().SyncDiamondsToServer(&behind);
  ASSERT_EQ(alerts.size(), 1u);
  // The description is the text of its id with the counter's own text in it, not an id.
  EXPECT_EQ(alerts[0], "DIAMOND_OUT_OF_SYNC_TITLE|Your received diamonds were out of step.");
  EXPECT_EQ(player->wallet().diamondReceivedServer, 100);

  // No dictionary: nothing changes.
  player->wallet().SyncDiamondsToServer(static_cast<const platform::Json*>(nullptr));
  EXPECT_EQ(player->wallet().diamondReceivedServer, 100);
}

// In a challenge only the server counters are taken from the reply. The value 99 differs from
// every starting counter, so a leak into the main account's counters would show, and the gain of
// 45 on the server counter opens no panel.
TEST_F(DiamondTest, AChallengeSyncLeavesTheMainAccountsCountersAndShowsNoPanel) {
  player_test::g_challenge = true;
  int panels = 0;
  PlayerHooks::Get().openDiamondRewardPanel = [&](int) { ++panels; };
  player->wallet().diamondReceivedServer = 5;
  player->wallet().diamondReceivedLocal = 3;
  platform::Json reply = {{"diamond_received_server", 50}, {"diamond_received_local", 99},
                          {"diamond_spent_local", 99}, {"diamond_received_achievement", 99}};
  player->wallet().SyncDiamondsToServer(&reply);
  EXPECT_EQ(panels, 0);
  EXPECT_EQ(player->wallet().diamondReceivedLocal, 3);
  EXPECT_EQ(player->wallet().diamondSpentLocal, 0);
  EXPECT_EQ(player->wallet().diamondReceivedAchievement, 0);
  EXPECT_EQ(player->wallet().diamondReceivedServer, 50);
}

using RelicTest = PlayerFixture;

// Covers the two ways the usable balance differs from a plain subtraction: tiny remainders are
// dropped, and relics still in flight are held back.
TEST_F(RelicTest, SpendingEverythingLeavesNoResidueAndFlyingRelicsAreHidden) {
  player->wallet().AddRelics(ZVDouble(1e20));
  player->wallet().AddRelics(ZVDouble(3.3));
  EXPECT_TRUE(player->wallet().SpendRelics(ZVDouble(1e20)));
  // 3.3 is far below 1e-14 of the lifetime total: it is rounding residue.
  EXPECT_EQ(player->wallet().relicsServer, ZVDouble(0));
  EXPECT_FALSE(player->wallet().SpendRelics(ZVDouble(1)));
  EXPECT_FALSE(player->wallet().SpendRelics(ZVDouble(-5)));
  EXPECT_EQ(player->wallet().relicsServer, ZVDouble(0));

  player->wallet().AddRelics(ZVDouble(100));
  // With 250 in flight against 100 held, the visible balance stops at 0 instead of -150.
  // CanSpendRelics works from that visible balance, so even a cost of 1 is refused.
  PlayerHooks::Get().relicsInFlight = [] { return ZVDouble(250); };
  EXPECT_EQ(player->wallet().relics(), ZVDouble(0));
  EXPECT_FALSE(player->wallet().CanSpendRelics(ZVDouble(1)));
  player->wallet().AddRelics(ZVDouble(-1));
  EXPECT_TRUE(log_.Contains("Call SpendRelics if you want to spend!!!"));
}

// The reduction applies only above the default exponent threshold of 3. 12345 has exponent 4 and
// loses one unit of its fourth figure, 10, giving 12335; 1000 has exponent 3 and passes unchanged.
TEST_F(RelicTest, ExponentReducedAmountsDropOneUnitOfTheFourthFigure) {
  struct Case {
    double in;
    double out;
  };
  for (Case c : {Case{1.234e10, 1.233e10}, Case{999, 999}, Case{1000, 1000}, Case{12345, 12335},
                 Case{0, 0}}) {
    SCOPED_TRACE(c.in);
    EXPECT_NEAR(static_cast<double>(PlayerWallet::GetExponentReducedAmountRelics(ZVDouble(c.in))),
                c.out, c.out * 1e-12);
  }
}

// The first reply moves the totals and asks for the artifact list once. The same reply again
// changes nothing and must not ask again, and a null one is logged and leaves the totals alone.
TEST_F(RelicTest, ASyncTakesTheServerTotalsAndAsksForTheArtifactListOnlyWhenTheyMoved) {
  int artifactSyncs = 0;
  PlayerHooks::Get().syncArtifactList = [&](bool) { ++artifactSyncs; };
  platform::Json reply = {{"relics_received_server", 500}, {"relics_spent", 200}, {"relics", 300}};
  player->wallet().SyncRelics(&reply, true);
  EXPECT_EQ(player->wallet().relicsServer, ZVDouble(300));
  EXPECT_EQ(artifactSyncs, 1);
  player->wallet().SyncRelics(&reply, true);
  EXPECT_EQ(artifactSyncs, 1);
  player->wallet().SyncRelics(nullptr, true);
  EXPECT_TRUE(log_.Contains("Cannot sync relics: saveDict is null."));
  EXPECT_EQ(player->wallet().relicsServer, ZVDouble(300));
}

}  // namespace

namespace {

class LargestGoldTest : public player_test::PlayerFixture {};

// The largest source wins, Midas multiplies the monsters' drops, and the gold factor of the
// skills running now gives way to the one of every skill running.
TEST_F(LargestGoldTest, TheBiggestSourceWithEverySkillRunning) {
  PlayerHooks& hooks = PlayerHooks::Get();
  int countAsked = 0;
  hooks.treasureGoldDrop = [&](int stage, int count) {
    countAsked = count;
    return ZVDouble(stage * 10.0);
  };
  hooks.bossGoldDrop = [](int stage) { return ZVDouble(stage * 12.0); };
  hooks.fairyGold = [](int) { return ZVDouble(100); };
  struct Case {
    const char* name;
    double midas, multiMonsters, runningFactor, perSkill;
    double expected;
  };
  // At stage 10 the stubs pay 100 for the treasure, 120 for the boss and 100 for the fairy. Midas
  // at 0.5 brings the boss down to 60, so the fairy wins. In the fourth case the running factor is
  // divided out, 120 / 2 = 60, and four skills at 1.5 multiply it by 5.0625, giving 303.75.
  const Case cases[] = {
      {"boss drop at stage 10", 1, 0, 1, 1, 120},
      {"Midas lifts the monsters over the fairy", 2, 0, 1, 1, 240},
      {"the fairy when the monsters pay less", 0.5, 0, 1, 1, 100},
      {"the running factor out, four skills in", 1, 0, 2, 1.5, 120 / 2.0 * 5.0625},
      {"the treasure drop counts its monsters", 1, 3.7, 1, 1, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Bonuses posted by one case would carry over into the next. The GoldAll entry is removed by
    // its source name, since that is how it was posted.
    bonuses->ResetBonus(BonusType::HandOfMidasSkillAmount, false);
    bonuses->ResetBonus(BonusType::MultiMonstersMaxCount, false);
    bonuses->ResetBonus(BonusType::GoldPerRunningActiveSkill, false);
    bonuses->RemoveBonus("GoldPerRunningSkillBonus", true);
    if (c.midas != 1) Post(BonusType::HandOfMidasSkillAmount, c.midas);
    if (c.multiMonsters != 0) Post(BonusType::MultiMonstersMaxCount, c.multiMonsters);
    if (c.perSkill != 1) Post(BonusType::GoldPerRunningActiveSkill, c.perSkill);
    if (c.runningFactor != 1) Post(BonusType::GoldAll, c.runningFactor, "GoldPerRunningSkillBonus");
    const double got = static_cast<double>(PlayerWallet::GetLargestGoldSourceAmount(10));
    EXPECT_NEAR(got, c.expected, 1e-9 * c.expected);
    // The monster count is truncated, so 3.7 asks for 3, and it is at least 1 when no bonus is
    // posted.
    EXPECT_EQ(countAsked, std::max(1, static_cast<int>(c.multiMonsters)));
  }
}

}  // namespace
