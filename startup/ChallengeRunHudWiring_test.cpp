// The HUD's looks in the challenge run, through the real play scene: the clan button, which
// leads to the main game's clan, is dimmed under an overlay that takes its taps and says why,
// and the egg button shows the run's egg; in the main game neither changes.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Sprite.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiEventSystem.h"
#include "startup/GameController.h"
#include "startup/StartupScenes.h"
#include "startup/StartupTestSupport.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/ui/ChallengeRunHud.h"
#include "ui/HUD.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace {

class ChallengeRunHudWiringTest : public startup_test::StartupTest {
 protected:
  void TearDown() override {
    ChallengeTournamentModel::IsInChallengeMode = false;
    StartupTest::TearDown();
  }
  // The play scene as the game loads it, in the run or in the main game.
  HUD* LoadRunHud(bool inRun) {
    if (!LoadPlayScene(inRun)) return nullptr;
    return HUD::instance();
  }
  void Tap(HUD* hud, platform::GameObject* target) {
    platform::Camera* camera = hud->HUDCamera.Get();
    ASSERT_NE(camera, nullptr);
    platform::Vector3 screen = camera->WorldToScreenPoint(target->transform()->position());
    auto& input = engine.engine().input();
    input.FeedTouch(0, platform::TouchPhase::Began, {screen.x, screen.y});
    engine.Step();
    input.FeedTouch(0, platform::TouchPhase::Ended, {screen.x, screen.y});
    engine.Step();
  }
};

TEST_F(ChallengeRunHudWiringTest, TheRunDimsTheClanButtonAndShowsItsOwnEgg) {
  platform::Connection widgets = platform::UiEventSystem::Attach(engine.engine());
  for (const bool inRun : {false, true}) {
    SCOPED_TRACE(inRun ? "in the run" : "in the main game");
    HUD* hud = LoadRunHud(inRun);
    ASSERT_NE(hud, nullptr);
    platform::GameObject* clan = hud->clanButton.Get();
    ASSERT_NE(clan, nullptr);
    auto* toggle = clan->GetComponentInChildren<ChallengeTournamentObjectToggle>(true);
    ASSERT_NE(toggle, nullptr) << "the HUD's clan button carries the run's overlay";
    EXPECT_EQ(toggle->gameObject()->activeSelf(), inRun);
    auto* face = clan->GetComponent<platform::Sprite>();
    ASSERT_NE(face, nullptr);
    EXPECT_FLOAT_EQ(face->color.a, inRun ? 0.5f : 1.0f);
    EXPECT_EQ(toggle->titleLoc, inRun ? "DISABLED" : "");
    EXPECT_EQ(toggle->descLoc, inRun ? "CHALLENGE_TOURNAMENT_DISABLED_TOOL_TIP" : "");

    platform::GameObject* eggs = hud->eggsButton.Get();
    ASSERT_NE(eggs, nullptr);
    auto* egg = eggs->GetComponent<platform::Sprite>();
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->spriteName() == "eggIconCT", inRun);

    // In the run a tap on the button lands on the overlay, which explains; it opens nothing.
    const size_t panels = PanelModel::allPanels().size();
    Tap(hud, clan);
    EXPECT_EQ(toggle->IsShown(), inRun);
    if (inRun) {
      EXPECT_EQ(PanelModel::allPanels().size(), panels) << "no clan panel in the run";
    }
  }
}

}  // namespace
