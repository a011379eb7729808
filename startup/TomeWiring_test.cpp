// The Gorak tome through the real loading and play scenes: its models stand in the play scene,
// the heroes tab holds the tome button, a tap opens the tome after the card list arrived, a
// summon's reply reveals its cards into the collection, and the other folders read the tome's
// answers.
#include <gtest/gtest.h>

#include "foundation/PlayerProfileSources.h"
#include "heroes/HelperTabScript.h"
#include "platform/ui/Button.h"
#include "player/screens/PlayerScreensHooks.h"
#include "prestige/PrestigeHooks.h"
#include "prestige/ui/PrestigeScreenHooks.h"
#include "rewards/RewardRevealHooks.h"
#include "server/ServerGameState.h"
#include "server/ServerVarsModel.h"
#include "startup/StartupTestSupport.h"
#include "tome/GorakCardModel.h"
#include "tome/GorakGachaModel.h"
#include "tome/GorakResearchModel.h"
#include "tome/GorakSoulsModel.h"
#include "tome/GorakSoulsQueue.h"
#include "tome/ui/TomeScreens.h"

namespace {

class TomeWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    // The server variables read at the start set the unlock; a new game unlocks from stage 1.
    ServerVarsModel::gorakSoulsUnlockStage = 1;
  }
  void TearDown() override {
    ServerVarsModel::gorakSoulsUnlockStage = unlockStage_;
    StartupTest::TearDown();
  }

 private:
  int unlockStage_ = ServerVarsModel::gorakSoulsUnlockStage;
};

TEST_F(TomeWiringTest, TheTomeButtonOpensTheTomeAndASummonRevealsItsCards) {
  ASSERT_NE(GorakCardModel::instance(), nullptr);
  ASSERT_NE(GorakGachaModel::instance(), nullptr);
  ASSERT_NE(GorakSoulsModel::instance(), nullptr);
  ASSERT_NE(GorakResearchModel::instance(), nullptr);
  ASSERT_NE(GorakSoulsQueue::instance(), nullptr);
  HelperTabScript* heroes = HelperTabScript::instance();
  ASSERT_NE(heroes, nullptr);
  ASSERT_NE(heroes->GorakTomeButton(), nullptr);
  auto* button = heroes->GorakTomeButton()->GetComponentInChildren<GorakCardPanelButton>(true);
  ASSERT_NE(button, nullptr) << "the tome fills the heroes tab's slot";
  button->UpdateButton();
  ASSERT_TRUE(button->IsUnlocked());

  // Registered, the tap asks for the card list and opens the tome with it.
  ASSERT_TRUE(transport->Answer(
      "/player/register", 200,
      R"({"player_id":"player-tome-1","auth_token":"tok","player_code":"TOM"})"));
  engine.Step();
  ASSERT_TRUE(transport->Answer("/player/sync", 200, "{}"));
  engine.Step();
  // The heroes tab is not the one shown: its button takes the tap as its press would give it.
  button->ButtonHandler();
  engine.Step();
  ASSERT_TRUE(transport->Answer("/gorak_cards/list", 200,
                                R"({"gorak_cards": [{"gorak_id": "Gorak1", "quantity_received": 3,
                                                     "quantity_spent": 0, "level": 1}]})"));
  engine.Step();
  GorakCardPanel* tome = GorakCardPanel::OpenPanel();
  ASSERT_NE(tome, nullptr);
  GorakGachaSubPanel* summon = tome->GachaSubPanel();
  ASSERT_NE(summon, nullptr);

  GorakSoulsModel::instance()->LoadFromServer(
      platform::Json{{"gorak_souls_collected", 1000}, {"gorak_souls_spent", 0}});
  summon->TryPerformSummon(5);
  ASSERT_TRUE(transport->Answer(
      "/gorak_cards/gacha", 200,
      R"({"num_summons": 5, "summon_level": 1, "gorak_souls_collected": 1000,
          "gorak_souls_spent": 500, "research_points_received": 5, "research_points_spent": 0,
          "gorak_card_rewards": [{"item_type": "gorak_card", "data": {"id": "Gorak3", "count": 5}}]})"));
  engine.RunUntil([summon] { return !summon->summoning; }, 2000);
  GorakCardModel* cards = GorakCardModel::instance();
  EXPECT_TRUE(cards->Find(GorakCardId::Gorak3)->IsDiscovered());
  EXPECT_EQ(GorakSoulsModel::instance()->GorakSouls(), 500);
  EXPECT_EQ(PlayerScreensHooks::Get().gorakSummonLevel(), 1);
  EXPECT_EQ(PlayerScreensHooks::Get().gorakCardsLevel(), cards->GetTotalCardsLevel());
  EXPECT_EQ(PlayerScreensHooks::Get().gorakSoulsCollected(), 1000);
  EXPECT_FALSE(RewardRevealHooks::Get().isAutoSummon());
  // A prestige's reply loads the souls counters and reports the gain.
  EXPECT_EQ(PrestigeHooks::Get().syncGorakSouls(
                platform::Json{{"gorak_souls_collected", 1040}, {"gorak_souls_spent", 500}}),
            40);
  EXPECT_GE(ServerGameState::Get().gorakSoulsForCurrentStage(), 0);
  // The prestige screens show the run's pending souls, and a prestige pays them.
  const int pending = GorakSoulsModel::instance()->GetPendingGorakSouls();
  EXPECT_DOUBLE_EQ(static_cast<double>(PrestigeHooks::Get().eventPrestigeReward(PrestigeRewardType::GorakSouls)),
                   pending);
  const auto row = PrestigeScreenHooks::Get().eventReward(PrestigeRewardType::GorakSouls);
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->amountText.rfind(std::to_string(pending) + " / ", 0), 0u) << row->amountText;
  EXPECT_EQ(row->dailyLimit, GorakSoulsModel::instance()->GetMaxGorakSoulsPerDay());
  EXPECT_FALSE(PrestigeScreenHooks::Get().eventReward(PrestigeRewardType::HolidayCurrency).has_value())
      << "the other kinds keep their owners' answers";
}

}  // namespace
