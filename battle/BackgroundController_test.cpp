#include "battle/BackgroundController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BackgroundScript.h"
#include "battle/BackgroundTestFixture.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"

namespace {

using platform::GameObject;

const char kInfo[] =
    "Stage,BackgroundType,StageBoss,Monster1\n"
    "0,Meadow,Yeti1,Vamp1\n0,Meadow,Yeti1,Vamp1\n0,Canyon,Yeti1,Vamp1\n0,Canyon,Yeti1,Vamp1\n";
const char kCycle[] = "Level,ThemeEnd\n1,4\n";

class BackgroundControllerTest : public BackgroundTestFixture {
 protected:
  void SetUp() override {
    BackgroundTestFixture::SetUp();
    Load(kInfo, kCycle);
    GameObject* go = GameObject::Create("BackgroundController");
    go->SetActive(false);
    controller = go->AddComponent<BackgroundController>();
    controller->loader = [this](BackgroundType theme) -> GameObject* {
      requested.push_back(theme);
      // What the battlefield shows while the new background is being built.
      BackgroundScript* shown = controller->currentBackground();
      shownWhileLoading.push_back(shown && shown->gameObject()->activeInHierarchy());
      if (failing) return nullptr;
      return platform::Templates::Instantiate(FindBackgroundArt(theme)->templatePath);
    };
    go->SetActive(true);
  }

