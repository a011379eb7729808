/*
 * Feeds finger input through a headless engine and checks who receives it: the tap hook, the
 * touchable objects under the finger and the hold attack of a swipe surface. The fixture builds
 * two cameras, a HUD, a touch controller and a touch manager, and its helpers place colliders and
 * send touches given in battlefield units. Hooks and recorders write into the fixture's taps and
 * log, which the tests then read. Those two vectors live for a whole test, so the table-driven
 * tests clear them and destroy their objects between cases.
 */
#include "battle/input/TouchManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/input/BattleInputHooks.h"
#include "battle/input/LimitInputScript.h"
#include "battle/input/SwipingController.h"
#include "battle/input/TouchController.h"
#include "battle/input/TouchableButton.h"
#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/gfx/Camera.h"
#include "platform/input/Collider2D.h"
#include "platform/input/InputSystem.h"
#include "server/ServerLoadState.h"
#include "testing/HeadlessEngine.h"
#include "testing/HookSnapshot.h"
#include "testing/LogCapture.h"
#include "ui/HUD.h"
#include "ui/TouchableObject.h"

namespace {

using platform::GameObject;
using platform::TouchPhase;
using platform::Vector2;
using platform::Vector3;

// Records the touches it is handed, under its name.
class Recorder : public TouchableObject {
 public:
  // Must be set before the first touch arrives, since TouchAction writes through it unchecked;
  // Touchable points it at the fixture's log.
  std::vector<std::string>* log = nullptr;
  // Optional second record that keeps the finger id instead of the label; null leaves it out.
  std::vector<std::string>* fingers = nullptr;
  std::string label;
  void TouchAction(int id, TouchType type, const Vector3& position) override {
    TouchableObject::TouchAction(id, type, position);
    // The phase is written as its number, so a stroke over an object labelled coin gives coin:0,
    // coin:1 and coin:2 for began, moved and ended.
    log->push_back(label + ":" + std::to_string(static_cast<int>(type)));
    if (fingers)
      fingers->push_back(std::to_string(id) + ":" + std::to_string(static_cast<int>(type)));
  }
};

class TouchInputTest : public testing::Test {
 protected:
  void SetUp() override {
    // Starts from default hooks, so the two handlers set next are the ones this test chose. The
    // snapshot in hooks_ is built with the fixture, before this function changes anything.
    testing_support::HookSnapshot<BattleInputHooks, ServerLoadState>::ResetAll();
    ServerLoadState::Get().isGameLoaded = [] { return true; };
    BattleInputHooks::Get().playerTapHandler = [this](const Vector3& at) { taps.push_back(at); };
    platform::LayerMask::Define(ZVConst::LAYER_HUD, "HUD");
    // The two culling masks split the layers: this camera takes all but the HUD layer and the HUD
    // camera takes that one alone.
    main = MakeCamera("Main Camera", {0, 0, -10}, ~(1 << ZVConst::LAYER_HUD));
    main->gameObject()->SetTag("MainCamera");
    platform::Camera* hudCamera =
        MakeCamera("HUD Camera", {0, ZVConst::HUD_Y, -10}, 1 << ZVConst::LAYER_HUD);
    hudCamera->depth = 10;
    GameObject* hudRoot = GameObject::Create("HUD");
    // Kept inactive until HUDCamera is filled in, so the HUD component has its camera by the time
    // its object is switched on.
    hudRoot->SetActive(false);
    hudRoot->transform()->SetPosition({0, ZVConst::HUD_Y, 0});
    hudRoot->AddComponent<HUD>()->HUDCamera = platform::Handle<platform::Camera>(hudCamera);
    hudRoot->SetActive(true);
    controller = GameObject::Create("TouchController")->AddComponent<TouchController>();
    manager = GameObject::Create("TouchManager")->AddComponent<TouchManager>();
    engine.Step();
  }
  void TearDown() override { hooks_.Restore(); }

