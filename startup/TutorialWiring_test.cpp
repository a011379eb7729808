// The tutorials through the real loading and play scenes: the models stand in the play scene and
// answer the lower folders' slots, a new game's objective box counts the sword master's taps, and
// its collect button drops the reward as coins once the objective is met.
#include <gtest/gtest.h>

#include "battle/drops/CoinsQueue.h"
#include "battle/swordmaster/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeHooks.h"
#include "startup/StartupTestSupport.h"
#include "tutorials/TutorialEventModel.h"
#include "tutorials/TutorialModel.h"
#include "tutorials/ui/TutorialEventView.h"
#include "heroes/HelperInfo.h"
#include "heroes/HelperModel.h"
#include "heroes/HelperPanelListItem.h"
#include "heroes/HelperTabScript.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/UiEventSystem.h"
#include "player/screens/PlayerTabScript.h"
#include "player/screens/ZezadEvudizListItemScript.h"
#include "tutorials/TutorialFingerScript.h"
#include "ui/HUD.h"
#include "ui/MenuBar.h"
#include "ui/PanelDeferral.h"

namespace {

class TutorialWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    tutorials = TutorialModel::instance();
    events = TutorialEventModel::instance();
    ASSERT_NE(tutorials, nullptr);
    ASSERT_NE(events, nullptr);
  }
  TutorialModel* tutorials = nullptr;
  TutorialEventModel* events = nullptr;
};

TEST_F(TutorialWiringTest, TheModelAnswersThePanelsAndThePrestigeThroughTheirSlots) {
  EXPECT_FALSE(PanelDeferral::Get().isCriticalTutorialRunning());
  EXPECT_EQ(PanelDeferral::Get().areFirstPrestigeTutorialsComplete(),
            tutorials->AreFirstPrestigeTutorialsComplete());
  EXPECT_EQ(PrestigeHooks::Get().isRemindPrestigeTutorialIncomplete(),
            tutorials->GetTutorialStatus(TutorialID::RemindPrestigeTutorial) ==
                TutorialStatus::Incomplete);
  int completed = -1;
  auto seen = PanelDeferral::Get().connectTutorialComplete([&](int id) { completed = id; });
  tutorials->TutorialCompleteDelegate.Invoke(TutorialID::ArtifactTab);
  EXPECT_EQ(completed, 5);
  ASSERT_NE(tutorials->darkScreen.Get(), nullptr);
  HUD* hud = HUD::instance();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(tutorials->darkScreen.Get()->layer(), hud->HudLayer()) << "drawn with the HUD";
}

TEST_F(TutorialWiringTest, ANewGamesObjectiveCountsTapsAndItsCollectDropsTheReward) {
  ASSERT_FALSE(events->allTutorialEventInfos.empty()) << "the built-in chain";
  const TutorialEventInfo* first = events->GetCurrentEventInfo();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->Objective, TutorialObjectiveType::TapCount);
  HUD* hud = HUD::instance();
  auto* view = hud->topAnchor.Get()->GetComponentInChildren<TutorialEventView>(true);
  ASSERT_NE(view, nullptr) << "the box stands on the HUD";
  PlayerController* player = PlayerController::instance();
  ASSERT_NE(player, nullptr);
  for (int i = 0; i < first->ObjectiveAmount; ++i) player->PlayerAttackDelegate.Invoke();
  EXPECT_EQ(events->CurrentEventIndex, 1) << "a reward-less tap objective passes";
  // The next one (a level) is met at once when the level is set; its reward waits.
  PlayerModel* model = PlayerModel::instance();
  const TutorialEventInfo* second = events->GetCurrentEventInfo();
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(second->Objective, TutorialObjectiveType::ZezadEvudizLevel);
  model->levels().level = second->ObjectiveAmount;
  model->levels().LevelChangedDelegate.Invoke(second->ObjectiveAmount);
  engine.Step();
  ASSERT_TRUE(events->CanCollectReward());
  EXPECT_TRUE(view->RewardRoot.Get()->activeSelf());
  const ZVDouble before = model->wallet().gold;
  view->RewardButton.Get()->Click();
  EXPECT_EQ(events->CurrentEventIndex, 2);
  CoinsQueue::CollectAllItems();
  EXPECT_TRUE(model->wallet().gold > before) << "the coins credit the reward";
  EXPECT_FALSE(view->RewardRoot.Get()->activeSelf());
}

