// The engine's bookkeeping on the loaded play scene: a frame's lookups cast nothing once their
// types were seen, and the press search reaches the HUD's buttons from the kept widget list.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "startup/StartupTestSupport.h"
#include "ui/HUD.h"
#include "ui/MenuBar.h"

namespace {

class EnginePassesPlaySceneTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    platform::UiLayout::Install();
    ASSERT_TRUE(LoadRealScenes());
  }
  void TearDown() override {
    platform::UiEventSystem::CancelAll();
    platform::SceneRenderer::SetPrePass(nullptr);
    StartupTest::TearDown();
  }

  // What a frame of the app does beside the game's own updates: a drawn frame, and the press
  // searches of a player.
  void FrameAndSearches(platform::NullRenderer& renderer) {
    engine.Step(1, 0.0);
    platform::SceneRenderer::Render(renderer);
    for (float y = 0; y <= 960; y += 120) platform::UiEventSystem::Raycast({270, y});
  }
};

TEST_F(EnginePassesPlaySceneTest, FramesDoneAgainCastNothing) {
  platform::NullRenderer renderer;
  FrameAndSearches(renderer);
  const int64_t before = platform::detail::KindResolutions();
  // No time passes: the same scene again, so every type the frame looks up is known.
  FrameAndSearches(renderer);
  FrameAndSearches(renderer);
  EXPECT_EQ(platform::detail::KindResolutions(), before);
}

TEST_F(EnginePassesPlaySceneTest, TheHudsTabButtonsTakeTheirPress) {
  MenuBar* menu = MenuBar::instance();
  HUD* hud = HUD::instance();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(hud, nullptr);
  platform::Camera* camera = hud->HUDCamera.Get();
  ASSERT_NE(camera, nullptr);
  platform::UiLayout::RebuildAll();
  for (platform::Button* tab : {menu->tab1TabButton.Get(), menu->tab2TabButton.Get()}) {
    ASSERT_NE(tab, nullptr);
    const platform::Vector3 at = camera->WorldToScreenPoint(tab->transform()->position());
    platform::Selectable* hit = platform::UiEventSystem::Raycast({at.x, at.y});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject(), tab->gameObject()) << tab->gameObject()->name();
    // Turned off, the press passes it by.
    tab->SetEnabled(false);
    hit = platform::UiEventSystem::Raycast({at.x, at.y});
    EXPECT_TRUE(hit == nullptr || hit->gameObject() != tab->gameObject());
    tab->SetEnabled(true);
  }
}

}  // namespace
