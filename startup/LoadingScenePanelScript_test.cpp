/*
 * Checks how the loading screen fits its background to the camera, picks root, colours and
 * gradient by mode, and scales its bar. A typical test makes a camera, builds a panel and calls
 * AutoResizePanel itself; the mode tests first set the two static challenge flags. Order matters:
 * flags and field changes must be in place before the panel's creation step, and the camera before
 * the fit. Sizes are compared in world units, where a 540 by 960 screen shows 10.8 by 19.2.
 */
#include "startup/LoadingScenePanelScript.h"

#include <gtest/gtest.h>

#include "foundation/ZVToolScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/RectTransform.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "ui/PanelModel.h"

using platform::Camera;
using platform::Color;
using platform::GameObject;
using platform::Sprite;

namespace {

class LoadingScreenFitTest : public ::testing::Test {
 protected:
  // The challenge flags are static and outlive a test. Without this reset, a test that sets them
  // would leave the next one with the challenge root, colours and background.
  void TearDown() override {
    ChallengeTournamentModel::IsInChallengeMode = false;
    ChallengeTournamentModel::PrevWasInChallengeMode = false;
  }

  // A main camera fitted to a screen of this many pixels, as the loading scene fits it.
  Camera* MakeCamera(int width, int height) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0, 0, -10});
    Camera* camera = go->AddComponent<Camera>();
    camera->SetPixelSize(width, height);
    // Works from the pixel size, so SetPixelSize has to come first. 540 by 960 gives an
    // orthographicSize of 9.6; 1080 by 2400 keeps the 10.8 width and gets 12.
    ZVTool::ResizeCamera(camera);
    return camera;
  }

  // Built as the scene builds it; `configure` runs before the screen's creation step.
  LoadingScenePanelScript* MakePanel(
      const std::function<void(LoadingScenePanelScript*)>& configure = {}) {
    // Creation steps wait while this scope lives. It ends as the function returns, so `configure`
    // can still change what Awake will read, and the caller gets a panel whose Awake has run.
    platform::DeferAwakeScope defer;
    GameObject* root = GameObject::Create("LoadingScenePanel");
    LoadingScenePanelScript* panel = LoadingScenePanelScript::Build(root);
    if (configure) configure(panel);
    return panel;
  }

  // Uses the drawn centre and height, not the transform's position. With the camera at y 0, a
  // picture hung from the top of the view gives orthographicSize.
  static float TopEdge(const Sprite* sprite) {
    return sprite->WorldCentre().y + sprite->WorldSize().y / 2;
  }

  testing_support::HeadlessEngine engine;
  testing_support::LogCapture logs;
};

// The component is added without Build, so the values compared are the defaults declared with the
// members.
TEST(LoadingScreenColours, EachModeDefaultsToWhiteWithABlackGradient) {
  testing_support::HeadlessEngine engine;
  auto* panel = GameObject::Create("bare")->AddComponent<LoadingScenePanelScript>();
  const std::pair<const char*, Color> colours[] = {
      {"mainLoadingBarBgColor", panel->mainLoadingBarBgColor},
      {"mainLoadingBarFillColor", panel->mainLoadingBarFillColor},
      {"mainTextColor", panel->mainTextColor},
      {"mainSubtextColor", panel->mainSubtextColor},
      {"ctLoadingBarBgColor", panel->ctLoadingBarBgColor},
      {"ctLoadingBarFillColor", panel->ctLoadingBarFillColor},
      {"ctTextColor", panel->ctTextColor},
      {"ctSubtextColor", panel->ctSubtextColor},
  };
  for (const auto& [name, colour] : colours) {
    SCOPED_TRACE(name);
    EXPECT_EQ(colour, Color::White());
  }
  EXPECT_EQ(panel->mainGradientColor, Color::Black());
  EXPECT_EQ(panel->ctGradientColor, Color::Black());
  EXPECT_TRUE(panel->enableMainGradient);
  EXPECT_TRUE(panel->enableChallengeGradient);
}

// The four rows cover both values of both flags. Either flag brings the challenge root and
// colours; the picture is flipped only when the previous mode was a challenge and the current one
// is not.
struct ModeCase {
  const char* name;
  bool inChallenge, prevInChallenge;
  bool showsChallenge;  // root and colour set
  bool fitsChallengeBackground, flipped;
};

