/*
 * Sends touches through the engine and the world touch feed to a FlickableButton and records what
 * OnFlick reports. The cases vary distance, duration and starting point, and one test calls
 * TouchAction directly to bring in a second finger.
 */
#include "ui/FlickableButton.h"

#include <gtest/gtest.h>

#include "platform/input/Collider2D.h"
#include "ui/WidgetTestFixture.h"
#include "ui/WorldTouchFeed.h"

namespace {

class FlickableButtonTest : public WidgetTestFixture {
 protected:
  void SetUp() override {
    WidgetTestFixture::SetUp();
    platform::GameObject* dagger = platform::GameObject::Create("Dagger");
    // Two units wide around the object, so it reaches one unit to each side and the case starting
    // at x = 1.5 begins beside it.
    dagger->AddComponent<platform::BoxCollider2D>()->size = {2, 2};
    flick = dagger->AddComponent<FlickableButton>();
    flick->FlickDistance = 5;
    flicks = flick->OnFlick.Connect([this](platform::Vector3 d) { seen.push_back(d); });
    // The battlefield path: the engine's touches, as world events, to the touchable objects.
    feed = WorldTouchFeed::Connect(&TouchableObject::DispatchTouch);
    engine.Step(1, dt);
  }

  FlickableButton* flick = nullptr;
  std::vector<platform::Vector3> seen;
  platform::Connection flicks, feed;
};

TEST_F(FlickableButtonTest, QuickLongSwipesThatBeginOnTheObjectFlick) {
  struct Case {
    const char* name;
    platform::Vector2 start, end;
    double seconds;
    bool flicks;
  };
  // With a distance of 5, a move of (3, 4) is exactly 5 long and counts, while (3, 3.9) is about
  // 4.92 and does not.
  const Case cases[] = {
      {"exactly the distance", {0, 0}, {3, 4}, 0.3, true},
      {"a little short", {0, 0}, {3, 3.9f}, 0.3, false},
      {"far and quick", {0.5f, 0}, {0.5f, -7}, 0.9, true},
      {"far but too slow", {0, 0}, {0, 7}, 1.1, false},
      {"began beside the object", {1.5f, 0}, {1.5f, 7}, 0.3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    Down(c.start.x, c.start.y);
    MoveTo((c.start.x + c.end.x) / 2, (c.start.y + c.end.y) / 2);
    // Two frames are taken off for the other touch steps, so the whole touch lasts about
    // `c.seconds`.
    Wait(c.seconds - 2 * dt);
    Up(c.end.x, c.end.y);
    ASSERT_EQ(seen.size(), c.flicks ? 1u : 0u);
    if (c.flicks) {
      EXPECT_FLOAT_EQ(seen[0].x, c.end.x - c.start.x);
      EXPECT_FLOAT_EQ(seen[0].y, c.end.y - c.start.y);
    }
    EXPECT_FALSE(flick->isDragging);
    EXPECT_EQ(flick->fingerIndex, -1);
    Wait(1.2);  // let any pending time-out pass
  }
}

TEST_F(FlickableButtonTest, OwnTouchCallbackSeesEveryEventFirst) {
  std::vector<TouchType> types;
  flick->onTouch = [&](int, TouchType type, const platform::Vector3&) { types.push_back(type); };
  Down(0, 0);
  MoveTo(1, 0);
  Up(6, 0);
  ASSERT_FALSE(types.empty());
  EXPECT_EQ(types.front(), TouchType::Began);
  EXPECT_EQ(types.back(), TouchType::Ended);
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(FlickableButtonTest, AnotherFingerEndingDoesNotFlick) {
  Down(0, 0, 0);
  platform::Vector3 start = flick->startPos;
  // Nine units would be far enough, but finger 7 is not the tracked one: nothing is reported and
  // the drag is still cleared.
  flick->TouchAction(7, TouchType::Ended, {start.x + 9, start.y, 0});
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(flick->isDragging);
  Up(0, 6, 0);
  EXPECT_TRUE(seen.empty());  // the tracked touch was forgotten
}

TEST_F(FlickableButtonTest, MissingColliderIsLogged) {
  logs.Clear();
  platform::GameObject::Create("Bare")->AddComponent<FlickableButton>();
  EXPECT_TRUE(logs.Contains("FlickableButton <Bare> requires a collider"));
}

}  // namespace