  // Both cameras get the same size and resolution. A point seen by one therefore shares its pixel
  // with the point at the same offset from the other, which is what HudCollider relies on.
  platform::Camera* MakeCamera(const char* name, Vector3 at, int mask) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* camera = go->AddComponent<platform::Camera>();
    camera->orthographicSize = 9.6f;
    camera->SetPixelSize(540, 960);
    camera->cullingMask = mask;
    return camera;
  }
  template <typename T = Recorder>
  T* Touchable(const std::string& label, Vector3 at, bool swallow = false) {
    // The 2 by 2 box reaches one unit to each side of the given point; the z of that point sets
    // the object's place in the front to back order.
    GameObject* go = GameObject::Create(label);
    go->transform()->SetPosition(at);
    go->AddComponent<platform::BoxCollider2D>()->size = {2, 2};
    T* object = go->AddComponent<T>();
    object->swallowTouch = swallow;
    // Has to be decided at compile time: other touchable types have no log or label, and the
    // assignments would not compile for them.
    if constexpr (std::is_same_v<T, Recorder>) {
      object->log = &log;
      object->label = label;
    }
    return object;
  }
  // A HUD collider over the battlefield point.
  GameObject* HudCollider(Vector2 battlefield, const std::string& tag = "") {
    GameObject* go = GameObject::Create("HudButton");
    go->SetLayer(ZVConst::LAYER_HUD);
    // Shifted by HUD_Y, as the HUD camera is, so the collider covers the same pixel as the
    // battlefield point it is named for.
    go->transform()->SetPosition({battlefield.x, battlefield.y + ZVConst::HUD_Y, 0});
    go->AddComponent<platform::BoxCollider2D>()->size = {2, 2};
    if (!tag.empty()) go->SetTag(tag);
    return go;
  }
  // The input system is fed pixels, so the battlefield point goes through the main camera first.
  // One engine step follows each event, which gives every phase a frame of its own.
  void Touch(int finger, TouchPhase phase, Vector2 battlefield) {
    const Vector3 screen = main->WorldToScreenPoint({battlefield.x, battlefield.y, 0});
    engine.engine().input().FeedTouch(finger, phase, {screen.x, screen.y});
    engine.Step();
  }
  // Down, one move, up.
  void Stroke(Vector2 at, int finger = 0) {
    // The move of 0.1 stays well inside a 2 by 2 collider centred on the start.
    Touch(finger, TouchPhase::Began, at);
    Touch(finger, TouchPhase::Moved, {at.x + 0.1f, at.y});
    Touch(finger, TouchPhase::Ended, {at.x + 0.1f, at.y});
  }

  testing_support::HeadlessEngine engine;
  testing_support::LogCapture logs;
  platform::Camera* main = nullptr;
  TouchController* controller = nullptr;
  TouchManager* manager = nullptr;
  std::vector<Vector3> taps;
  std::vector<std::string> log;

 private:
  testing_support::HookSnapshot<BattleInputHooks, ServerLoadState> hooks_;
};

