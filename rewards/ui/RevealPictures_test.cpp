// Pictures of reveals for a person to look at: with SKYREND_PANEL_PICTURES set to a folder, each
// test queues records on the reveal screen of a 540 x 960 phone screen, taps them open, draws the
// screen with SDL's software renderer (through the dummy video driver) and writes
// <folder>/<name>.png with the art the build drew. Without the variable the tests are skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data/LocalizationModel.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/ImageFile.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/SdlRenderer.h"
#include "platform/gfx/SpriteSheetFolder.h"
#include "platform/ui/UiLayout.h"
#include "rewards/ui/RevealTestFixture.h"

namespace {

class RevealPicturesTest : public reveal_test::RevealTest {
 protected:
  void SetUp() override {
    const char* folder = std::getenv("SKYREND_PANEL_PICTURES");
    if (folder == nullptr || *folder == '\0') GTEST_SKIP() << "SKYREND_PANEL_PICTURES not set";
    folder_ = folder;
    RevealTest::SetUp();
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    camera = hudCamera;  // the play camera: the screen spans it
    camera->backgroundColor = {0.35f, 0.45f, 0.35f, 1};
    // The drawn art, so the reveals show their pictures (a build without it shows stand-ins).
    platform::SpriteSheetFolder::RegisterAll(platform::SpriteSheetFolder::DefaultFolder());
    saved_ = LocalizationModel::allLocalizations;
    LocalizationModel::ParseLocalizationInfoDocFromJSON(Language::English);
  }
  void TearDown() override {
    if (folder_.empty()) return;
    LocalizationModel::allLocalizations = saved_;
    RevealTest::TearDown();
  }
  void Picture(const std::string& name) {
    platform::SdlRenderer renderer("reveal", 540, 960);
    ASSERT_TRUE(renderer.IsOpen());
    platform::UiLayout::RebuildAll();
    platform::SceneRenderer::Render(renderer);
    platform::Texture image;
    ASSERT_TRUE(renderer.ReadPixels(image));
    const std::string path = folder_ + "/" + name + ".png";
    ASSERT_TRUE(platform::SavePng(image, path)) << path;
    std::printf("wrote %s\n", path.c_str());
  }
  // Opens every reveal of the first wave and lets them settle.
  void Reveal() {
    engine_.RunFor(2.0, 1.0 / 60);
    TapScreen();
    engine_.RunFor(2.5, 1.0 / 60);
  }

  std::string folder_;
  platform::Camera* camera = nullptr;
  decltype(LocalizationModel::allLocalizations) saved_;
};

TEST_F(RevealPicturesTest, HeroWeaponsAndScrolls) {
  Queue({std::make_shared<HelperWeaponRewardAnimationInfo>(HelperID::H03, 3, nullptr),
         std::make_shared<HelperWeaponRewardAnimationInfo>(HelperID::H12, 1, nullptr),
         std::make_shared<ClanScrollAnimationInfo>(ScrollID::ScrollId2, 2, nullptr),
         std::make_shared<MinigameCurrencyClanPrestigeRewardAnimationInfo>(40, nullptr)},
        {});
  Reveal();
  Picture("reveal_hero_weapons");
}

}  // namespace
