// The screen blocker in the loaded scenes: a held block catches the touches meant for panels and
// for the battlefield, a stage whose theme differs plays the theme banner and swaps the
// background under it (unless a reload replaced the battle meanwhile), and an accepted prestige
// plays the white flash, each drawn in front of the HUD and the panels.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "battle/BackgroundModel.h"
#include "battle/input/TouchManager.h"
#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "data/SaveModel.h"
#include "foundation/EnumNames.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/net/Json.h"
#include "platform/ui/UiEventSystem.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerResponse.h"
#include "startup/GameController.h"
#include "startup/SeamReport.h"
#include "startup/StartupScenes.h"
#include "startup/StartupTestSupport.h"
#include "ui/AlertPanelScript.h"
#include "ui/HUD.h"
#include "ui/ScreenBlocker.h"

namespace {

class ScreenBlockerWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    blocker = ScreenBlocker::instance();
    stages = StageLogicController::instance();
    ASSERT_NE(blocker, nullptr);
    ASSERT_NE(stages, nullptr);
  }
  void TearDown() override {
    PrestigeModel::isPrestiging = false;
    StartupTest::TearDown();
  }

  // The first stage above the current one whose theme differs from the current stage's.
  int NextThemeStage(BackgroundType& theme) const {
    BackgroundModel* backgrounds = BackgroundModel::instance();
    if (backgrounds == nullptr) return 0;
    const BackgroundType current = backgrounds->GetBackgroundThemeByLevel(
        stages->currentStage, CharacterType::ZezadEvudiz, false);
    for (int stage = stages->currentStage + 1; stage < stages->currentStage + 2000; ++stage) {
      theme = backgrounds->GetBackgroundThemeByLevel(stage, CharacterType::ZezadEvudiz, false);
      if (theme != current) return stage;
    }
    return 0;
  }

  // Draws a frame and returns the texts drawn after its last opaque fill over the whole screen,
  // joined; none when nothing covered the screen.
  static std::optional<std::string> TextInFrontOfCover() {
    platform::NullRenderer renderer;
    platform::SceneRenderer::Render(renderer);
    const auto& drawn = renderer.Commands();
    std::optional<std::string> text;
    for (const platform::DrawCommand& command : drawn) {
      const platform::PixelRect& r = command.rect;
      const bool covers = command.kind == platform::DrawCommand::Kind::Fill &&
                          command.color.a >= 0.999f && r.x <= 0 && r.y <= 0 &&
                          r.x + r.w >= renderer.Width() && r.y + r.h >= renderer.Height();
      if (covers) {
        text = std::string();
      } else if (text && command.kind == platform::DrawCommand::Kind::Text) {
        *text += command.text;
      }
    }
    return text;
  }

  ScreenBlocker* blocker = nullptr;
  StageLogicController* stages = nullptr;
};

TEST_F(ScreenBlockerWiringTest, AHeldBlockCatchesTheTouchesOfPanelsAndOfTheBattlefield) {
  ScreenBlocker::Reset();  // the account's registration holds one
  PanelModel* panels = PanelModel::instance();
  HUD* hud = HUD::instance();
  TouchManager* touches = TouchManager::instance();
  ASSERT_NE(panels, nullptr);
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(touches, nullptr);
  const platform::Vector3 battlefield{0, 2, 0};
  ASSERT_FALSE(touches->TouchedHUD(battlefield));
  for (bool dim : {false, true}) {
    SCOPED_TRACE(dim ? "dim" : "clear");
    const int id = ScreenBlocker::Add(dim, 0.5f);
    EXPECT_TRUE(touches->TouchedHUD(battlefield));
    ScreenBlocker::Remove(id);
    EXPECT_FALSE(touches->TouchedHUD(battlefield));
  }

  AlertPanelScript* alert = panels->CreateAlertPanel("T", "D");
  ASSERT_NE(alert, nullptr);
  engine.RunFor(0.5);
  // The panel's dark screen keeps the battlefield's taps off as well.
  EXPECT_TRUE(touches->TouchedHUD(battlefield));
  const platform::Vector3 at =
      hud->HUDCamera->WorldToScreenPoint(alert->yesButton->transform()->position());
  const platform::Vector2 yes{at.x, at.y};
  ASSERT_EQ(platform::UiEventSystem::Raycast(yes), alert->yesButton.Get());
  for (bool dim : {false, true}) {
    SCOPED_TRACE(dim ? "dim over a panel" : "clear over a panel");
    const int id = ScreenBlocker::Add(dim, 0.5f);
    platform::Selectable* hit = platform::UiEventSystem::Raycast(yes);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetComponentInParent<ScreenBlocker>(), blocker);
    ScreenBlocker::Remove(id);
  }
  EXPECT_EQ(platform::UiEventSystem::Raycast(yes), alert->yesButton.Get());
}

