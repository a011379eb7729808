// The layout pass in the real play scene: a panel's list whose rows change after it opened is
// placed, in the next drawn frame, as a pass placing every rectangle anew would place it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/stage/BossTimerScript.h"
#include "battle/stage/StageLogic.h"
#include "battle/stage/StageLogicController.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutMath.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "startup/StartupTestSupport.h"
#include "ui/CurrencyDisplay.h"
#include "ui/HUD.h"
#include "ui/OptionsPanel.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace {

class LayoutPlaySceneTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    platform::UiLayout::Install();
    widgets = platform::UiEventSystem::Attach(engine.engine());
    ASSERT_TRUE(LoadRealScenes());
    // The player's registration, which nobody answers here, holds a block over the screen.
    ScreenBlocker::Reset();
  }
  void TearDown() override {
    widgets.Disconnect();
    platform::UiEventSystem::CancelAll();
    platform::SceneRenderer::SetPrePass(nullptr);
    StartupTest::TearDown();
  }
  // A window's frame: the game's step, then the drawn frame (its layout pass first).
  void DrawnFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine.Step(1, 1.0 / 60);
      platform::SceneRenderer::Render(renderer);
    }
  }
  void Tap(platform::Camera& camera, platform::GameObject* target) {
    platform::Vector3 screen = camera.WorldToScreenPoint(target->transform()->position());
    auto& input = engine.engine().input();
    input.FeedTouch(0, platform::TouchPhase::Began, {screen.x, screen.y});
    DrawnFrames(1);
    input.FeedTouch(0, platform::TouchPhase::Ended, {screen.x, screen.y});
    DrawnFrames(30);
  }
  platform::Connection widgets;
  platform::NullRenderer renderer;
};

platform::LayoutPoint AsPoint(platform::Vector2 v) {
  return {v.x, v.y};
}

// Every shown rectangle under root stands where its fields put it in its parent's rectangle of
// now, which is where placing everything anew puts it.
void ExpectEveryShownRectangleWhereItsFieldsPutIt(platform::GameObject* root) {
  std::vector<platform::RectTransform*> rects;
  root->GetComponentsInChildren(rects);
  ASSERT_FALSE(rects.empty());
  for (platform::RectTransform* rt : rects) {
    platform::RectTransform* parent = rt->parentRect();
    if (parent == nullptr) continue;
    SCOPED_TRACE(rt->gameObject()->name());
    const platform::RectPlacement p = platform::PlaceInParent(
        parent->rect(), AsPoint(rt->anchorMin), AsPoint(rt->anchorMax), AsPoint(rt->pivot),
        AsPoint(rt->anchoredPosition), AsPoint(rt->sizeDelta));
    EXPECT_EQ(rt->transform()->localPosition().x, p.position.x);
    EXPECT_EQ(rt->transform()->localPosition().y, p.position.y);
  }
}

TEST_F(LayoutPlaySceneTest, TheOptionsListsRowsMoveInTheNextFrameAsAFreshPlacementPutsThem) {
  HUD* hud = HUD::instance();
  ASSERT_NE(hud, nullptr);
  platform::Camera* camera = hud->HUDCamera.Get();
  ASSERT_TRUE(camera != nullptr && hud->optionsButton.Get() != nullptr);
  DrawnFrames(2);
  Tap(*camera, hud->optionsButton.Get());
  OptionsPanel* menu = nullptr;
  for (const auto& panel : PanelModel::allPanels()) {
    if (auto* found = dynamic_cast<OptionsPanel*>(panel.Get())) menu = found;
  }
  ASSERT_NE(menu, nullptr);
  ASSERT_GE(menu->optionsList.size(), 3u);
  platform::GameObject* first = menu->optionsList[0]->gameObject();
  platform::GameObject* column = first->parent();
  ASSERT_NE(column, nullptr);
  ASSERT_NE(column->GetComponent<platform::VerticalLayoutGroup>(), nullptr);
  DrawnFrames(30);
  ExpectEveryShownRectangleWhereItsFieldsPutIt(menu->gameObject());

  // The first row taller (as a longer entry would make it) and the second one hidden: in the
  // next frame the column's rows stand one under the other again, in their new sizes.
  auto* group = column->GetComponent<platform::VerticalLayoutGroup>();
  auto* firstRect = first->GetComponent<platform::RectTransform>();
  const float firstHeight = firstRect->height();
  auto* element = first->GetComponent<platform::LayoutElement>();
  if (element == nullptr) element = first->AddComponent<platform::LayoutElement>();
  element->preferredHeight = firstHeight * 1.5f;
  platform::GameObject* hidden = menu->optionsList[1]->gameObject();
  hidden->SetActive(false);
  DrawnFrames(1);
  DrawnFrames(1);  // the list's fitted size reaches the rows the frame after
  ExpectEveryShownRectangleWhereItsFieldsPutIt(menu->gameObject());
  EXPECT_NEAR(firstRect->height(), firstHeight * 1.5f, 1e-4f);
  const std::vector<platform::RectTransform*> rows = group->LayoutChildren();
  ASSERT_GE(rows.size(), 2u);
  // In the column's own units: the top and bottom of a row.
  auto top = [](platform::RectTransform* rt) {
    return rt->transform()->localPosition().y + rt->rect().yMax();
  };
  auto bottom = [](platform::RectTransform* rt) {
    return rt->transform()->localPosition().y + rt->rect().y;
  };
  for (size_t i = 1; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i]->gameObject()->name() + " " + std::to_string(i));
    EXPECT_NE(rows[i]->gameObject(), hidden);
    EXPECT_NEAR(top(rows[i]), bottom(rows[i - 1]) - group->spacing, 1e-4f);
  }
}