TEST_F(TutorialWiringTest, ANewGameOpensThePlayerTabThenTheHeroTabUnderAFinger) {
  MenuBar* menu = MenuBar::instance();
  PlayerModel* player = PlayerModel::instance();
  ASSERT_NE(menu, nullptr);
  if (tutorials->GetTutorialStatus(TutorialID::PlayerTab) != TutorialStatus::Incomplete) {
    GTEST_SKIP() << "the start gold already paid for a level";
  }
  EXPECT_FALSE(menu->IsMenuButtonAvailable(Tab::TabPlayer));
  player->wallet().AddGold(player->levels().GetUpgradeCost(1) * ZVDouble(3));
  ASSERT_EQ(tutorials->GetTutorialStatus(TutorialID::PlayerTab), TutorialStatus::Active);
  EXPECT_TRUE(PanelDeferral::Get().isCriticalTutorialRunning());
  EXPECT_TRUE(tutorials->darkScreen.Get()->activeSelf());
  ASSERT_EQ(tutorials->LiveFingers().size(), 1u);
  platform::Button* tab = menu->GetTabButton(Tab::TabPlayer);
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tutorials->LiveFingers().front()->gameObject()->parent(), tab->gameObject());
  // The finger's target takes the touch in front of the dark screen.
  platform::Camera* camera = HUD::instance()->HUDCamera.Get();
  const platform::Vector3 at = camera->WorldToScreenPoint(tab->transform()->position());
  EXPECT_EQ(platform::UiEventSystem::Raycast({at.x, at.y}), tab);
  tab->Click();
  engine.Step(60);
  PlayerTabScript* playerTab = PlayerTabScript::instance();
  ASSERT_NE(playerTab, nullptr);
  platform::Button* buy = playerTab->playerListItem.Get()->buyButton.Get();
  buy->Click();
  engine.Step();
  EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::PlayerTab), TutorialStatus::Completed);
  EXPECT_FALSE(tutorials->darkScreen.Get()->activeSelf() &&
               tutorials->GetTutorialStatus(TutorialID::HelperTab) != TutorialStatus::Active);
  // The hero tab waited for it; with gold for the first hero it runs now or on the next gold.
  player->wallet().AddGold(ZVDouble(1000));
  EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::HelperTab), TutorialStatus::Active);
  platform::Button* heroTab = menu->GetTabButton(Tab::TabHelper);
  ASSERT_NE(heroTab, nullptr);
  heroTab->Click();
  engine.Step(60);
  HelperModel* heroes = HelperModel::instance();
  HelperInfo* first = heroes->GetHelperInfo(heroes->helperUnlockOrderToHelperID.begin()->second);
  HelperPanelListItem* row = HelperTabScript::instance()->GetHelperListItem(first->ID, 0);
  ASSERT_NE(row, nullptr);
  row->buyButton.Get()->Click();
  engine.Step();
  EXPECT_EQ(tutorials->GetTutorialStatus(TutorialID::HelperTab), TutorialStatus::Completed);
  EXPECT_FALSE(tutorials->darkScreen.Get()->activeSelf());
  EXPECT_FALSE(PanelDeferral::Get().isCriticalTutorialRunning());
  engine.Step();
  EXPECT_TRUE(tutorials->LiveFingers().empty() ||
              tutorials->LiveFingers().front()->IsInvoking("TimedDestroy"));
}

}  // namespace