TEST_F(LoadingScreenFitTest, ModesPickTheirRootColoursAndBackground) {
  const std::vector<ModeCase> cases = {
      {"normal play", false, false, false, false, false},
      {"in a challenge", true, false, true, true, false},
      {"leaving a challenge", false, true, true, true, true},
      {"from one challenge into the next", true, true, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChallengeTournamentModel::IsInChallengeMode = c.inChallenge;
    ChallengeTournamentModel::PrevWasInChallengeMode = c.prevInChallenge;
    Camera* camera = MakeCamera(540, 960);
    LoadingScenePanelScript* panel = MakePanel([](LoadingScenePanelScript* p) {
      // Text colours that differ between the modes, so a swap shows.
      p->mainTextColor = {0.9f, 0.9f, 1, 1};
      p->ctTextColor = {1, 0.9f, 0.9f, 1};
      // Art half the size of the view, so a fitted picture has a scale of its own.
      p->mainBackground.Get()->size = {5.4f, 9.6f};
      p->challengeBackground.Get()->size = {5.4f, 9.6f};
    });
    panel->AutoResizePanel();

    EXPECT_EQ(panel->challengeRoot.Get()->activeSelf(), c.showsChallenge);
    EXPECT_EQ(panel->mainRoot.Get()->activeSelf(), !c.showsChallenge);
    bool ct = c.showsChallenge;
    EXPECT_EQ(panel->loadingBarBg.Get()->color,
              ct ? panel->ctLoadingBarBgColor : panel->mainLoadingBarBgColor);
    EXPECT_EQ(panel->loadingBarFill.Get()->color,
              ct ? panel->ctLoadingBarFillColor : panel->mainLoadingBarFillColor);
    EXPECT_EQ(panel->loadingText.Get()->color, ct ? panel->ctTextColor : panel->mainTextColor);
    EXPECT_EQ(panel->progressText.Get()->color,
              ct ? panel->ctSubtextColor : panel->mainSubtextColor);
    EXPECT_EQ(panel->gradient.Get()->color,
              ct ? panel->ctGradientColor : panel->mainGradientColor);

    Sprite* fitted = c.fitsChallengeBackground ? panel->challengeBackground.Get()
                                               : panel->mainBackground.Get();
    Sprite* other = c.fitsChallengeBackground ? panel->mainBackground.Get()
                                              : panel->challengeBackground.Get();
    // The art is 5.4 wide, so 10.8 takes a scale of 2. A fit applied to the wrong picture would
    // leave 5.4 here and change the other sprite's scale from 1.
    EXPECT_NEAR(fitted->WorldSize().x, 10.8f, 2e-3) << "the shown background is fitted";
    EXPECT_EQ(other->scale.x, 1.0f) << "the hidden one is left alone";
    EXPECT_EQ(fitted->flipY, c.flipped);
    // Flipped or not, the picture hangs from the top of the view.
    if (c.fitsChallengeBackground) {
      EXPECT_NEAR(TopEdge(fitted), camera->orthographicSize, 1e-3);
    }

    // The panel's rectangle is the camera's view.
    auto* rect = panel->GetComponent<platform::RectTransform>();
    EXPECT_NEAR(rect->width(), 2 * camera->orthographicSize * camera->aspect(), 1e-3);
    EXPECT_NEAR(rect->height(), 2 * camera->orthographicSize, 1e-3);

    GameObject::Destroy(panel->gameObject());
    GameObject::Destroy(camera->gameObject());
    // The step lets the destroyed objects go, so the next row's panel meets only its own main
    // camera.
    engine.Step();
  }
}

struct FitCase {
  const char* name;
  int width, height;
  bool centered;
  float expectedWidth;  // world units
};

// Runs each screen shape with and without centring. On the 3:4 tablet the view is 14.4 wide: the
// centred picture stops at kMaxCenteredWidth, leaving 1.8 units on either side, while the
// width-scaled one covers it all.
TEST_F(LoadingScreenFitTest, CenteredBackgroundIsCappedAndTheWidthScaledOneIsNot) {
  // Cameras show 10.8 units across a phone; wider screens keep a height of 19.2 units and the
  // aspect used is capped at 3:4, so their width-scaled picture is 14.4 units wide.
  const std::vector<FitCase> cases = {
      {"9:16 phone, centred", 540, 960, true, 10.8f},
      {"9:16 phone, width-scaled", 540, 960, false, 10.8f},
      {"3:4 tablet, centred", 768, 1024, true, 10.8f},
      {"3:4 tablet, width-scaled", 768, 1024, false, 14.4f},
      {"landscape window, centred", 1920, 1080, true, 10.8f},
      {"landscape window, width-scaled", 1920, 1080, false, 14.4f},
      {"9:20 phone, centred", 1080, 2400, true, 10.8f},
      {"9:20 phone, width-scaled", 1080, 2400, false, 12.144f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Camera* camera = MakeCamera(c.width, c.height);
    LoadingScenePanelScript* panel =
        MakePanel([&](LoadingScenePanelScript* p) { p->centerMainBgImage = c.centered; });
    Sprite* background = panel->mainBackground.Get();
    float yBefore = background->transform()->localPosition().y;
    // Twice: the scale is reset before each fit, so fits never compound.
    panel->AutoResizePanel();
    panel->AutoResizePanel();
    EXPECT_NEAR(background->WorldSize().x, c.expectedWidth, 2e-3);
    EXPECT_NEAR(background->scale.x, background->scale.y, 1e-6) << "uniform";
    EXPECT_FALSE(background->flipY);
    if (c.centered) {
      EXPECT_NEAR(TopEdge(background), camera->orthographicSize, 1e-3);
    } else {
      EXPECT_EQ(background->transform()->localPosition().y, yBefore) << "position unchanged";
    }
    GameObject::Destroy(panel->gameObject());
    GameObject::Destroy(camera->gameObject());
    engine.Step();
  }
}

// With limitPanelHeightToScreen false the background keeps scale 1, even though a main camera
// exists and a fit could be worked out.
TEST_F(LoadingScreenFitTest, AFitIsSkippedWhenThePanelMayExceedTheScreen) {
  MakeCamera(768, 1024);
  LoadingScenePanelScript* panel =
      MakePanel([](LoadingScenePanelScript* p) { p->limitPanelHeightToScreen = false; });
  panel->AutoResizePanel();
  EXPECT_EQ(panel->mainBackground.Get()->scale.x, 1.0f);
}

TEST_F(LoadingScreenFitTest, DisabledGradientStaysHiddenInItsModeOnly) {
  MakeCamera(540, 960);
  ChallengeTournamentModel::IsInChallengeMode = true;
  auto noChallengeGradient = [](LoadingScenePanelScript* p) { p->enableChallengeGradient = false; };
  // The gradient is read straight after building, with no resize or engine step, so its state is
  // settled in the creation step from the flag as it stands then. The mode must therefore be set
  // before MakePanel.
  EXPECT_FALSE(MakePanel(noChallengeGradient)->gradient.Get()->gameObject()->activeSelf());
  ChallengeTournamentModel::IsInChallengeMode = false;
  EXPECT_TRUE(MakePanel(noChallengeGradient)->gradient.Get()->gameObject()->activeSelf());
}

TEST_F(LoadingScreenFitTest, WithoutACameraTheScreenLogsAndKeepsItsLayout) {
  LoadingScenePanelScript* panel = MakePanel();
  panel->AutoResizePanel();
  EXPECT_TRUE(logs.Contains("no main camera"));
  EXPECT_EQ(panel->mainBackground.Get()->scale.x, 1.0f);
}

TEST_F(LoadingScreenFitTest, TheFillGrowsFromTheBarsLeftEnd) {
  MakeCamera(540, 960);
  LoadingScenePanelScript* panel = MakePanel();
  Sprite* fill = panel->loadingBarFill.Get();
  // Scaling about the centre would move this end: shrinking from width W to W/4 would shift it
  // right by 3W/8. Equal values at 1 and 0.25 show that the left end is fixed.
  auto leftEnd = [&] { return fill->WorldCentre().x - fill->WorldSize().x / 2; };
  panel->SetFill(1);
  float fullWidth = fill->WorldSize().x;
  float left = leftEnd();
  panel->SetFill(0.25f);
  EXPECT_FLOAT_EQ(panel->Fill(), 0.25f);
  EXPECT_NEAR(leftEnd(), left, 1e-4);
  EXPECT_NEAR(fill->WorldSize().x, fullWidth / 4, 1e-4);
}

}  // namespace

namespace {

// The PanelModel is made first because the factory's panel is expected in its list. A set mainRoot
// shows that the factory also built the screen's objects, not just the component.
TEST_F(LoadingScreenFitTest, ItsFactoryOpensItAsAPanelOfTheManager) {
  MakeCamera(540, 960);
  auto* model = GameObject::Create("PanelModel")->AddComponent<PanelModel>();
  LoadingScenePanelScript* panel = PanelFactory::CreateLoadingScenePanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(panel->mainRoot.Get(), nullptr);
  EXPECT_EQ(PanelModel::allPanels().size(), 1u);
  GameObject::DestroyImmediate(model->gameObject());
}

}  // namespace
