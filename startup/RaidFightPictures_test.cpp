// A practice raid fight drawn for a person to look at, once the lord can be hit: run with
// SKYREND_PANEL_PICTURES set to a folder.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "raid/ClanDungeonScript.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/ui/DeckBuilderPanel.h"
#include "raid/modes/master/ui/ClanRaidPracticePanel.h"
#include "rewards/RewardModel.h"
#include "server/ServerResponse.h"
#include "startup/PicturesTestSupport.h"
#include "testing/ScreenPress.h"

namespace {

class RaidFightPicturesTest : public startup_test::PicturesTest {
 protected:
  void TearDown() override {
    if (ClanDungeonScript* live = ClanDungeonModel::currentDungeon()) live->DestroyDungeon();
    ClanRaidPracticePanel::ResetSettings();
    PicturesTest::TearDown();
  }
};

TEST_F(RaidFightPicturesTest, APracticeFightFromTheDeckBuilder) {
  if (!Started()) return;
  ClanRaidPracticePanel::ResetSettings();
  // A deck of three cards, so the card bar shows.
  RewardModel::ProcessRewards(ServerResponse(platform::Json::parse(
                                  R"({"rewards":[{"item_type":"card_skill","data":{"id":"Fuse","count":1}},
                                                 {"item_type":"card_skill","data":{"id":"Shadow","count":1}},
                                                 {"item_type":"card_skill","data":{"id":"MoonBeam","count":1}}]})")),
                              "Test", "", "", "rewards", false, {});
  RaidCardModel* cards = RaidCardModel::instance();
  ASSERT_NE(cards, nullptr);
  const RaidCardID deck[] = {RaidCardID::Fuse, RaidCardID::Shadow, RaidCardID::MoonBeam};
  for (int i = 0; i < cards->GetActiveDeck().NumEquippedCardIDs() && i < 3; ++i) cards->EquipCardToActiveDeck(deck[i], i);
  DeckBuilderPanel* builder = PanelFactory::CreateDeckBuilderPanel();
  ASSERT_NE(builder, nullptr);
  // The panel grows to its size first: a finger waits for it.
  engine.RunFor(0.25);
  ASSERT_NE(builder->PracticeButton(), nullptr);
  EXPECT_PRESS(engine, builder->PracticeButton());
  engine.Step();
  auto* setup = platform::GameObject::FindObjectOfType<ClanRaidPracticePanel>();
  ASSERT_NE(setup, nullptr);
  engine.RunFor(0.25);
  EXPECT_PRESS(engine, setup->Button("Start"));
  engine.Step();
  ClanDungeonScript* fight = ClanDungeonModel::currentDungeon();
  ASSERT_NE(fight, nullptr);
  fight->ShowEndPanel = [](ClanDungeonScript&) {};
  // The count-down's "2" as it grows, the screen faded in.
  engine.RunFor(1.9);
  Picture("raid-practice-fight-countdown");
  engine.RunFor(ClanDungeonScript::kFirstLordEntrance - 1.9 + 0.2);
  ASSERT_TRUE(fight->IsMonsterAttackable());
  Picture("raid-practice-fight");
  // Past halfway, the dial in its time-gone colour, the last seconds in red.
  engine.RunFor(fight->TimeRemaining() - 4.5);
  Picture("raid-practice-fight-late");
}

}  // namespace
