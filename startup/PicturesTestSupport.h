#pragma once
// Screens of the real scenes drawn for a person to look at: such tests run only when
// SKYREND_PANEL_PICTURES names a folder, and write their pictures there, through the video
// system's dummy driver unless another is chosen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/gfx/ImageFile.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/SdlRenderer.h"
#include "platform/gfx/SpriteSheetFolder.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "startup/InlineIconSheets.h"
#include "startup/StartupTestSupport.h"
#include "ui/ScreenBlocker.h"

namespace startup_test {

class PicturesTest : public StartupTest {
 protected:
  // Skips without the folder; otherwise the real scenes with the drawn art (a build without it
  // shows stand-ins). A fixture of its own returns when this skipped or failed.
  void SetUp() override {
    StartupTest::SetUp();
    const char* folder = std::getenv("SKYREND_PANEL_PICTURES");
    if (folder == nullptr || *folder == '\0') GTEST_SKIP() << "SKYREND_PANEL_PICTURES not set";
    folder_ = folder;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    platform::SpriteSheetFolder::RegisterAll(platform::SpriteSheetFolder::DefaultFolder());
    // The texts' icons (prices, currencies) from the sheets the game's window takes them from.
    InlineIconSheets::Use();
    ASSERT_TRUE(LoadRealScenes());
    // The account's start-up requests wait for a server that never answers here; their block
    // would lie over every press.
    ScreenBlocker::Reset();
    touches_ = platform::UiEventSystem::Attach(engine.engine());
  }
  void TearDown() override {
    touches_.Disconnect();
    platform::UiEventSystem::CancelAll();
    StartupTest::TearDown();
  }
  bool Started() const { return !IsSkipped() && !HasFatalFailure(); }

  // Lays the screens out as a drawn frame does, draws them and writes FOLDER/NAME.png.
  platform::Texture Draw(platform::SdlRenderer& renderer, const std::string& name) {
    platform::UiLayout::RebuildAll();
    // A request the test left unanswered keeps its dimmed blocker over the picture: say which.
    if (!ScreenBlocker::dimBlockers.empty()) {
      std::printf("%s: dimmed by a screen blocker; held requests:", name.c_str());
      for (const auto& held : transport->pending) {
        const std::string& url = held.request.url;
        const size_t path = url.find('/', url.find("//") + 2);
        std::printf(" %s", url.substr(path, url.find('?') - path).c_str());
      }
      std::printf("\n");
    }
    platform::SceneRenderer::Render(renderer);
    platform::Texture image;
    EXPECT_TRUE(renderer.ReadPixels(image));
    const std::string path = folder_ + "/" + name + ".png";
    EXPECT_TRUE(platform::SavePng(image, path)) << path;
    std::printf("wrote %s\n", path.c_str());
    return image;
  }
  // The same in a window of its own, phone-sized.
  void Picture(const std::string& name) {
    platform::SdlRenderer renderer("pictures", 540, 960);
    ASSERT_TRUE(renderer.IsOpen());
    Draw(renderer, name);
  }

  std::string folder_;
  platform::Connection touches_;
};

}  // namespace startup_test
