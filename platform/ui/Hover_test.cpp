// Hover with a mouse in the window, and buttons that call methods named as data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/MethodRegistry.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Sprite.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "testing/HeadlessEngine.h"

namespace platform {
namespace {

// 100 pixels a unit; the world origin is screen (270, 480) from the lower-left.
class HoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    // Half the view's height in units: 2 * 4.8 = 9.6 units over 960 pixels gives the 100 pixels a
    // unit that MouseTo counts on.
    camera->orthographicSize = 4.8f;
    camera->SetPixelSize(540, 960);
  }
  // Pointer state is reached through static calls, not through the fixture, so it is cancelled
  // while the engine still exists. The finger test, for one, ends with its touch still down.
  void TearDown() override { UiEventSystem::CancelAll(); }

  // Makes a button whose enter and exit handlers append "enter <name>" and "exit <name>" to the
  // log, so a test can compare the order of events across several buttons.
  Button* LoggingButton(const char* name, Vector2 size, Vector2 position = {},
                        GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->anchoredPosition = position;
    // Set besides anchoredPosition because a root rectangle stands where its transform puts it.
    go->transform()->SetLocalPosition({position.x, position.y, 0});
    auto* b = go->AddComponent<Button>();
    // The handlers outlive this call, so each captures its own copy of the name instead of the
    // caller's pointer.
    std::string n = name;
    connections.push_back(b->onPointerEnter.Connect([this, n] { log.push_back("enter " + n); }));
    connections.push_back(b->onPointerExit.Connect([this, n] { log.push_back("exit " + n); }));
    return b;
  }
  // Takes world units: (1.5, 0.8) becomes pixel (420, 560). The step lets the engine handle the
  // move before the caller checks anything.
  void MouseTo(float x, float y) {
    input().FeedMouseMove({270 + x * 100, 480 + y * 100});
    engine.Step();
  }
  InputSystem& input() { return engine.engine().input(); }

  testing_support::HeadlessEngine engine;
  // Must stay declared after engine, which its initialiser uses. Members are destroyed in reverse
  // order, so the connections and this attachment go before the engine does.
  Connection attached = UiEventSystem::Attach(engine.engine());
  std::vector<std::string> log;
  std::vector<Connection> connections;
};

TEST_F(HoverTest, TheMouseEntersAndLeavesTheTopmostWidgetUnderIt) {
  LoggingButton("Back", {4, 2});
  LoggingButton("Front", {1, 1}, {1, 0});  // later in the scene: drawn over Back
  engine.Step();
  struct Step {
    const char* what;
    float x, y;
    std::vector<std::string> log;
  };
  // Back covers x -2..2 and Front x 0.5..1.5, so x = 1 lies in both and x = 0 in Back alone. Each
  // step starts where the last one left the mouse, and an exit is logged before the enter that
  // follows it.
  const Step steps[] = {
      {"onto the back", -1, 0, {"enter Back"}},
      {"along the back", -1.5f, 0.5f, {}},
      {"onto the front one over it", 1, 0, {"exit Back", "enter Front"}},
      {"back off it", 0, 0, {"exit Front", "enter Back"}},
      {"off both", 3, 0, {"exit Back"}},
      {"onto the front again", 1.2f, 0.2f, {"enter Front"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    log.clear();
    MouseTo(s.x, s.y);
    EXPECT_EQ(log, s.log);
  }
  log.clear();
  // The last step left the mouse over Front, so one exit is due.
  input().FeedMouseLeave();  // out of the window
  engine.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"exit Front"}));
  EXPECT_EQ(UiEventSystem::hovered(), nullptr);
}

