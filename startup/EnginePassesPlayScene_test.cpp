// The engine's bookkeeping on the loaded play scene: a frame's lookups cast nothing once their
// types were seen, and the press search over the kept widget list finds what a tree walk finds.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "startup/StartupTestSupport.h"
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

// The press search over the kept widget list answers as a walk of the whole tree in scene order
// does: the topmost camera that hits, the highest sorting order, the last in scene order.
platform::Selectable* RaycastByWalkingTheTree(platform::Vector2 screen) {
  std::vector<platform::Selectable*> widgets;
  for (platform::GameObject* root : platform::GameObject::LoadedRoots()) {
    for (platform::Selectable* s : root->GetComponentsInChildren<platform::Selectable>()) {
      if (s->isActiveAndEnabled() && s->interactable) widgets.push_back(s);
    }
  }
  auto order = [](const platform::Selectable* s) {
    auto* d = s->GetComponent<platform::Drawable>();
    return d ? d->sortingOrder : 0;
  };
  std::vector<platform::Camera*> cameras = platform::Camera::allCameras();
  for (auto cam = cameras.rbegin(); cam != cameras.rend(); ++cam) {
    const platform::Vector3 world = (*cam)->ScreenToWorldPoint({screen.x, screen.y, 0});
    platform::Selectable* best = nullptr;
    for (platform::Selectable* s : widgets) {
      if (!(*cam)->Sees(s->gameObject()->layer()) || !s->TakesPointerAt(world)) continue;
      if (best == nullptr || order(s) >= order(best)) best = s;
    }
    if (best != nullptr) return best;
  }
  return nullptr;
}

TEST_F(EnginePassesPlaySceneTest, ThePressSearchAnswersAsTheTreeWalkDid) {
  platform::UiLayout::RebuildAll();
  MenuBar* menu = MenuBar::instance();
  ASSERT_NE(menu, nullptr);
  // With the play scene as it opens, with a tab open, and with a tab button turned off.
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"as it opens", [] {}},
      {"the hero tab open", [menu] { menu->SwitchTab(Tab::TabHelper, true); }},
      {"a tab button off",
       [menu] {
         if (platform::Button* tab = menu->tab1TabButton.Get()) tab->SetEnabled(false);
       }},
  };
  for (const auto& [what, change] : cases) {
    SCOPED_TRACE(what);
    change();
    engine.Step();
    platform::UiLayout::RebuildAll();
    int hits = 0;
    for (float y = 10; y < 960; y += 40) {
      for (float x = 10; x < 540; x += 40) {
        platform::Selectable* expected = RaycastByWalkingTheTree({x, y});
        EXPECT_EQ(platform::UiEventSystem::Raycast({x, y}), expected) << x << ", " << y;
        hits += expected != nullptr;
      }
    }
    EXPECT_GT(hits, 0) << "some widget stands on the screen";
  }
}

}  // namespace
