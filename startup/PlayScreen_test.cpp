// The play scene the program registers: the battlefield and HUD cameras, the one HUD, and none
// of the labelled boxes that stood in for the screen before it existed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/BackgroundController.h"
#include "battle/BackgroundScript.h"
#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenCheck.h"
#include "platform/ui/UiEventSystem.h"
#include "startup/StartupScenes.h"
#include "startup/ScreenSizeTestFixture.h"
#include "testing/ScreenPress.h"
#include "ui/HUD.h"
#include "ui/HudLayout.h"
#include "ui/MenuBar.h"
#include "ui/OptionsController.h"
#include "ui/PlayfieldLayout.h"
#include "ui/ScreenBlocker.h"
#include "ui/UILocationInfo.h"

using platform::Camera;
using platform::GameObject;

namespace {

class PlayScreenTest : public startup_test::ScreenSizeTest {};

// The screen rectangle, in pixels, of a sprite as the HUD camera draws it.
struct PixelBox {
  float left, right, bottom, top;
};
PixelBox HudSpriteOnScreen(const Camera& camera, const platform::Sprite& sprite) {
  const platform::Vector3 centre = sprite.transform()->position();
  const platform::Vector2 half = sprite.WorldSize() * 0.5f;
  const platform::Vector3 low = camera.WorldToScreenPoint({centre.x - half.x, centre.y - half.y, 0});
  const platform::Vector3 high = camera.WorldToScreenPoint({centre.x + half.x, centre.y + half.y, 0});
  return {low.x, high.x, low.y, high.y};
}

TEST_F(PlayScreenTest, ThePlaySceneHasBothCamerasAndTheHudAndNoStandIns) {
  RegisterStartupScenes();
  ASSERT_TRUE(platform::SceneManager::LoadScene("PlayScene"));
  engine.Step();  // the switch happens at the end of this frame
  engine.Step();

  Camera* main = Camera::main();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->gameObject()->tag(), "MainCamera");
  EXPECT_EQ(main->transform()->position(), (platform::Vector3{0, 0, -10}));
  EXPECT_FALSE(main->Sees(ZVConst::LAYER_HUD)) << "the battlefield camera leaves the HUD alone";

  HUD* hud = HUD::instance();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(GameObject::FindObjectsOfType<HUD>().size(), 1u);
  Camera* hudCamera = hud->HUDCamera.Get();
  ASSERT_NE(hudCamera, nullptr);
  EXPECT_NE(hudCamera, main);
  // Behind the panels and the screen blocker, which the battlefield's touch test must reach.
  EXPECT_EQ(hudCamera->transform()->position(), (platform::Vector3{0, ZVConst::HUD_Y, -100}));
  EXPECT_EQ(hudCamera->cullingMask, 1 << ZVConst::LAYER_HUD) << "it draws only the HUD layer";
  EXPECT_GT(hudCamera->depth, main->depth) << "and over the battlefield";
  EXPECT_EQ(hud->gameObject()->layer(), ZVConst::LAYER_HUD);
  EXPECT_EQ(HudLayout::Get().hud(), hud->gameObject());
  EXPECT_EQ(HudLayout::Get().bottomAnchor(), hud->bottomAnchor.Get());

  for (const char* standIn :
       {"background_sky", "bg_ground", "Title", "Stage", "SwordMaster", "Monster", "Sparks",
        "TapButton", "TapLabel"}) {
    SCOPED_TRACE(standIn);
    EXPECT_EQ(GameObject::Find(standIn), nullptr);
  }
  EXPECT_EQ(Camera::allCameras().size(), 2u) << "no extra camera from the builder";
}