// The diamond counter slides in while a boss fight runs (diamonds picked up): the boss timer
// keeps clear of it, on a phone as on a tablet, so both can be read.
TEST_F(LayoutPlaySceneTest, TheBossTimerStandsClearOfTheSlidInDiamondCounter) {
  HUD* hud = HUD::instance();
  ASSERT_NE(hud, nullptr);
  BossTimerScript* timer = BossTimerScript::instance();
  ASSERT_NE(timer, nullptr);
  DiamondCurrencyDisplay* diamonds = nullptr;
  for (platform::Transform* child : hud->topAnchor.Get()->transform()->children()) {
    if (auto* d = child->gameObject()->GetComponent<DiamondCurrencyDisplay>()) diamonds = d;
  }
  ASSERT_NE(diamonds, nullptr);
  StageLogicController* stages = StageLogicController::instance();
  ASSERT_NE(stages, nullptr);
  StageLogic* logic = stages->currentStageLogic();
  ASSERT_NE(logic, nullptr);
  const int width = platform::Screen::width(), height = platform::Screen::height();
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{540, 960}, Size{1536, 2048}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    platform::Screen::SetSize(size.width, size.height);
    renderer.Resize(size.width, size.height);
    DrawnFrames(2);
    stages->SetKillCount(stages->GetMonsterCountPerStage());
    logic->SpawnBoss(false);
    diamonds->ShowCounter(true, -1);
    DrawnFrames(60);
    ASSERT_TRUE(timer->IsRunning());
    auto under = [](const platform::Drawable* drawable, const platform::GameObject* root) {
      for (const platform::Transform* t = drawable->transform(); t != nullptr; t = t->parent()) {
        if (t->gameObject() == root) return true;
      }
      return false;
    };
    std::vector<platform::PixelRect> timerRects, counterRects;
    for (const platform::DrawCommand& c : renderer.Commands()) {
      if (c.drawable == nullptr || c.color.a <= 0 || c.kind == platform::DrawCommand::Kind::Outline) continue;
      if (under(c.drawable, timer->gameObject())) timerRects.push_back(c.rect);
      if (under(c.drawable, diamonds->gameObject())) counterRects.push_back(c.rect);
    }
    ASSERT_FALSE(timerRects.empty());
    ASSERT_FALSE(counterRects.empty());
    for (const platform::PixelRect& a : timerRects) {
      for (const platform::PixelRect& b : counterRects) {
        const bool overlap = a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
        EXPECT_FALSE(overlap) << "timer part at " << a.x << "," << a.y << " " << a.w << "x" << a.h
                              << " over the counter's at " << b.x << "," << b.y << " " << b.w << "x" << b.h;
      }
    }
    logic->ForfitBoss();
    diamonds->ShowCounter(false, -1);
    DrawnFrames(60);
  }
  platform::Screen::SetSize(width, height);
}

}  // namespace