// The tag Mask matches the manager's tagMask, so a HUD collider carrying it does not block the
// battlefield. For the plain HUD button neither the begin nor the later move and end may reach the
// coin.
TEST_F(TouchInputTest, ATouchThatBeginsOnTheHudIsIgnoredForItsWholeLife) {
  struct Case {
    const char* name;
    bool hudCollider;
    const char* tag;
    int expectedTaps;
    std::vector<std::string> expectedLog;
  };
  const Case cases[] = {
      {"the battlefield", false, "", 1, {"coin:0", "coin:1", "coin:2"}},
      {"a HUD button", true, "", 0, {}},
      {"a HUD collider tagged Mask", true, "Mask", 1, {"coin:0", "coin:1", "coin:2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    taps.clear();
    log.clear();
    // The coin's z of -16 is smaller than the camera's -10, and it must still be found under the
    // finger.
    Recorder* coin = Touchable("coin", {1, 2, -16});
    GameObject* hud = c.hudCollider ? HudCollider({1, 2}, c.tag) : nullptr;
    engine.Step();
    Stroke({1, 2});
    EXPECT_EQ(static_cast<int>(taps.size()), c.expectedTaps);
    EXPECT_EQ(log, c.expectedLog);
    EXPECT_TRUE(manager->allTouchedGOs.empty()) << "the entry goes when the touch ends";
    // A coin left over from one case would add its own entries to the next case's log.
    GameObject::DestroyImmediate(coin->gameObject());
    if (hud) GameObject::DestroyImmediate(hud);
  }
}

// The swipe surface stands deepest, at z 50, yet is expected first; the recorders follow by rising
// z, -5, 0 and 5. An object that swallows still gets the touch itself, and those after it get
// nothing.
TEST_F(TouchInputTest, TouchablesGetTheTouchSwipeSurfaceFirstThenFrontToBackUntilOneSwallows) {
  struct Case {
    const char* name;
    bool swipeSwallows, middleSwallows;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"nothing swallows", false, false, {"swipe", "front:0", "middle:0", "back:0"}},
      {"the middle one swallows", false, true, {"swipe", "front:0", "middle:0"}},
      {"the swipe surface swallows", true, false, {"swipe"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    // Made back to front, so hit order alone would not give the expected order.
    Recorder* back = Touchable("back", {0, 0, 5});
    Recorder* middle = Touchable("middle", {0, 0, 0}, c.middleSwallows);
    Recorder* front = Touchable("front", {0, 0, -5});
    auto* swipe = Touchable<SwipingController>("swipe", {0, 0, 50}, c.swipeSwallows);
    // The swipe surface is no Recorder, so its onTouch callback writes the entry, without a phase
    // number.
    swipe->onTouch = [this](int, TouchType type, const Vector3&) {
      if (type == TouchType::Began) log.push_back("swipe");
    };
    engine.Step();
    Touch(0, TouchPhase::Began, {0, 0});
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(taps.size(), 1u) << "a battlefield tap is made whatever lies under the finger";
    // Closes the touch while its objects still exist, so finger 0 is free to begin again in the
    // next case.
    Touch(0, TouchPhase::Ended, {0, 0});
    taps.clear();
    for (TouchableObject* o : std::vector<TouchableObject*>{back, middle, front, swipe}) {
      GameObject::DestroyImmediate(o->gameObject());
    }
  }
}

// Two touches may be active at once. Fingers 1 and 2 fill the set, so finger 3 must never show up
// in it or reach the target.
TEST_F(TouchInputTest, AThirdFingerIsIgnoredForItsWholeLifeAndACancelEndsATouch) {
  Recorder* target = Touchable("target", {0, 0, 0});
  std::vector<std::string> fingers;
  target->fingers = &fingers;
  engine.Step();
  Touch(1, TouchPhase::Began, {0, 0});
  Touch(2, TouchPhase::Began, {0, 0});
  Touch(3, TouchPhase::Began, {0, 0});
  EXPECT_EQ(controller->activeTouchIDs, (std::set<int>{1, 2}));
  Touch(1, TouchPhase::Canceled, {0, 0});
  EXPECT_EQ(controller->activeTouchIDs, (std::set<int>{2}));
  EXPECT_NE(std::find(fingers.begin(), fingers.end(), "1:2"), fingers.end())
      << "a cancelled touch is reported as ended";
  // Finger 1 is gone by now and a place is free, but a finger refused at its begin may not slip in
  // through a later move.
  Touch(3, TouchPhase::Moved, {0.2f, 0});
  Touch(3, TouchPhase::Ended, {0.2f, 0});
  for (const std::string& event : fingers) {
    EXPECT_NE(event.rfind("3:", 0), 0u) << "the third finger stays ignored: " << event;
  }
  EXPECT_EQ(taps.size(), 2u);
  EXPECT_EQ(controller->GetTouchBeganPosition(3), Vector2()) << "an unknown finger";
  GameObject::DestroyImmediate(target->gameObject());
}

TEST_F(TouchInputTest, NothingIsReadBeforeTheGameHasLoaded) {
  // Overrides the loaded answer that SetUp installed; the stroke must then produce neither a tap
  // nor a touch.
  ServerLoadState::Get().isGameLoaded = [] { return false; };
  Recorder* target = Touchable("target", {0, 0, 0});
  engine.Step();
  Stroke({0, 0});
  EXPECT_TRUE(taps.empty());
  EXPECT_TRUE(log.empty());
  GameObject::DestroyImmediate(target->gameObject());
}

TEST_F(TouchInputTest, AHeldFingerAttacksEveryTenthOfASecondAtWhereTheHoldBegan) {
  // The limiter's state is not part of the fixture, so it is reset both here and at the end to
  // keep tests apart.
  LimitInputScript::ResetAllForTests();
  std::vector<Vector3> swipes;
  BattleInputHooks::Get().playerSwipeHandler = [&swipes](const Vector3& at) {
    swipes.push_back(at);
  };
  GameObject::Create("Limiter")->AddComponent<LimitInputScriptUpdate>();
  auto* swipe = Touchable<SwipingController>("swipe", {0, 0, 50});
  swipe->isSwipingEnabled = true;
  swipe->isSwipingAllowed = true;
  engine.Step();
  Touch(0, TouchPhase::Began, {0.5f, 0.5f});
  // The finger rests on one spot while frames pass. The bounds of four and five allow for where
  // the first and last interval fall within the hold.
  for (int i = 0; i < 30; ++i) Touch(0, TouchPhase::Moved, {0.5f, 0.5f});
  EXPECT_GE(swipes.size(), 4u);
  EXPECT_LE(swipes.size(), 5u);
  for (const Vector3& at : swipes) EXPECT_FLOAT_EQ(at.x, 0.5f);
  Touch(0, TouchPhase::Ended, {0.5f, 0.5f});
  // Counted after the end event, so an attack made in that very frame is not taken for one that
  // came after the lift.
  const size_t held = swipes.size();
  engine.RunFor(0.5);
  EXPECT_EQ(swipes.size(), held) << "lifting the finger stops the hold";
  swipe->SetSwipingAllowed(false);
  Touch(0, TouchPhase::Began, {0.5f, 0.5f});
  engine.RunFor(0.5);
  EXPECT_EQ(swipes.size(), held) << "no swiping while it is not allowed";
  LimitInputScript::ResetAllForTests();
}

}  // namespace
