// Pictures of the settings panels for looking at their layout: with SKYREND_PANEL_PICTURES set
// to a folder (and a display, e.g. under xvfb-run), each panel is drawn in a 540 x 960 window and
// saved there as a PNG. Without the variable the test does nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "foundation/SaveDict.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/ImageFile.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/SdlRenderer.h"
#include "platform/ui/UiLayout.h"
#include "ui/GameSettingsHooks.h"
#include "ui/GameSettingsPanel.h"
#include "ui/GraphicsSettingsPanel.h"
#include "ui/NotificationsSettingsPanel.h"
#include "ui/NumbersSettingsPanel.h"
#include "ui/OptionsController.h"
#include "ui/OptionsMenuHooks.h"
#include "ui/OptionsPanel.h"
#include "ui/UiTestFixture.h"

namespace {

// Takes a snapshot of the two hook structs that the test overwrites with its own answers.
class SettingsPanelsPictureTest : public UiTestFixture {
 protected:
  testing_support::HookSnapshot<GameSettingsHooks, OptionsMenuHooks> hooks_;
};

TEST_F(SettingsPanelsPictureTest, DrawsEachPanel) {
  const char* folder = std::getenv("SKYREND_PANEL_PICTURES");
  // An ordinary run stops here, before a window is asked for, so it needs no display.
  if (folder == nullptr) GTEST_SKIP() << "no picture folder";
  auto renderer = std::make_unique<platform::SdlRenderer>("panels", 540, 960);
  ASSERT_TRUE(renderer->IsOpen());
  platform::UiLayout::Install();
  auto* camera = platform::GameObject::Create("Camera")->AddComponent<platform::Camera>();
  camera->orthographicSize = 9.6f;  // the HUD's view
  // Same size as the renderer's window, so that one picture holds the whole view.
  camera->SetPixelSize(540, 960);
  camera->transform()->SetPosition({0, 0, -10});
  SetStrings({{"OPTIONS", "Options"}, {"ON", "ON"}, {"OFF", "OFF"},
              {"SUPPORT_CODE", "Support code"}, {"OPTIONS_PANEL_VERSION_PREFIX", "Version"}});
  // A player who is not cheap gets the fairy and welcome rows enabled, so the picture shows them
  // as they look when they can be used.
  GameSettingsHooks::Get().isPlayerCheap = [] { return false; };
  GameSettingsHooks::Get().isAutoLevelPassiveSkillUnlocked = [] { return true; };
  OptionsMenuHooks::Get().supportCode = [] { return std::string("K7QX2A"); };
  MakeModel();
  auto* options = platform::GameObject::Create("Options")->AddComponent<OptionsController>();
  // Nothing is stored in the dictionary, so the panels show the values the store has on a first
  // start.
  SaveDict<ISavableGlobal> none;
  options->LoadFromSaveDict(none);

  const std::pair<const char*, std::function<PanelScript*()>> panels[] = {
      {"options", [] { return PanelFactory::CreateOptionsPanel(); }},
      {"game", [] { return PanelFactory::CreateGameSettingsPanel(); }},
      {"graphics", [] { return PanelFactory::CreateGraphicsSettingsPanel(); }},
      {"numbers", [] { return PanelFactory::CreateNumbersSettingsPanel(); }},
      {"notifications", [] { return PanelFactory::CreateNotificationsSettingsPanel(); }},
  };
  for (const auto& [name, open] : panels) {
    PanelScript* panel = open();
    ASSERT_NE(panel, nullptr) << name;
    // 36 frames of 1/60 s; taken earlier, the picture would catch the panel in its opening
    // animation.
    engine.RunFor(0.6, 1.0 / 60);
    platform::SceneRenderer::Render(*renderer);
    platform::Texture out;
    // A failed read ends the test, while a failed save below is only recorded and the next panel
    // is still drawn.
    ASSERT_TRUE(renderer->ReadPixels(out));
    std::string path = std::string(folder) + "/" + name + ".png";
    EXPECT_TRUE(platform::SavePng(out, path)) << path;
    // The panel must be gone before the next one opens, or both would be in the next picture.
    panel->DestroyPanel(true);
    engine.Step();
  }
}

}  // namespace
