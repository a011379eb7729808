/*
 * Pressable draws the present frame into a NullRenderer and has ScreenCheck look for a point where
 * a finger would reach the widget. PressWidget feeds a touch at that point through the engine's
 * input, steps the engine, and counts events to tell whether the press landed. TouchScreen changes
 * the global screen size, layout and touch routing these rely on, so it must outlive the presses
 * made under it.
 */
#include "testing/ScreenPress.h"

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenCheck.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "testing/HeadlessEngine.h"

namespace testing_support {
namespace {

// Began and Ended carry the same id, so they belong to one touch.
constexpr int kFinger = 7;

// The widget's frame as it would be drawn now, at the screen's size.
platform::NullRenderer DrawNow() {
  platform::NullRenderer frame(platform::Screen::width(), platform::Screen::height());
  platform::ScreenCheck::Run(frame);
  return frame;
}

// The result is the reason a press would fail; an empty optional means it would work, and at then
// holds the point.
std::optional<std::string> FindPoint(const platform::Selectable& widget, platform::Vector2& at) {
  const platform::NullRenderer frame = DrawNow();
  return platform::ScreenCheck::WhyNotPressable(widget, frame, at);
}

}  // namespace

TouchScreen::TouchScreen(HeadlessEngine& engine)
    : savedWidth_(platform::Screen::width()), savedHeight_(platform::Screen::height()) {
  platform::Screen::SetSize(540, 960);
  auto* camera = platform::GameObject::Create("TouchScreenCamera")->AddComponent<platform::Camera>();
  camera->orthographicSize = 9.6f;  // the HUD's at the phone's size
  camera->SetPixelSize(540, 960);
  camera->transform()->SetPosition({0, 0, -10});
  // Kept as a handle so that the destructor can ask whether the camera still exists before
  // destroying it.
  camera_ = platform::Handle<platform::Camera>(camera);
  platform::UiLayout::Install();
  widgets_ = platform::UiEventSystem::Attach(engine.engine());
}

TouchScreen::~TouchScreen() {
  // Touches stop reaching the widgets before the presses under way are cancelled and the camera
  // goes.
  widgets_.Disconnect();
  platform::UiEventSystem::CancelAll();
  platform::SceneRenderer::SetPrePass(nullptr);
  if (platform::Camera* camera = camera_.Get()) platform::GameObject::DestroyImmediate(camera->gameObject());
  platform::Screen::SetSize(savedWidth_, savedHeight_);
}

::testing::AssertionResult Pressable(const platform::Selectable* widget, platform::Vector2* at) {
  if (widget == nullptr) return ::testing::AssertionFailure() << "no widget to press";
  platform::Vector2 point;
  if (std::optional<std::string> why = FindPoint(*widget, point)) {
    return ::testing::AssertionFailure()
           << "a finger cannot press " << platform::ScreenCheck::PathOf(widget->gameObject())
           << ": " << *why;
  }
  // Written only on success; after a failure the caller's point is unchanged.
  if (at) *at = point;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult PressWidget(HeadlessEngine& engine, const platform::Selectable* widget) {
  platform::Vector2 at;
  ::testing::AssertionResult can = Pressable(widget, &at);
  if (!can) return can;
  // A press must be seen to land: the widgets take the finger, and a button clicks.
  const std::string path = platform::ScreenCheck::PathOf(widget->gameObject());
  int downs = 0, clicks = 0;
  platform::Connection down =
      platform::UiEventSystem::AnyPressed().Connect([&downs](platform::Selectable*) { ++downs; });
  platform::Connection clicked;
  // Only a button has a click to wait for. For other widgets clicked stays unconnected, which
  // skips the last check below.
  if (const auto* button = dynamic_cast<const platform::Button*>(widget)) {
    clicked = const_cast<platform::Button*>(button)->onClick.Connect([&clicks] { ++clicks; });
  }
  engine.engine().input().FeedTouch(kFinger, platform::TouchPhase::Began, at);
  engine.Step();
  // The finger lifts at the point found before the press. A button that moves away during the
  // first step can therefore miss its click, and the last check reports that.
  engine.engine().input().FeedTouch(kFinger, platform::TouchPhase::Ended, at);
  engine.Step();
  // downs counts a press on any widget, so zero means that the touch reached none at all, not that
  // it hit the wrong one.
  if (downs == 0) {
    return ::testing::AssertionFailure()
           << "the finger on " << path
           << " reached no widget: nothing takes the engine's touches (UiEventSystem::Attach)";
  }
  if (clicked.IsConnected() && clicks == 0) {
    return ::testing::AssertionFailure()
           << "the press on " << path
           << " did not click it: it moved, went or was taken between finger down and up";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult PressWidget(HeadlessEngine& engine, const platform::Component* onObject) {
  if (onObject == nullptr) return ::testing::AssertionFailure() << "no widget to press";
  const auto* widget = onObject->GetComponent<platform::Selectable>();
  if (widget == nullptr) {
    return ::testing::AssertionFailure() << platform::ScreenCheck::PathOf(onObject->gameObject())
                                         << " has no widget a finger could press";
  }
  // widget is a Selectable pointer, so this picks the overload above and does not call itself.
  return PressWidget(engine, widget);
}

}  // namespace testing_support