  BackgroundController* controller = nullptr;
  std::vector<BackgroundType> requested;
  std::vector<bool> shownWhileLoading;
  bool failing = false;
};

TEST_F(BackgroundControllerTest, TheStageThemeIsShownAndFollowsTheStage) {
  ASSERT_NE(controller->currentBackground(), nullptr);
  EXPECT_EQ(controller->currentTheme(), BackgroundType::Meadow);
  engine.Step(3);
  EXPECT_EQ(requested.size(), 1u) << "an unchanged theme is not rebuilt";
  stage = 3;
  engine.Step();
  EXPECT_EQ(controller->currentTheme(), BackgroundType::Canyon);
  EXPECT_EQ(controller->currentBackground()->theme, BackgroundType::Canyon);
  EXPECT_EQ(requested,
            (std::vector<BackgroundType>{BackgroundType::Meadow, BackgroundType::Canyon}));
}

TEST_F(BackgroundControllerTest, TheOldBackgroundStaysUntilTheNewOneIsBuilt) {
  BackgroundScript* meadow = controller->currentBackground();
  ASSERT_NE(meadow, nullptr);
  platform::Handle<GameObject> meadowObject(meadow->gameObject());

  // A theme that cannot be built leaves the current one on screen, and is not retried each frame.
  failing = true;
  stage = 3;
  engine.Step(3);
  EXPECT_EQ(controller->currentBackground(), meadow);
  EXPECT_TRUE(meadowObject->activeInHierarchy());
  EXPECT_EQ(controller->currentTheme(), BackgroundType::Meadow);
  EXPECT_TRUE(logs.Contains("Canyon background could not be loaded; keeping the current one"));
  EXPECT_EQ(requested.size(), 2u);

  // Once it builds, the new one takes over and the old one goes.
  failing = false;
  ASSERT_NE(controller->LoadAndCreateBackground(BackgroundType::Canyon), nullptr);
  EXPECT_EQ(shownWhileLoading, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(controller->currentTheme(), BackgroundType::Canyon);
  EXPECT_FALSE(meadowObject->activeInHierarchy()) << "hidden at once";
  engine.Step();
  EXPECT_FALSE(meadowObject) << "destroyed by the frame's end";
}

TEST_F(BackgroundControllerTest, ABackgroundWithoutItsScriptIsRefused) {
  BackgroundScript* meadow = controller->currentBackground();
  controller->loader = [](BackgroundType) { return GameObject::Create("Bare"); };
  EXPECT_EQ(controller->LoadAndCreateBackground(BackgroundType::Canyon), nullptr);
  EXPECT_TRUE(logs.Contains("Canyon prefab does not have a background script!"));
  EXPECT_EQ(controller->currentBackground(), meadow);
}

TEST_F(BackgroundControllerTest, OnlyKnownThemesHaveArt) {
  EXPECT_EQ(FindBackgroundArt(BackgroundType::None), nullptr);
  EXPECT_EQ(FindBackgroundArt(static_cast<BackgroundType>(15)), nullptr);
  EXPECT_EQ(FindBackgroundArt(static_cast<BackgroundType>(-9)), nullptr);
  for (int t = 0; t < kBackgroundThemeCount; ++t) {
    const BackgroundArt* art = FindBackgroundArt(static_cast<BackgroundType>(t));
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->theme, static_cast<BackgroundType>(t));
    std::string name(EnumName(art->theme));
    EXPECT_EQ(art->templatePath, "Prefabs/BackgroundPrefabs/" + name + "BGPrefab");
    EXPECT_TRUE(platform::Templates::Has(art->templatePath));
  }
}

TEST_F(BackgroundControllerTest, TheGroundTopReachesTheLayout) {
  EXPECT_NEAR(controller->GetGroundTopY(), PlayfieldLayout::kDefaultGroundTop, 1e-4);
  EXPECT_NEAR(PlayfieldLayout::Get().groundTop(), controller->GetGroundTopY(), 1e-6);
  controller->DestroyCurrentBackground();
  EXPECT_EQ(controller->GetGroundTopY(), 0);
  EXPECT_EQ(PlayfieldLayout::Get().groundTop(), PlayfieldLayout::kDefaultGroundTop);
}

TEST_F(BackgroundControllerTest, APlatformRisesWithThoseItStandsOnEachOnce) {
  BackgroundScript* script = controller->currentBackground();
  std::vector<float> restingZ;
  for (auto& p : script->platforms) restingZ.push_back(p->transform()->localPosition().z);

  controller->SetPlatformAvailable(PlatformPosition::TopRight);
  using enum PlatformPosition;
  for (PlatformPosition p : {TopRight, BottomRight, MiddleBottomRight, MiddleTopRight}) {
    SCOPED_TRACE(std::string(EnumName(p)));
    int i = static_cast<int>(p);
    EXPECT_TRUE(model->platformUnlockedDict[p]);
    EXPECT_TRUE(script->platforms[i]->activeSelf());
    // Moved forward once: a second rise would have moved it twice as far.
    EXPECT_FLOAT_EQ(script->platforms[i]->transform()->localPosition().z, restingZ[i] - 0.5f * i);
  }
  for (PlatformPosition p : {BottomLeft, TopLeft}) {
    EXPECT_FALSE(model->platformUnlockedDict[p]);
    EXPECT_FALSE(script->platforms[static_cast<int>(p)]->activeSelf());
  }
  controller->PrestigeHandler();
  for (const auto& [p, risen] : model->platformUnlockedDict) EXPECT_FALSE(risen);
}

TEST_F(BackgroundControllerTest, TheWobbleEndsBackAtRest) {
  BackgroundScript* script = controller->currentBackground();
  GameObject* picture = script->background.Get();
  controller->StartWobbleBackground();
  EXPECT_TRUE(script->IsBackgroundWobbling());
  engine.RunFor(0.4);
  EXPECT_NE(picture->transform()->localPosition().y, BackgroundScript::kRestLocalY);
  controller->StopWobbleBackground();
  EXPECT_FALSE(script->IsBackgroundWobbling());
  engine.RunFor(1);
  EXPECT_FLOAT_EQ(picture->transform()->localPosition().y, BackgroundScript::kRestLocalY);
  EXPECT_FLOAT_EQ(picture->transform()->localScale().x, 1);

  // A background built while a stage-skip boss is out starts wobbling.
  BackgroundHooks::Get().currentMonsterIsStageSkipBoss = [] { return true; };
  EXPECT_TRUE(controller->LoadAndCreateBackground(BackgroundType::Canyon)->IsBackgroundWobbling());
}

}  // namespace
