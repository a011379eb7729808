// The play scene the program registers: the battlefield and HUD cameras, the one HUD, and none
// of the labelled boxes that stood in for the screen before it existed.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "startup/StartupScenes.h"
#include "startup/StartupTestSupport.h"
#include "ui/HUD.h"
#include "ui/HudLayout.h"

using platform::Camera;
using platform::GameObject;

namespace {

class PlayScreenTest : public startup_test::StartupTest {};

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

}  // namespace
