// The interface in the loaded scenes: the menu bar, the back key, the open panels, the game
// settings and the options store hear and ask the heroes, the prestige, the bonus engine, the
// player and the battle's background through the scenes' own wiring, with no stand-ins.
#include <gtest/gtest.h>

#include "battle/BackgroundModel.h"
#include "foundation/LoadChain.h"
#include "heroes/HelperModel.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerVarsModel.h"
#include "startup/SeamReport.h"
#include "startup/StartupScenes.h"
#include "startup/StartupTestSupport.h"
#include "testing/HookSnapshot.h"
#include "ui/AlertPanelScript.h"
#include "ui/CircleCountScript.h"
#include "ui/GameSettingsPanel.h"
#include "ui/MenuBar.h"
#include "ui/OptionSelector.h"
#include "ui/OptionsController.h"
#include "ui/PanelModel.h"
#include "ui/PanelScript.h"
#include "ui/UiGameState.h"

namespace {

using platform::GameObject;

class UiWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // The scenes have to be loaded before the lookups below, because the tests use the instances
    // that the load leaves behind.
    ASSERT_TRUE(LoadRealScenes());
    panels = PanelModel::instance();
    bar = MenuBar::instance();
    player = PlayerModel::instance();
    ASSERT_NE(panels, nullptr);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(player, nullptr);
    // These two settings are static and outlive the fixture, so TearDown puts back what the
    // settings test overwrites.
    savedUpgradeAllOnPrestige_ = ServerVarsModel::upgradeAllHelperOnPrestige;
    savedUpgradeAllStage_ = ServerVarsModel::upgradeAllHelperStageRequirement;
    // Whatever the load opened (the first game's greeting) is out of the way.
    while (PanelScript* front = panels->GetFrontPanel()) {
      // One panel is closed per pass, with a frame run before the front is asked for again; the
      // loop ends only when GetFrontPanel gives null, so each test starts with no panel open.
      front->DestroyPanel();
      engine.Step();
    }
  }
  void TearDown() override {
    ServerVarsModel::upgradeAllHelperOnPrestige = savedUpgradeAllOnPrestige_;
    ServerVarsModel::upgradeAllHelperStageRequirement = savedUpgradeAllStage_;
    StartupTest::TearDown();
  }

  void PressBack() {
    // Feeding the key only queues the input; the step after it is the frame in which the game
    // reacts.
    engine.engine().input().FeedBackKey();
    engine.Step();
  }
  // Frames until the menu bar's slides have ended.
  void Settle() { engine.RunFor(1.0, 0.05); }

  PanelModel* panels = nullptr;
  MenuBar* bar = nullptr;
  PlayerModel* player = nullptr;

 private:
  bool savedUpgradeAllOnPrestige_ = false;
  int savedUpgradeAllStage_ = 0;
};

TEST_F(UiWiringTest, TheHeroesBadgeStepsAsideWhileEveryHeroIsUpgradedAtOnce) {
  HelperModel* heroes = HelperModel::instance();
  ASSERT_NE(heroes, nullptr);
  // The circles are stored one place lower than the tab's enum value, hence the minus one.
  CircleCountScript* badge = bar->notificationCircles[static_cast<int>(Tab::TabHelper) - 1].Get();
  ASSERT_NE(badge, nullptr);
  // A count of 2 is set before the upgrade so that the last check can tell a badge that was hidden
  // from one that was cleared.
  bar->SetNotificationCount(Tab::TabHelper, 2);
  bar->SwitchTab(Tab::TabHelper, false);
  Settle();
  ASSERT_EQ(bar->activeTab, Tab::TabHelper);

  // No frame runs between this call and the next two checks, so the menu bar has to hear of the
  // start within the call itself.
  heroes->UpgradeAllHelpers(false, false, nullptr);
  EXPECT_TRUE(bar->allHelpersUpgradedActive);
  EXPECT_FALSE(badge->gameObject()->activeSelf());
  Settle();
  EXPECT_NE(bar->activeTab, Tab::TabHelper) << "the open list closes for the upgrade";

  // 5 seconds in steps of 0.05 are about 100 frames; the assertion after them makes sure the
  // upgrade has really ended before the badge is expected back.
  engine.RunFor(5.0, 0.05);
  ASSERT_FALSE(heroes->IsUpgradeAllHelpersRunning());
  EXPECT_FALSE(bar->allHelpersUpgradedActive);
  EXPECT_TRUE(badge->gameObject()->activeSelf());
  EXPECT_EQ(badge->CurrentCount(), 2);
}

