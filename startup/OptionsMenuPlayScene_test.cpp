// The options button of the real play scene, tapped where it is drawn, opens the options menu
// where the player sees it.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Camera.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiEventSystem.h"
#include "startup/StartupScenes.h"
#include "startup/GameController.h"
#include "startup/StartupTestSupport.h"
#include "ui/GraphicsSettingsPanel.h"
#include "ui/HUD.h"
#include "ui/OptionsController.h"
#include "ui/OptionsPanel.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace {

class OptionsMenuPlaySceneTest : public startup_test::StartupTest {};

TEST_F(OptionsMenuPlaySceneTest, TheHudsOptionsButtonOpensTheMenuInView) {
  platform::Connection widgets = platform::UiEventSystem::Attach(engine.engine());
  RegisterStartupScenes();
  ASSERT_TRUE(platform::SceneManager::LoadScene("PlayScene"));
  engine.Step();
  engine.Step();
  // The new game's intro comes with the end of the load chain; the menu is tested without it.
  engine.RunUntil([] { return GameController::isGameLoaded(); }, 300);
  SkipGameIntro();
  // The player's registration, which nobody answers here, holds a block over the whole screen.
  ScreenBlocker::Reset();
  HUD* hud = HUD::instance();
  ASSERT_NE(hud, nullptr);
  platform::GameObject* button = hud->optionsButton.Get();
  ASSERT_NE(button, nullptr);
  platform::Camera* camera = hud->HUDCamera.Get();
  ASSERT_NE(camera, nullptr);
  auto tap = [&](platform::GameObject* target) {
    platform::Vector3 screen = camera->WorldToScreenPoint(target->transform()->position());
    auto& input = engine.engine().input();
    input.FeedTouch(0, platform::TouchPhase::Began, {screen.x, screen.y});
    engine.Step();
    input.FeedTouch(0, platform::TouchPhase::Ended, {screen.x, screen.y});
    engine.Step();
    engine.RunFor(0.5, 1.0 / 60);
  };
  auto onScreen = [&](platform::GameObject* part) {
    SCOPED_TRACE(part->name());
    EXPECT_TRUE(camera->Sees(part->layer()));
    platform::Vector3 at = camera->WorldToScreenPoint(part->transform()->position());
    EXPECT_GT(at.x, 0);
    EXPECT_GT(at.y, 0);
    EXPECT_LT(at.x, camera->pixelWidth());
    EXPECT_LT(at.y, camera->pixelHeight());
  };
  tap(button);

  OptionsPanel* menu = nullptr;
  for (const auto& panel : PanelModel::allPanels()) {
    if (auto* found = dynamic_cast<OptionsPanel*>(panel.Get())) menu = found;
  }
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->gameObject()->activeInHierarchy());
  // Drawn by the HUD's camera, over the battlefield: its parts are on the HUD's layer and in
  // the camera's view.
  for (platform::GameObject* part :
       {menu->gameObject(), menu->title->gameObject(), menu->optionsList[0]->gameObject()}) {
    onScreen(part);
  }

  // Its graphics entry, then a choice of a row made when that panel started.
  tap(menu->optionsList[3]->gameObject());
  auto* graphics = dynamic_cast<GraphicsSettingsPanel*>(PanelModel::allPanels().back().Get());
  ASSERT_NE(graphics, nullptr);
  OptionSelectorButton* shake = graphics->screenShake.Get();
  ASSERT_EQ(shake->optionItems.size(), 2u);
  onScreen(shake->optionItems[1]->gameObject());
  OptionsController* options = OptionsController::instance();
  ASSERT_NE(options, nullptr);
  bool before = options->screenShakeOff;
  tap(shake->optionItems[before ? 0 : 1]->gameObject());
  EXPECT_EQ(options->screenShakeOff, !before);
  widgets.Disconnect();
  platform::UiEventSystem::CancelAll();
}

}  // namespace
