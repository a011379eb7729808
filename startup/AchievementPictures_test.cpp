// Pictures of the achievement panel for a person to look at: with SKYREND_PANEL_PICTURES set to a
// folder (and a display, e.g. under xvfb-run), the real play scene is drawn with the panel open on
// its daily page (a task not started, one half done, one waiting, one collected) into
// <folder>/achievements-daily.png, and on its tier page (a finished ladder with its check mark
// and every star lit, a tier waiting) into <folder>/achievements-tiers.png. Skipped without the
// variable.
#include <gtest/gtest.h>

#include "achievements/AchievementInfo.h"
#include "achievements/AchievementModel.h"
#include "achievements/ui/AchievementScreens.h"
#include "server/ServerVarsModel.h"
#include "startup/PicturesTestSupport.h"
#include "testing/HookSnapshot.h"
#include "ui/ScreenBlocker.h"

namespace {

class AchievementPicturesTest : public startup_test::PicturesTest {};

TEST_F(AchievementPicturesTest, BothListPagesWithTheirRows) {
  if (!Started()) return;
  ScreenBlocker::Reset();
  AchievementModel* model = AchievementModel::instance();
  ASSERT_NE(model, nullptr);
  testing_support::ValueSnapshot vars{ServerVarsModel::unlockStageDailyAchievements};
  ServerVarsModel::unlockStageDailyAchievements = 0;
  model->UpdateAchievementProgressFromServerResponse(platform::Json::parse(
      R"([{"daily_achievement":"Tap","accomplished":0},
          {"daily_achievement":"KillGorak","accomplished":50},
          {"daily_achievement":"CriticalStrike","accomplished":30},
          {"daily_achievement":"Pet","accomplished":50,"collected":true}])"));
  AchievementInfo* finished = model->GetAchievmentInfo(AchievementType::MonsterKill);
  AchievementInfo* waiting = model->GetAchievmentInfo(AchievementType::BossKill);
  ASSERT_NE(finished, nullptr);
  ASSERT_NE(waiting, nullptr);
  finished->tier = finished->TierCount();
  finished->progress = static_cast<double>(finished->requirement.back()) * 1.5;
  finished->status = AchievementStatus::Completed;
  waiting->tier = 2;
  waiting->progress = waiting->requirement[2];
  waiting->status = AchievementStatus::ToBeCollected;
  AchievementPanelScript* panel = PanelFactory::CreateAchievementPanel(0);
  ASSERT_NE(panel, nullptr);
  engine.Step(60, 1.0 / 60);
  Picture("achievements-daily");
  panel->SelectPage(2);
  engine.Step(10, 1.0 / 60);
  Picture("achievements-tiers");
}

}  // namespace