TEST_F(UiWiringTest, TheBackKeyClosesThePanelThenTheMenuTabThenAsksToQuit) {
  PanelScript* alert = panels->CreateAlertPanel("TITLE", "TEXT");
  ASSERT_NE(alert, nullptr);
  bar->SwitchTab(Tab::TabHelper, false);
  Settle();
  // The panel is destroyed by the key press, so it is watched through a handle, which then gives
  // null; the raw pointer must not be used after that.
  platform::Handle<PanelScript> open(alert);

  PressBack();
  engine.Step();
  EXPECT_EQ(open.Get(), nullptr);
  // One press closes one thing only: the panel goes first and the tab beneath it stays open.
  EXPECT_EQ(bar->activeTab, Tab::TabHelper);

  PressBack();
  Settle();
  EXPECT_NE(bar->activeTab, Tab::TabHelper);
  EXPECT_EQ(panels->GetFrontPanel(), nullptr);

  // The hook set below captures the local counter by reference, so the snapshot has to put the old
  // hook back before the counter goes out of scope.
  testing_support::HookSnapshot<UiGameState> saved;
  int quits = 0;
  UiGameState::Get().quitApplication = [&] { ++quits; };
  // With no panel and no helper tab left to close, this third press is the one that brings up the
  // question.
  PressBack();
  PanelScript* quit = panels->GetFrontPanel();
  ASSERT_NE(quit, nullptr);
  quit->YesButtonHandler();
  EXPECT_EQ(quits, 1);
  saved.Restore();
}

TEST_F(UiWiringTest, OpenPanelsCloseWhenAPrestigeSucceeds) {
  PrestigeModel* prestige = PrestigeModel::instance();
  ASSERT_NE(prestige, nullptr);
  platform::Handle<PanelScript> open(panels->CreateAlertPanel("TITLE", "TEXT"));
  ASSERT_NE(open.Get(), nullptr);
  // Only the success signal is raised, with no prestige carried out, so the closing can come from
  // nothing but the panels' own subscription to it.
  prestige->prestigeDelegate.Invoke();
  engine.Step();
  EXPECT_EQ(open.Get(), nullptr);
}

TEST_F(UiWiringTest, TheGameSettingsOfferWhatTheHeroesAndTheBonusEngineAllow) {
  BonusModel* bonuses = BonusModel::instance();
  HelperModel* heroes = HelperModel::instance();
  ASSERT_NE(bonuses, nullptr);
  ASSERT_NE(heroes, nullptr);
  struct Case {
    const char* name;
    bool upgradeAllOnPrestige;
    bool frenzyBonus;
  };
  // Both conditions are off in the first row and on in the second, so each button is seen hidden
  // and shown.
  const Case cases[] = {
      {"neither", false, false},
      {"the heroes' bulk upgrade and the frenzy bonus", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerVarsModel::upgradeAllHelperOnPrestige = c.upgradeAllOnPrestige;
    ServerVarsModel::upgradeAllHelperStageRequirement = 1;
    if (c.frenzyBonus) {
      // The bonus is filed under this source name, and the same name is what takes it away again.
      bonuses->ModifyBonus(BonusType::AutoActivateFrenzy, ZVDouble(1), "WiringTestItem");
    } else {
      bonuses->RemoveBonus("WiringTestItem");
    }
    GameSettingsPanel* settings = PanelFactory::CreateGameSettingsPanel();
    ASSERT_NE(settings, nullptr);
    engine.Step();
    // The model's own answer is confirmed first, so a wrong button below points to the panel and
    // not to the setup.
    ASSERT_EQ(heroes->CanUpgradeAllHelpers(), c.upgradeAllOnPrestige);
    ASSERT_NE(settings->upgradeAllHelpersButton.Get(), nullptr);
    ASSERT_NE(settings->autoActivateFrenzyButton.Get(), nullptr);
    EXPECT_EQ(settings->upgradeAllHelpersButton->gameObject()->activeSelf(),
              c.upgradeAllOnPrestige);
    EXPECT_EQ(settings->autoActivateFrenzyButton->gameObject()->activeSelf(), c.frenzyBonus);
    // The panel goes at once, so the next case builds a new one that reads the changed settings.
    GameObject::DestroyImmediate(settings->gameObject());
    engine.Step();
  }
  // The last case leaves the bonus in place, so it is taken out here.
  bonuses->RemoveBonus("WiringTestItem");
}

TEST_F(UiWiringTest, TheStageTransitionOptionLocksTheBattleBackgroundOnceUnlocked) {
  OptionsController* options = OptionsController::instance();
  BackgroundModel* backgrounds = BackgroundModel::instance();
  ASSERT_NE(options, nullptr);
  ASSERT_NE(backgrounds, nullptr);
  // Start from no lock at all: -1 stands for no locked stage, and a real stage index is 0 or more.
  backgrounds->lockedWaitingForBossDefeat = false;
  backgrounds->lockedStageStartingStageIndex = -1;

  options->hasUnlockedBackgroundLocking = false;
  options->SetStageTransition(StageTransition::Occasional);
  EXPECT_EQ(backgrounds->lockedStageStartingStageIndex, -1) << "locking is not unlocked yet";

  options->hasUnlockedBackgroundLocking = true;
  // The same option is chosen a second time, so the call has to act on the unlock flag even though
  // the requested value has not changed.
  options->SetStageTransition(StageTransition::Occasional);
  EXPECT_EQ(options->stageTransition, StageTransition::Occasional);
  EXPECT_GE(backgrounds->lockedStageStartingStageIndex, 0);
  EXPECT_FALSE(backgrounds->lockedWaitingForBossDefeat) << "the lock started at once";

  options->SetStageTransition(StageTransition::On);
  // Going back to On does not end the lock on the spot; it raises the waiting flag, which was
  // false a moment before.
  EXPECT_TRUE(backgrounds->lockedWaitingForBossDefeat);
}

}  // namespace
