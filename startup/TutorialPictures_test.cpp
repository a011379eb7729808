// Pictures of the prestige tutorials' panels for a person to look at: with SKYREND_PANEL_PICTURES
// set to a folder (and a display, e.g. under xvfb-run), the real play scene is drawn with the
// first prestige's reminder (title, texts and picture one under the other) into
// <folder>/tutorial-first-prestige.png and the second prestige's three reasons into
// <folder>/tutorial-second-prestige.png. Skipped without the variable.
#include <gtest/gtest.h>

#include "battle/stage/StageLogicController.h"
#include "platform/core/GameObject.h"
#include "prestige/PrestigeModel.h"
#include "startup/PicturesTestSupport.h"
#include "tutorials/ui/TutorialPanels.h"
#include "ui/ScreenBlocker.h"

namespace {

class TutorialPicturesTest : public startup_test::PicturesTest {};

TEST_F(TutorialPicturesTest, TheFirstAndTheSecondPrestigePanels) {
  if (!Started()) return;
  ScreenBlocker::Reset();
  PrestigeModel* prestige = PrestigeModel::instance();
  StageLogicController* stages = StageLogicController::instance();
  ASSERT_NE(prestige, nullptr);
  ASSERT_NE(stages, nullptr);
  // The reminder comes with a stage where the prestige can be made.
  stages->currentStage = prestige->GetPrestigeStage();
  ASSERT_TRUE(prestige->CanPrestige());
  stages->StageChangedDelegate.Invoke(StageType::Main);
  auto* first = platform::GameObject::FindObjectOfType<PrestigeTutorialPanelScript>(true);
  ASSERT_NE(first, nullptr);
  engine.RunFor(5);  // past the opening scene's dialogue
  ASSERT_TRUE(first->panelRoot.Get()->activeSelf());
  Picture("tutorial-first-prestige");
  ASSERT_NE(PanelFactory::CreateSecondPrestigeTutorialPanel([](PanelScript*) {}), nullptr);
  engine.RunFor(1.5);
  Picture("tutorial-second-prestige");
}

}  // namespace
