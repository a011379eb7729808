// Pictures of the prestige tutorials' panels for a person to look at: with SKYREND_PANEL_PICTURES
// set to a folder (and a display, e.g. under xvfb-run), the real play scene is drawn with the
// first prestige's reminder (title, texts and picture one under the other) into
// <folder>/tutorial-first-prestige.png and the second prestige's three reasons into
// <folder>/tutorial-second-prestige.png, and a new game's intro at its moments into
// <folder>/game-intro-*.png. Skipped without the variable.
#include <gtest/gtest.h>

#include "battle/stage/StageLogicController.h"
#include "platform/input/InputSystem.h"
#include "platform/core/GameObject.h"
#include "prestige/PrestigeModel.h"
#include "startup/PicturesTestSupport.h"
#include "tutorials/ui/GameIntroScript.h"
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

class GameIntroPicturesTest : public startup_test::PicturesTest {
 protected:
  GameIntroPicturesTest() { keepGameIntro = true; }
};

// The storm before the tap, the strike the tap brings, the light breaking through, the sword
// master coming down in it, and the battle he lands on.
TEST_F(GameIntroPicturesTest, TheIntroFromTheStormToTheLanding) {
  if (!Started()) return;
  auto* intro = platform::GameObject::FindObjectOfType<GameIntroScript>(true);
  ASSERT_NE(intro, nullptr);
  engine.RunFor(1.25);  // the first waiting clip's lightning has faded
  Picture("game-intro-1-waiting");
  engine.RunFor(1.0);  // into the third, which strikes
  Picture("game-intro-2-lightning");
  auto& input = engine.engine().input();
  input.FeedTouch(0, platform::TouchPhase::Began, {270, 480});
  engine.Step();
  input.FeedTouch(0, platform::TouchPhase::Ended, {270, 480});
  engine.RunFor(0.1);
  ASSERT_EQ(intro->currentAnimationIndex, 1) << "the tap started it";
  Picture("game-intro-3-strike");
  engine.RunFor(3.4);
  Picture("game-intro-4-light");
  engine.RunFor(4.4);
  Picture("game-intro-5-coming-down");
  engine.RunFor(5.2);
  Picture("game-intro-6-landing");
  engine.RunFor(1.5);
  Picture("game-intro-7-battle");
}

}  // namespace
