// Pictures of the player's panels for a person to look at: with SKYREND_PANEL_PICTURES set to a
// folder, each test opens one panel on a 540 x 960 phone screen, draws it with SDL's software
// renderer (through the dummy video driver) and writes <folder>/<panel>.png. Without the
// variable the tests are skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "platform/gfx/Camera.h"
#include "platform/gfx/ImageFile.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/SdlRenderer.h"
#include "platform/io/Templates.h"
#include "platform/ui/UiLayout.h"
#include "player/screens/BonusSummaryPanelScript.h"
#include "player/screens/CalculatorPanelScript.h"
#include "player/screens/ScreensTestFixture.h"
#include "player/screens/StatsPanelScript.h"

namespace {

class ScreenPicturesTest : public screens_test::ScreensFixture {
 protected:
  void SetUp() override {
    const char* folder = std::getenv("SKYREND_PANEL_PICTURES");
    if (folder == nullptr || *folder == '\0') GTEST_SKIP() << "SKYREND_PANEL_PICTURES not set";
    folder_ = folder;
    ScreensFixture::SetUp();
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    camera = platform::GameObject::Create("Camera")->AddComponent<platform::Camera>();
    camera->orthographicSize = 9.6f / 1.6f;
    camera->SetPixelSize(540, 960);
    camera->transform()->SetPosition({0, 0, -10});
    camera->backgroundColor = {0.35f, 0.45f, 0.35f, 1};
    LocalizationModel::ParseLocalizationInfoDocFromJSON(Language::English);
  }
  void TearDown() override {
    if (folder_.empty()) return;
    ScreensFixture::TearDown();
  }
  void Picture(const std::string& name) {
    engine_.RunFor(0.6, 1.0 / 60);
    platform::SdlRenderer renderer("panel", 540, 960);
    ASSERT_TRUE(renderer.IsOpen());
    platform::UiLayout::RebuildAll();  // the game installs this pass; a test runs it itself
    platform::SceneRenderer::Render(renderer);
    platform::Texture image;
    ASSERT_TRUE(renderer.ReadPixels(image));
    const std::string path = folder_ + "/" + name + ".png";
    ASSERT_TRUE(platform::SavePng(image, path)) << path;
    std::printf("wrote %s\n", path.c_str());
  }
  std::string folder_;
  platform::Camera* camera = nullptr;
};

TEST_F(ScreenPicturesTest, StatsPanel) {
  Post(BonusType::AllDamage, 3, "a");
  Post(BonusType::GoldAll, 2, "b");
  Post(BonusType::CritChance, 0.05, "c");
  player->wallet().gold = ZVDouble(1e6);
  platform::GameObject* root = platform::Templates::Instantiate("Prefabs/StatsPanel");
  root->GetComponent<StatsPanelScript>()->InitPanel("DEFAULT_STATSPANEL_DESC");
  Picture("stats");
}

TEST_F(ScreenPicturesTest, CalculatorPanel) {
  platform::GameObject* root = platform::Templates::Instantiate("Prefabs/CalculatorPanel");
  auto* calc = root->GetComponent<CalculatorPanelScript>();
  calc->NumberPressed("1");
  calc->NumberPressed("2");
  calc->CalculatorOperations(CalculatorActions::ADD);
  calc->NumberPressed("3");
  camera->cullingMask = ~0;  // the picture's one camera stands in for the HUD's
  Picture("calculator");
}

TEST_F(ScreenPicturesTest, BonusSummaryPanel) {
  platform::GameObject* root = platform::Templates::Instantiate("Prefabs/BonusSummaryPanel");
  root->GetComponent<BonusSummaryPanelScript>()->Init(
      {{BonusType::AllDamage, ZVDouble(2)}, {BonusType::GoldAll, ZVDouble(1.5)},
       {BonusType::CritChance, ZVDouble(0.02)}});
  Picture("bonus_summary");
}

}  // namespace