// The statistics strip and the stage bar share the top of the battle screen: nothing the strip
// draws (its tabs, the mana bar and its backing) lies over a stage icon, a stage number or the
// dots before them. The strip's places do not change with the screen's aspect.
TEST_F(PlayScreenTest, TheStatisticsStripLeavesTheStageBarUncovered) {
  RegisterStartupScenes();
  ASSERT_TRUE(platform::SceneManager::LoadScene("PlayScene"));
  engine.Step();
  engine.Step();

  GameObject* strip = GameObject::Find("StatsDisplay");
  GameObject* stageBar = GameObject::Find("StageProgression");
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(stageBar, nullptr);
  std::vector<platform::Sprite*> stripSprites;
  for (platform::Sprite* sprite : strip->GetComponentsInChildren<platform::Sprite>()) {
    // The empty mana bar is scaled to nothing and covers nothing.
    const platform::Vector2 size = sprite->WorldSize();
    if (sprite->isActiveAndEnabled() && size.x != 0 && size.y != 0) stripSprites.push_back(sprite);
  }
  ASSERT_FALSE(stripSprites.empty());
  int checked = 0;
  // Every place the bar shows something at some stage: the stages before the first are hidden.
  for (platform::Drawable* piece : stageBar->GetComponentsInChildren<platform::Drawable>(true)) {
    const platform::Vector3 at = piece->transform()->position();
    for (platform::Sprite* sprite : stripSprites) {
      SCOPED_TRACE(piece->gameObject()->name() + " under " + sprite->gameObject()->name());
      EXPECT_FALSE(sprite->ContainsWorldPoint(at));
    }
    ++checked;
  }
  EXPECT_GE(checked, 8) << "the four stage icons and their numbers were looked at";
}