TEST_F(HoverTest, FingersHoverNothingAndClippedPartsAreNotHovered) {
  Button* b = LoggingButton("Ok", {2, 2});
  engine.Step();
  // The world origin, the middle of "Ok": a mouse here would hover it.
  input().FeedTouch(1, TouchPhase::Began, {270, 480});
  engine.Step();
  EXPECT_FALSE(b->isHovered());
  EXPECT_TRUE(log.empty());

  auto* view = GameObject::Create("View")->AddComponent<RectTransform>();
  view->sizeDelta = {4, 1};  // y -0.5..0.5
  view->gameObject()->AddComponent<Mask>();
  // Spans y -1..1, twice the height of the view, so a strip above and one below are clipped.
  Button* row = LoggingButton("Row", {4, 2}, {0, 0}, view->gameObject());
  UiLayout::Rebuild(view->gameObject());
  engine.Step();
  MouseTo(1.5f, 0.8f);  // on the row's hidden part, and off "Ok"
  EXPECT_FALSE(row->isHovered());
  // Same x, now inside the view's y range: only the clipping separates this from the check before.
  MouseTo(1.5f, 0.2f);
  EXPECT_TRUE(row->isHovered());
}

TEST_F(HoverTest, TheTargetGraphicTakesTheColourOfEachState) {
  Button* b = LoggingButton("Ok", {2, 1});
  Sprite* face = b->gameObject()->AddComponent<Sprite>();
  b->targetGraphic = Handle<Drawable>(face);
  b->colors.highlighted = {1, 1, 0, 1};
  b->colors.pressed = {1, 0, 0, 1};
  engine.Step();
  struct Step {
    const char* what;
    std::function<void()> act;
    SelectionState state;
    Color color;
  };
  // World (0.3, 0), inside the 2 by 1 button, and (2.3, 4.2), well outside it.
  const Vector2 over{300, 480}, away{500, 900};
  // The order matters: the release needs the press before it, and ends in Highlighted, not Normal,
  // because the mouse is still over the button.
  const Step steps[] = {
      {"hovered", [&] { input().FeedMouseMove(over); }, SelectionState::Highlighted, {1, 1, 0, 1}},
      {"pressed",
       [&] { input().FeedMouseButton(0, true, over); },
       SelectionState::Pressed,
       {1, 0, 0, 1}},
      {"released, still over it",
       [&] { input().FeedMouseButton(0, false, over); },
       SelectionState::Highlighted,
       {1, 1, 0, 1}},
      {"left", [&] { input().FeedMouseMove(away); }, SelectionState::Normal, Color::White()},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    engine.Step();
    EXPECT_EQ(b->currentState(), s.state);
    EXPECT_EQ(face->color, s.color);
  }
  // The state is read with no engine step in between, so it must follow the flag at once.
  b->interactable = false;
  EXPECT_EQ(b->currentState(), SelectionState::Disabled);
}

class Shop : public Component {
 public:
  std::vector<std::string> bought;
  void Buy(std::string item) { bought.push_back(item); }
};
// Runs during static initialisation, before the tests start. The comma expression yields true
// whatever Register gives, so a constant can carry the call.
const bool kShopMethods = (MethodRegistry::Register<Shop>("Shop", "Buy", &Shop::Buy), true);

TEST_F(HoverTest, AClickCallsTheMethodsItsTargetsNameAfterItsHandlers) {
  ASSERT_TRUE(kShopMethods);
  Shop* shop = GameObject::Create("Shop")->AddComponent<Shop>();
  Button* b = LoggingButton("Buy", {2, 1});
  b->onClickTargets.push_back(
      {Handle<GameObject>(shop->gameObject()), "Shop", "Buy", std::string("sword")});
  b->onClickTargets.push_back(
      {Handle<GameObject>(shop->gameObject()), "", "Buy", std::string("shield")});
  // Connected after the targets were added, yet "(clicked)" is expected first: handlers run before
  // targets, whichever was added earlier.
  Connection c = b->onClick.Connect([&] { shop->bought.push_back("(clicked)"); });
  engine.Step();
  UiEventSystem::PointerDown(0, {270, 480});
  UiEventSystem::PointerUp(0, {270, 480});
  EXPECT_EQ(shop->bought, (std::vector<std::string>{"(clicked)", "sword", "shield"}));
  // Click is called directly here, past the pointer path, and must still run neither the handler
  // nor the targets: the count stays at 3.
  b->interactable = false;
  b->Click();
  EXPECT_EQ(shop->bought.size(), 3u);
}

}  // namespace
}  // namespace platform
