/*
 * Checks the forced restart panel as EnforcingInfodocsController opens it: its texts, its
 * countdown, its refusal to close and its single restart. The fixture replaces the restart hook
 * with a counter and moves the game clock through the server offset, while engine steps make the
 * panel's timer tick. The last test covers the separate update alert that a failed version check
 * opens.
 */
#include "ui/EnforcingInfodocsPanel.h"

#include <gtest/gtest.h>

#include "foundation/ZVTime.h"
#include "foundation/ZVToolTime.h"
#include "server/EnforcingInfodocsController.h"
#include "server/ServerVarHooks.h"
#include "server/ServerVarsModel.h"
#include "testing/HookSnapshot.h"
#include "ui/AlertPanelScript.h"
#include "ui/UiTestFixture.h"

namespace {

// Puts the game clock at `when` by moving the server offset.
void SetGameNow(const DateTime& when) {
  // The old offset must be cleared before the clock is read. With a device time of 10:00, a target
  // of 12:00 and a stale offset of one hour, the difference would come out as one hour and the
  // clock would read 11:00.
  ZVTime::serverOffset = TimeSpan(0);
  ZVTime::serverOffset = when - ZVTime::currentTimeUTC();
}

class EnforcingInfodocsPanelTest : public UiTestFixture {
 protected:
  void SetUp() override {
    UiTestFixture::SetUp();
    savedController_ = EnforcingInfodocsController::hooks();
    // Counts instead of restarting, so the panel lives on after a restart request and a second
    // request would be noticed.
    UiGameState::Get().restartGame = [this](bool forceSave, bool shouldSave) {
      EXPECT_TRUE(forceSave && shouldSave);
      ++restarts;
    };
    SetStrings({{"ENFORCE_INFODOC_TITLE", "Game Update"},
                {"ENFORCE_INFODOC_RESTART", "RESTART"},
                {"ENFORCE_INFODOC_DESC", "Restarts in {0}"},
                {"SECONDS_SINGLE_CHAR", "s"}});
    SetGameNow(DateTime(2026, 12, 26, 12, 0, 0));
    MakeModel();
  }
  void TearDown() override {
    EnforcingInfodocsController::hooks() = savedController_;
    savedVars_.Restore();
    // The offset is static, so a moved clock would carry over into later tests.
    ZVTime::serverOffset = TimeSpan(0);
    UiTestFixture::TearDown();
  }

  // The controller asks for the panel through the hook the panel manager installed.
  EnforcingInfodocsPanel* PanelFromController() {
    auto* controller =
        platform::GameObject::Create("enforcer")->AddComponent<EnforcingInfodocsController>();
    // Gives the controller its first frame before it is asked for the panel.
    engine.Step();
    controller->CreateEnforcingPanel();
    for (const auto& entry : PanelModel::allPanels()) {
      if (auto* panel = dynamic_cast<EnforcingInfodocsPanel*>(entry.Get())) return panel;
    }
    return nullptr;
  }

  int restarts = 0;

 private:
  EnforcingInfodocsController::Hooks savedController_;
  testing_support::HookSnapshot<ServerVarHooks> savedVars_;
};

TEST_F(EnforcingInfodocsPanelTest, TheControllersPanelCountsDownAndRestartsOnce) {
  EnforcingInfodocsPanel* panel = PanelFromController();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->title->GetText(), "Game Update");
  EXPECT_EQ(panel->yesButtonText->GetText(), "RESTART");
  EXPECT_NEAR((panel->accountDeletionEndTime - ZVTime::currentTimeUTC()).TotalSeconds(),
              ServerVarsModel::updateInfodocsPanelDuration, 0.5);
  engine.Step();
  // The device clock moves a little between the panel's start and its first tick.
  const std::string shown = panel->countdownText->GetText();
  EXPECT_TRUE(shown == "Restarts in 5s" || shown == "Restarts in 4s") << shown;
  EXPECT_EQ(restarts, 0);

  // Three of the five seconds are gone, so two are left, or one if the device clock has moved on a
  // little. Setting the clock does not tick the panel; the following run does.
  SetGameNow(DateTime(2026, 12, 26, 12, 0, 3));
  engine.RunFor(1.0, 0.5);
  EXPECT_TRUE(panel->countdownText->GetText() == "Restarts in 2s" ||
              panel->countdownText->GetText() == "Restarts in 1s")
      << panel->countdownText->GetText();
  EXPECT_EQ(restarts, 0);

  // Six seconds is past the five second deadline, so the next tick restarts instead of updating
  // the text.
  SetGameNow(DateTime(2026, 12, 26, 12, 0, 6));
  engine.RunFor(1.5, 0.5);
  EXPECT_EQ(restarts, 1);
  panel->yesButton->Click();  // the reload has not happened yet
  engine.RunFor(3.0, 0.5);
  EXPECT_EQ(restarts, 1);
}

TEST_F(EnforcingInfodocsPanelTest, ThePanelCannotBeClosedAndItsButtonRestartsAtOnce) {
  EnforcingInfodocsPanel* panel = PanelFromController();
  ASSERT_NE(panel, nullptr);
  // Becomes null if the panel is destroyed, so the checks after the closing attempts do not rest
  // on a raw pointer.
  platform::Handle<PanelScript> handle(panel);
  EXPECT_EQ(panel->noButton.Get(), nullptr);
  // Tries the back key and the large close button in turn; neither may remove the panel or count
  // as a restart.
  PressBack();
  panel->bigCloseButton->Click();
  engine.Step();
  ASSERT_NE(handle.Get(), nullptr);
  EXPECT_EQ(restarts, 0);

  panel->yesButton->Click();
  EXPECT_EQ(restarts, 1);
  engine.Step();
  EXPECT_NE(handle.Get(), nullptr);  // the restart's reload takes it away, not the button
  panel->yesButton->Click();
  EXPECT_EQ(restarts, 1);
}

TEST_F(EnforcingInfodocsPanelTest, TheVersionCheckOpensTheUpdatePanel) {
  ServerVarsModel vars;
  // The two versions differ just by a fourth part that one of them lacks, and that is enough to
  // fail the check.
  EXPECT_FALSE(vars.CheckVersions("7.10.2", "7.10.2.1"));
  ASSERT_EQ(PanelModel::allPanels().size(), 1u);
  auto* update = dynamic_cast<AlertPanelScript*>(model->GetFrontPanel());
  ASSERT_NE(update, nullptr);
  EXPECT_EQ(update->ZPriorityOrder(), 1);
  EXPECT_TRUE(update->preventPanelDestruction);
}

}  // namespace