// A tablet held upright shows a wider view than a phone: the HUD follows the screen it is on,
// whichever it started on. Each sliding element that is in stands wholly on the screen, each
// that is out wholly beyond its edge, and a finger reaches the buttons in both top corners.
TEST_F(PlayScreenTest, TheHudFitsEachScreenItIsShownOn) {
  ASSERT_TRUE(LoadRealScenes());
  HUD* hud = HUD::instance();
  ASSERT_NE(hud, nullptr);
  struct Size {
    int width, height;
  };
  for (Size size : {Size{540, 960}, Size{1536, 2048}, Size{540, 960}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    platform::Screen::SetSize(size.width, size.height);
    engine.Step();
    const Camera* camera = hud->HUDCamera.Get();
    ASSERT_NE(camera, nullptr);
    int checked = 0;
    for (UILocationInfo* place : hud->gameObject()->GetComponentsInChildren<UILocationInfo>()) {
      const auto* sprite = place->GetComponent<platform::Sprite>();
      if (sprite == nullptr || !sprite->isActiveAndEnabled()) continue;
      SCOPED_TRACE(place->gameObject()->name());
      const PixelBox box = HudSpriteOnScreen(*camera, *sprite);
      const bool within = box.left >= -1 && box.right <= size.width + 1 && box.bottom >= -1 &&
                          box.top <= size.height + 1;
      const bool beyond = box.right <= 0 || box.left >= size.width || box.top <= 0 ||
                          box.bottom >= size.height;
      EXPECT_TRUE(place->isIn ? within : beyond)
          << (place->isIn ? "in, yet past the edge: " : "out, yet in view: ") << box.left << ".."
          << box.right << " x " << box.bottom << ".." << box.top;
      ++checked;
    }
    EXPECT_GE(checked, 8) << "the side columns and the counters were looked at";
    // The start-up's requests, which no server answers here, hold the screen blocker.
    ScreenBlocker::Reset();
    engine.Step();
    for (GameObject* corner : {hud->optionsButton.Get(), hud->dailyRewardButton.Get()}) {
      SCOPED_TRACE(corner->name());
      EXPECT_TRUE(testing_support::Pressable(corner->GetComponent<platform::Button>()));
    }
  }
}

// The shop's list opens expanded, up to the strip along the top of the screen: the gold counter
// stands in that strip meanwhile, so it covers none of the list (its header first) on a phone or
// a tablet, and comes back to its place when the list closes; the side columns' buttons (the
// build guide's among them) draw under the list.
TEST_F(PlayScreenTest, TheExpandedShopListLiesUnderNoCounterNorSideButton) {
  ASSERT_TRUE(LoadRealScenes());
  platform::Connection widgets = platform::UiEventSystem::Attach(engine.engine());
  ASSERT_NE(OptionsController::instance(), nullptr);
  OptionsController::instance()->SetBuildGuideEnabled(true);
  HUD* hud = HUD::instance();
  MenuBar* bar = MenuBar::instance();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(bar, nullptr);
  GameObject* counter = hud->coinCounterGO.Get();
  ASSERT_NE(counter, nullptr);
  const auto counterBottom = [&] {
    float bottom = 1e9f;
    for (platform::Sprite* sprite : counter->GetComponentsInChildren<platform::Sprite>()) {
      if (!sprite->isActiveAndEnabled()) continue;
      bottom = std::min(bottom, sprite->transform()->position().y - sprite->WorldSize().y / 2);
    }
    return bottom;
  };
  struct Size {
    int width, height;
  };
  for (Size size : {Size{540, 960}, Size{1536, 2048}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    platform::Screen::SetSize(size.width, size.height);
    engine.Step();
    ScreenBlocker::Reset();
    const float resting = counter->transform()->position().y;
    ASSERT_TRUE(PressMenuTab(Tab::TabPerk));
    engine.RunFor(0.5);
    const float listTop = bar->scrollRoot.Get()->transform()->position().y;
    EXPECT_GE(counterBottom(), listTop) << "the counter reaches down into the list";
    // What is drawn on the screen below the list's top edge.
    const Camera* camera = hud->HUDCamera.Get();
    const platform::Vector3 eye = camera->transform()->position();
    const float halfWidth = camera->orthographicSize * camera->aspect();
    int under = 0;
    for (platform::Drawable* drawable :
         hud->topAnchor.Get()->GetComponentsInChildren<platform::Drawable>()) {
      const platform::Vector3 at = drawable->transform()->position();
      const auto* label = dynamic_cast<const platform::Label*>(drawable);
      if (!drawable->isActiveAndEnabled() || at.y >= listTop || std::fabs(at.x - eye.x) > halfWidth ||
          at.y < eye.y - camera->orthographicSize || (label && label->text().empty())) {
        continue;
      }
      SCOPED_TRACE(platform::ScreenCheck::PathOf(drawable->gameObject()));
      EXPECT_LT(drawable->sortingOrder, 0) << "drawn over the list";
      ++under;
    }
    EXPECT_GE(under, 5) << "the side columns were looked at";
    bar->CloseTab(false);
    engine.RunFor(0.5);
    EXPECT_FLOAT_EQ(counter->transform()->position().y, resting);
  }
}

// The battlefield's theme covers the whole view on every screen it is shown on, as on the phone
// it was made for: its picture and its ground from edge to edge, the picture from above the
// screen's top down under the ground, the ground down past the screen's bottom.
TEST_F(PlayScreenTest, TheBattlefieldCoversEachScreenItIsShownOn) {
  ASSERT_TRUE(LoadRealScenes());
  struct Size {
    int width, height;
  };
  for (Size size : {Size{540, 960}, Size{1536, 2048}, Size{1080, 2340}, Size{540, 960}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    platform::Screen::SetSize(size.width, size.height);
    engine.Step(2);
    const Camera* main = Camera::main();
    auto* controller = BackgroundController::instance();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(controller, nullptr);
    const BackgroundScript* shown = controller->currentBackground();
    ASSERT_NE(shown, nullptr);
    const platform::Vector3 eye = main->transform()->position();
    const float halfWidth = main->orthographicSize * main->aspect();
    const float halfHeight = main->orthographicSize;
    struct Part {
      const char* name;
      const platform::Sprite* sprite;
      float top, bottom;  // the heights it must reach
    };
    const float groundTop = controller->GetGroundTopY();
    for (const Part& part :
         {Part{"picture", shown->background->GetComponent<platform::Sprite>(), eye.y + halfHeight,
               groundTop},
          Part{"ground", shown->GroundSprite(), groundTop, eye.y - halfHeight}}) {
      SCOPED_TRACE(part.name);
      ASSERT_NE(part.sprite, nullptr);
      const platform::Vector3 centre = part.sprite->transform()->position();
      const platform::Vector2 half = part.sprite->WorldSize() * 0.5f;
      EXPECT_LE(centre.x - half.x, eye.x - halfWidth + 1e-3f);
      EXPECT_GE(centre.x + half.x, eye.x + halfWidth - 1e-3f);
      EXPECT_GE(centre.y + half.y, part.top - 1e-3f);
      EXPECT_LE(centre.y - half.y, part.bottom + 1e-3f);
    }
    EXPECT_NEAR(groundTop, PlayfieldLayout::kDefaultGroundTop, 1e-3f)
        << "the heroes and the HUD stand on the same ground line";
  }
}

}  // namespace