TEST_F(ScreenBlockerWiringTest, ANewStageThemePlaysTheBannerAndSwapsTheBackgroundAtItsMidpoint) {
  BackgroundType theme = BackgroundType::None;
  const int stage = NextThemeStage(theme);
  ASSERT_GT(stage, 0) << "no theme change in reach";
  int started = 0, ended = 0, changed = 0;
  auto s = ScreenBlocker::ThemeChangeStartedDelegate.Connect([&] { ++started; });
  auto e = ScreenBlocker::ThemeChangeEndedDelegate.Connect([&] { ++ended; });
  auto c = stages->ThemeChangedDelegate.Connect([&](BackgroundType t) {
    EXPECT_EQ(t, theme);
    ++changed;
  });
  int built = 0;
  auto b = stages->ThemeChangedSignalDelegate.Connect([&](BackgroundType) { ++built; });

  stages->SetCurrentStage(stage);
  engine.Step();
  EXPECT_EQ(started, 1);
  ASSERT_TRUE(blocker->themeGO->activeSelf());
  EXPECT_EQ(blocker->themeBar->color, ScreenBlocker::ThemeColor(EnumName(theme)));
  engine.RunFor(0.75);  // the name has faded in over the darkened screen
  EXPECT_EQ(TextInFrontOfCover(), LocalizationModel::GetLocalizedString(
                                      "BACKGROUND_NAME_" + std::string(EnumName(theme))));
  EXPECT_EQ(changed, 0);
  engine.RunFor(0.1);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(built, 1);
  engine.RunFor(0.6);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(blocker->themeGO->activeSelf());
  EXPECT_FALSE(blocker->whiteBlocker->gameObject()->activeSelf());
}

TEST_F(ScreenBlockerWiringTest, ABannerThatOutlivesItsStageLogicLeavesTheReloadedBattleAlone) {
  BackgroundType theme = BackgroundType::None;
  const int stage = NextThemeStage(theme);
  ASSERT_GT(stage, 0) << "no theme change in reach";
  int built = 0;
  auto b = stages->ThemeChangedSignalDelegate.Connect([&](BackgroundType) { ++built; });
  stages->SetCurrentStage(stage);
  engine.Step();
  ASSERT_TRUE(blocker->themeGO->activeSelf());
  // As a prestige does: save, then run the load chain again, which replaces the stage logics.
  SaveModel::instance()->Save(true);
  GameController::instance()->LoadGame();
  engine.RunFor(2);
  EXPECT_EQ(built, 0) << "the old logic's completion ran";
  EXPECT_FALSE(blocker->themeGO->activeSelf());
  ASSERT_NE(StageLogicController::instance(), nullptr);
  EXPECT_EQ(StageLogicController::instance()->currentStage, stage);
}

TEST_F(ScreenBlockerWiringTest, AnAcceptedPrestigeFlashesTheScreenWhiteAndClearsIt) {
  PrestigeModel* prestige = PrestigeModel::instance();
  ASSERT_NE(prestige, nullptr);
  platform::Sprite* white = blocker->whiteBlocker.Get();
  ASSERT_NE(white, nullptr);
  PrestigeModel::isPrestiging = true;
  prestige->HandlePrestigeResult(stages->currentStage,
                                 ServerResponse(platform::Json{{"start_stage", 1}}));
  engine.Step();
  EXPECT_TRUE(white->gameObject()->activeSelf());
  // The flash turns the whole screen white in front of everything, then clears.
  bool covered = false;
  for (int i = 0; i < 900 && !covered; ++i) {
    engine.Step();
    covered = TextInFrontOfCover() == std::string();
  }
  EXPECT_TRUE(covered);
  engine.RunFor(3);
  EXPECT_FALSE(PrestigeModel::isPrestiging);
  EXPECT_FALSE(white->gameObject()->activeSelf());
}

}  // namespace
