// Pictures of the settings panels for a person to look at: with SKYREND_PANEL_PICTURES set to a
// folder, each test opens one panel on a 500 x 1000 phone screen, draws it with SDL's software
// renderer (through the dummy video driver, so no display is needed and text has its font) and
// writes <folder>/<panel>.png. Without the variable the tests are skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/gfx/Camera.h"
#include "platform/gfx/ImageFile.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/SdlRenderer.h"
#include "ui/HelpPanelListScript.h"
#include "ui/LanguageSelectPanelScript.h"
#include "ui/MediaPanel.h"
#include "ui/PanelTemplates.h"
#include "ui/ServicesPanel.h"
#include "ui/ServicesPanelHooks.h"
#include "ui/UiTestFixture.h"

namespace {

class PanelPicturesTest : public UiTestFixture {
 protected:
  void SetUp() override {
    const char* folder = std::getenv("SKYREND_PANEL_PICTURES");
    if (folder == nullptr || *folder == '\0') GTEST_SKIP() << "SKYREND_PANEL_PICTURES not set";
    folder_ = folder;
    UiTestFixture::SetUp();
    MakeModel();
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto* camera = platform::GameObject::Create("Camera")->AddComponent<platform::Camera>();
    camera->orthographicSize = 5;
    camera->SetPixelSize(500, 1000);
    camera->transform()->SetPosition({0, 0, -10});
    camera->backgroundColor = {0.35f, 0.45f, 0.35f, 1};
    // Everything the panels show, so the picture has the player's texts.
    LocalizationModel::ParseLocalizationInfoDocFromJSON(Language::English);
  }
  void TearDown() override {
    if (folder_.empty()) return;
    hooks_.Restore();
    UiTestFixture::TearDown();
  }

  void Picture(const std::string& name) {
    engine.RunFor(0.6, 1.0 / 60);  // past the opening animation
    platform::SdlRenderer renderer("panel", 500, 1000);
    ASSERT_TRUE(renderer.IsOpen());
    EXPECT_TRUE(renderer.HasFont());
    platform::SceneRenderer::Render(renderer);
    platform::Texture image;
    ASSERT_TRUE(renderer.ReadPixels(image));
    const std::string path = folder_ + "/" + name + ".png";
    ASSERT_TRUE(platform::SavePng(image, path)) << path;
    std::printf("wrote %s\n", path.c_str());
  }

  std::string folder_;
  testing_support::HookSnapshot<ServicesPanelHooks> hooks_;
};

TEST_F(PanelPicturesTest, LanguagePanel) {
  LanguageSelectPanelScript* panel = PanelFactory::CreateLanguageSelectPanel();
  ASSERT_NE(panel, nullptr);
  panel->UpdateSelectedLanguageUI();
  Picture("language");
}

TEST_F(PanelPicturesTest, ServicesPanel) {
  ServicesPanelHooks::Get().createUpdateHistoryPanel = [] {};
  ServicesPanelHooks::Get().createLastChanceAccountDeletionPanel = [](std::function<void()>) {};
  ASSERT_NE(PanelFactory::CreateServiceSettingsPanel(), nullptr);
  Picture("services");
}

TEST_F(PanelPicturesTest, MediaPanel) {
  ServicesPanelHooks::Get().createRateGamePanel = [] {};
  ASSERT_NE(PanelFactory::CreateMediaSettingsPanel(), nullptr);
  Picture("media");
}

TEST_F(PanelPicturesTest, HelpList) {
  SetStrings({{"T1", "Attacks"},
              {"D1", "Every attack uses one ticket. Tickets come back at {0}."},
              {"T2", "Cards"},
              {"D2", "Cards grow stronger with every level."}});
  platform::GameObject* root = platform::GameObject::Create("HelpRoot");
  auto* box = root->AddComponent<platform::Sprite>();
  box->size = {5.0f, 3.0f};
  box->color = {0.16f, 0.2f, 0.3f, 1};
  box->showName = false;
  box->sortingOrder = PanelTemplates::kPanelSortingOrder;
  auto* list = root->AddComponent<HelpPanelListScript>();
  list->listItems.emplace_back(AddHelpPanelItem(root, "A", {0, 0.7f, -0.1f}, 4.6f));
  list->listItems.emplace_back(AddHelpPanelItem(root, "B", {0, -0.7f, -0.1f}, 4.6f));
  list->InitListItem(0, "T1", "D1", std::vector<FormatArg>{"midnight"});
  list->InitListItem(1, "T2", "D2");
  Picture("help");
}

}  // namespace
