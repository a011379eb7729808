#pragma once
// Shared set-up of the widget tests: the interface fixture plus a camera that shows 100 pixels
// per world unit on a 500 x 1000 screen centred on the origin, the widgets attached to the
// engine's touches, and helpers that put fingers down, move and lift them at world points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "ui/MenuBarEvents.h"
#include "ui/TouchControllerHooks.h"
#include "ui/TouchableObject.h"
#include "ui/UiMessageHooks.h"
#include "ui/UiTestFixture.h"

class WidgetTestFixture : public UiTestFixture {
 protected:
  struct Sound {
    std::string name;
    std::string group;
    float volume;
  };

  void SetUp() override {
    UiTestFixture::SetUp();
    UiAudio::Get().playSound = [this](const std::string& sound, const std::string& group,
                                      float volume) {
      sounds.push_back(sound);
      played.push_back({sound, group, volume});
    };
    camera = platform::GameObject::Create("Camera")->AddComponent<platform::Camera>();
    camera->orthographicSize = 5;
    camera->SetPixelSize(500, 1000);
    camera->transform()->SetPosition({0, 0, -10});
    widgets = platform::UiEventSystem::Attach(engine.engine());
  }

  void TearDown() override {
    widgets.Disconnect();
    platform::UiEventSystem::CancelAll();
    TouchableObject::ResetDispatch();
    savedTouchHooks_.Restore();
    UiTestFixture::TearDown();
  }

  static platform::Vector2 Screen(float x, float y) { return {250 + x * 100, 500 + y * 100}; }

  static platform::RectTransform* Rect(const std::string& name, platform::GameObject* parent,
                                       platform::Vector2 size) {
    platform::GameObject* go = platform::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<platform::RectTransform>();
    rt->sizeDelta = size;
    return rt;
  }

  // Each runs one frame with the finger's new state.
  void Down(float x, float y, int finger = 0) {
    engine.engine().input().FeedTouch(finger, platform::TouchPhase::Began, Screen(x, y));
    engine.Step(1, dt);
  }
  void MoveTo(float x, float y, int finger = 0) {
    engine.engine().input().FeedTouch(finger, platform::TouchPhase::Moved, Screen(x, y));
    engine.Step(1, dt);
  }
  void Up(float x, float y, int finger = 0) {
    engine.engine().input().FeedTouch(finger, platform::TouchPhase::Ended, Screen(x, y));
    engine.Step(1, dt);
  }
  // Down on one frame, up on the next.
  void TapAt(float x, float y, int finger = 0) {
    Down(x, y, finger);
    Up(x, y, finger);
  }
  // A mouse in the window moves to the point, or leaves the window; one frame each.
  void HoverAt(float x, float y) {
    engine.engine().input().FeedMouseMove(Screen(x, y));
    engine.Step(1, dt);
  }
  void MouseLeaves() {
    engine.engine().input().FeedMouseLeave();
    engine.Step(1, dt);
  }
  // Frames of dt until `seconds` have passed; a finger that is down rests meanwhile.
  void Wait(double seconds) { engine.RunFor(seconds, dt); }

  // A power of two, so that frame times add up exactly.
  double dt = 1.0 / 64.0;
  platform::Camera* camera = nullptr;
  std::vector<Sound> played;
  platform::Connection widgets;

 private:
  testing_support::HookSnapshot<TouchControllerHooks, UiMessageHooks, MenuBarEvents>
      savedTouchHooks_;
};
