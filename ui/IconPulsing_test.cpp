#include "ui/IconPulsing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/core/RoutineRunner.h"
#include "platform/tween/TweenService.h"
#include "ui/WidgetTestFixture.h"

namespace {

using platform::GameObject;

class IconPulsingTest : public WidgetTestFixture {
 protected:
  IconPulsing* MakeIcon(const char* name, std::vector<Pulse> pulses, bool repeat = true) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    auto* icon = go->AddComponent<IconPulsing>();
    icon->repeat = repeat;
    icon->pulses = std::move(pulses);
    go->SetActive(true);
    return icon;
  }
  static float ScaleOf(const IconPulsing* icon) { return icon->transform()->localScale().x; }
  int RoutinesOf(const IconPulsing* icon) { return engine.engine().routines().CountOf(icon->id()); }
  // Up to 2 in a quarter second, back to 1 in a quarter second, no pause.
  static std::vector<Pulse> Breath() { return {{0.25f, 0.25f, 2.0f, 1.0f, 0.0f}}; }
};

TEST_F(IconPulsingTest, DisablingOneIconLeavesTheOthersPulsing) {
  IconPulsing* a = MakeIcon("A", Breath());
  IconPulsing* b = MakeIcon("B", Breath());
  Wait(0.6);
  a->SetEnabled(false);
  Wait(0.6);  // a's last tween has ended
  const float aStopped = ScaleOf(a);
  float bLow = ScaleOf(b), bHigh = ScaleOf(b);
  for (int frame = 0; frame < 96; ++frame) {  // 1.5 s
    engine.Step(1, dt);
    bLow = std::min(bLow, ScaleOf(b));
    bHigh = std::max(bHigh, ScaleOf(b));
    EXPECT_FLOAT_EQ(ScaleOf(a), aStopped);
  }
  EXPECT_GT(bHigh, 1.9f);
  EXPECT_LT(bLow, 1.1f);
  EXPECT_EQ(RoutinesOf(a), 0);
  EXPECT_EQ(RoutinesOf(b), 1);
}

TEST_F(IconPulsingTest, PulsesRunInOrderWithTheirPauses) {
  IconPulsing* icon =
      MakeIcon("Icon", {{0.25f, 0.25f, 2.0f, 1.5f, 0.5f}, {0.25f, 0.25f, 3.0f, 1.0f, 0.0f}});
  // The scales at which the icon turns, and how long it rested at each.
  std::vector<float> turns;
  std::vector<double> rests;
  float last = ScaleOf(icon);
  int direction = 0;
  double still = 0;
  for (int frame = 0; frame < 128; ++frame) {  // 2 s: one round and the start of the next
    engine.Step(1, dt);
    const float now = ScaleOf(icon);
    const int moving = now > last ? 1 : now < last ? -1 : 0;
    if (moving == 0) {
      still += dt;
    } else {
      if (moving != direction && direction != 0) {
        turns.push_back(last);
        rests.push_back(still);
      }
      direction = moving;
      still = 0;
    }
    last = now;
  }
  // A step's tween starts on the frame after its wait does, so it may end a frame short.
  const float frameShort = 0.1f;
  ASSERT_GE(turns.size(), 4u);
  EXPECT_NEAR(turns[0], 2.0f, frameShort);
  EXPECT_NEAR(turns[1], 1.5f, frameShort);
  EXPECT_NEAR(turns[2], 3.0f, frameShort);
  EXPECT_NEAR(turns[3], 1.0f, frameShort);
  EXPECT_GE(rests[1], 0.5);  // the first pulse's pause
  EXPECT_LT(rests[1], 0.6);
  EXPECT_LT(rests[3], 0.1);  // the second has none, and the round starts again
}

TEST_F(IconPulsingTest, WithNoPulsesItWaitsFrameByFrameWithoutScaling) {
  IconPulsing* icon = MakeIcon("Icon", {});
  for (int frame = 0; frame < 200; ++frame) engine.Step(1, dt);
  EXPECT_EQ(RoutinesOf(icon), 1);
  EXPECT_FLOAT_EQ(ScaleOf(icon), 1.0f);
  EXPECT_FALSE(platform::TweenService::Instance().IsTweening(icon->gameObject()));
  // Pulses given later are picked up on the next pass.
  icon->pulses = Breath();
  float peak = 1;
  for (int frame = 0; frame < 32; ++frame) {
    engine.Step(1, dt);
    peak = std::max(peak, ScaleOf(icon));
  }
  EXPECT_NEAR(peak, 2.0f, 0.1f);
}

TEST_F(IconPulsingTest, WithoutRepeatItEndsAtOnceWithoutPulsing) {
  IconPulsing* icon = MakeIcon("Icon", Breath(), false);
  EXPECT_EQ(RoutinesOf(icon), 0);
  Wait(1);
  EXPECT_FLOAT_EQ(ScaleOf(icon), 1.0f);
}

TEST_F(IconPulsingTest, EnablingAgainStartsOneRoutineOnly) {
  IconPulsing* icon = MakeIcon("Icon", Breath());
  icon->SetEnabled(false);
  icon->SetEnabled(true);
  icon->gameObject()->SetActive(false);
  icon->gameObject()->SetActive(true);
  EXPECT_EQ(RoutinesOf(icon), 1);
}

}  // namespace
