// A practice raid fight drawn for a person to look at, once the lord can be hit: run with
// SKYREND_PANEL_PICTURES set to a folder.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "raid/ClanDungeonScript.h"
#include "raid/cards/ui/DeckBuilderPanel.h"
#include "raid/modes/master/ui/ClanRaidPracticePanel.h"
#include "startup/PicturesTestSupport.h"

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
  DeckBuilderPanel* builder = PanelFactory::CreateDeckBuilderPanel();
  ASSERT_NE(builder, nullptr);
  engine.Step();
  ASSERT_NE(builder->PracticeButton(), nullptr);
  builder->PracticeButton()->onClick.Invoke();
  engine.Step();
  auto* setup = platform::GameObject::FindObjectOfType<ClanRaidPracticePanel>();
  ASSERT_NE(setup, nullptr);
  setup->Button("Start")->onClick.Invoke();
  engine.Step();
  ClanDungeonScript* fight = ClanDungeonModel::currentDungeon();
  ASSERT_NE(fight, nullptr);
  fight->ShowEndPanel = [](ClanDungeonScript&) {};
  engine.RunFor(ClanDungeonScript::kFirstLordEntrance + 0.2);
  ASSERT_TRUE(fight->IsMonsterAttackable());
  Picture("raid-practice-fight");
}

}  // namespace
