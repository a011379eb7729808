/*
 * Drives the tween service through a headless engine in fixed frame steps and checks the values,
 * callbacks and ids that result. Each test starts tweens on the fixture's object or on none, steps
 * a known number of frames and compares with results worked out by hand. Two small colourable
 * components record the colours written to them. The later tests cover sequences built from
 * tweens, and count casts while colour tweens run over a tree of objects.
 */
#include "platform/tween/TweenService.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/IColorable.h"
#include "testing/CastCount.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"

using platform::Ease;
using platform::GameObject;
using platform::TweenService;
using platform::Vector3;

namespace {

class Tint : public platform::Component, public platform::IColorable {
 public:
  platform::Color color = platform::Color::White();
  platform::Color GetColor() const override { return color; }
  void SetColor(const platform::Color& c) override { color = c; }
};

// Colourable through a second base, so its colour part sits away from its component part.
class TweenBadge : public platform::Component {
 public:
  int number = 0;
};
// The colour interface is not at the start of the object, so finding it from a component pointer
// has to shift the address. Its base TweenBadge, used alone, must not be taken for colourable.
class TweenGlow : public TweenBadge, public platform::IColorable {
 public:
  platform::Color color = platform::Color::White();
  platform::Color GetColor() const override { return color; }
  void SetColor(const platform::Color& c) override { color = c; }
};

class TweenTest : public ::testing::Test {
 protected:
  // Declared first, so the engine is up before the next members are initialised: without a current
  // service, Instance() would give the one that refuses every tween.
  testing_support::HeadlessEngine headless;
  TweenService& tweens = TweenService::Instance();
  GameObject* go = GameObject::Create("t");
};

TEST_F(TweenTest, MovesFromWhereItStandsWhenItBeginsAndCompletesOnce) {
  int completed = 0;
  int started = 0;
  auto t = tweens.MoveLocal(go, {10, 0, 0}, 1.0f)
               .SetDelay(0.5f)
               .SetOnStart([&] { ++started; })
               .SetOnComplete([&] { ++completed; });
  go->transform()->SetLocalPosition({2, 0, 0});  // before the delay ends: the start value
  headless.Step(4, 0.1);
  EXPECT_EQ(started, 0);
  headless.Step(1, 0.1);
  EXPECT_EQ(started, 1);
  // Five frames into the play, x is 2 + (10 - 2) * 0.5 = 6. A start value captured at creation,
  // where x was 0, would give 5 instead.
  headless.Step(5, 0.1);
  EXPECT_NEAR(go->transform()->localPosition().x, 6.0f, 1e-3);  // halfway, linear
  EXPECT_EQ(completed, 0);
  headless.Step(5, 0.1);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 10.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.valid());
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, EasingsStartAtZeroAndEndAtOneExceptPunch) {
  for (int i = 0; i <= static_cast<int>(Ease::Spring); ++i) {
    auto e = static_cast<Ease>(i);
    SCOPED_TRACE(platform::EaseName(e));
    EXPECT_NEAR(platform::EaseValue(e, 0), 0, 1e-3);
    // Punch swings out and comes back to where it started, so its value at the end is 0.
    EXPECT_NEAR(platform::EaseValue(e, 1), e == Ease::Punch ? 0 : 1, 1e-3);
    EXPECT_EQ(platform::ParseEase(platform::EaseName(e)), e);
  }
  EXPECT_GT(platform::EaseValue(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_GT(platform::EaseValue(Ease::Spring, 0.4f), 1.0f);
  EXPECT_FALSE(platform::ParseEase("Wobble"));
}

TEST_F(TweenTest, ReplacementCompletesTheRunningMoveAndOnlyTheNewOneArrives) {
  std::vector<int> done;
  tweens.Move(go, {10, 0, 0}, 1.0f).SetOnComplete([&] { done.push_back(1); });
  auto scale = tweens.Scale(go, {2, 2, 2}, 1.0f);
  headless.Step(5, 0.1);
  // A world move and a local move count as one kind, so this ends the first at about x 5 and
  // starts from there. If the first still ran, it would pull x towards 10.
  tweens.MoveLocal(go, {0, 4, 0}, 1.0f)
      .SetOnComplete([&] { done.push_back(2); })
      .ReplaceRunning(true);
  // No frame has passed since the replacement: the old tween's completion ran inside
  // ReplaceRunning.
  EXPECT_EQ(done, std::vector<int>{1});
  EXPECT_TRUE(scale.valid());  // another kind is left alone
  headless.Step(11, 0.1);
  EXPECT_EQ(done, (std::vector<int>{1, 2}));
  Vector3 p = go->transform()->localPosition();
  EXPECT_FLOAT_EQ(p.y, 4.0f);
  EXPECT_NEAR(p.x, 0.0f, 1e-4);
}

TEST_F(TweenTest, CapacityOverflowIsRefusedWithErrorAndFreedSlotsAreReused) {
  testing_support::LogCapture logs;
  tweens.Init(2);
  auto a = tweens.MoveLocal(go, {1, 0, 0}, 0.1f);
  auto b = tweens.Scale(go, {2, 2, 2}, 1.0f);
  auto c = tweens.Rotate(go, {0, 0, 90}, 1.0f);
  EXPECT_TRUE(a.valid());
  EXPECT_TRUE(b.valid());
  EXPECT_FALSE(c.valid());
  c.SetEase(Ease::OutBack).SetOnComplete([] {});  // no-ops on a refused tween
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 1);
  // The 0.1 s move ends and gives its slot back, so the next Rotate fits although the scale still
  // holds the other one.
  headless.Step(2, 0.1);
  EXPECT_TRUE(tweens.Rotate(go, {0, 0, 90}, 1.0f).valid());
  EXPECT_NE(a.id(), 0u);
  EXPECT_FALSE(tweens.IsTweening(a.id()));  // a stale id stays dead after its slot is reused
  tweens.Init(TweenService::kDefaultCapacity);
}

TEST_F(TweenTest, CancelPerObjectWithOrWithoutCallbacksAndDestroyedTargetEndsSilently) {
  GameObject* other = GameObject::Create("o");
  int completed = 0;
  tweens.MoveLocal(go, {1, 0, 0}, 1.0f).SetOnComplete([&] { ++completed; });
  tweens.Scale(go, {2, 2, 2}, 1.0f).SetOnComplete([&] { ++completed; });
  // Adds 100 rather than 1, so a completion from the wrong object would stand out in the count.
  tweens.Scale(other, {2, 2, 2}, 1.0f).SetOnComplete([&] { completed += 100; });
  EXPECT_EQ(tweens.Cancel(go, true), 2);
  EXPECT_EQ(completed, 2);
  EXPECT_FALSE(tweens.IsTweening(go));
  GameObject::Destroy(other);
  // Two seconds, well past the scale's end, so a completion that was merely late would show up
  // too.
  headless.Step(20, 0.1);
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, PingPongLoopsAlphaAndValueTweens) {
  auto* tint = go->AddComponent<Tint>();
  // The first play takes alpha from 1 to 0 in ten frames, and the second, reversed, brings it back
  // in the next ten.
  tweens.Alpha(go, 0.0f, 1.0f).SetLoops(2, platform::LoopType::PingPong);
  std::vector<float> values;
  tweens.Value(nullptr, 0.0f, 10.0f, 0.2f, [&](float v) { values.push_back(v); });
  headless.Step(10, 0.1);
  EXPECT_NEAR(tint->color.a, 0.0f, 1e-4);
  EXPECT_FLOAT_EQ(tint->color.r, 1.0f);  // alpha only
  headless.Step(10, 0.1);
  EXPECT_NEAR(tint->color.a, 1.0f, 1e-4);
  // The 0.2 s tween writes 5 and then 10 and is called no more, although twenty frames run.
  ASSERT_EQ(values.size(), 2u);
  EXPECT_NEAR(values[0], 5.0f, 1e-4);
  EXPECT_FLOAT_EQ(values[1], 10.0f);
}

// Each frame's value is the start plus the span times the ease of the progress, reversed on the
// way back of a ping-pong; Linear (most tweens) is worked out without the ease table's call, so
// it is compared here with the table exactly, as are two curved eases.
TEST_F(TweenTest, ValuesFollowTheEaseOfTheProgressExactlyBothWays) {
  // Frames of 0.125 s over 0.5 s: the progress is exactly a quarter step each frame.
  const float expectedProgress[] = {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0};
  for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::Spring}) {
    SCOPED_TRACE(platform::EaseName(ease));
    std::vector<float> values;
    tweens.Value(nullptr, 2.0f, 7.0f, 0.5f, [&](float v) { values.push_back(v); })
        .SetEase(ease)
        .SetLoops(2, platform::LoopType::PingPong);
    // The two plays take eight frames; the two extra frames show that nothing is written after the
    // end.
    headless.Step(10, 0.125);
    ASSERT_EQ(values.size(), std::size(expectedProgress));
    for (size_t i = 0; i < values.size(); ++i) {
      SCOPED_TRACE(i);
      // Exact equality holds only while this expression has the same form as the one in Apply, so
      // that both round alike.
      EXPECT_EQ(values[i], 2.0f + (7.0f - 2.0f) * platform::EaseValue(ease, expectedProgress[i]));
    }
  }
}

TEST_F(TweenTest, IgnoreTimeScaleRunsWhilePaused) {
  platform::Time::SetTimeScale(0);
  auto frozen = tweens.MoveLocal(go, {1, 0, 0}, 0.5f);
  GameObject* ui = GameObject::Create("ui");
  tweens.MoveLocal(ui, {1, 0, 0}, 0.5f).SetIgnoreTimeScale();
  // With a time scale of 0 the scaled step is 0, so the first tween begins but stays at its start,
  // while the unscaled one passes its 0.5 s.
  headless.Step(6, 0.1);
  EXPECT_FLOAT_EQ(ui->transform()->localPosition().x, 1.0f);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0.0f);
  EXPECT_TRUE(frozen.valid());
  platform::Time::SetTimeScale(1);
}

TEST_F(TweenTest, DelayedCallAndTweenStartedFromACompletionCallback) {
  int chained = 0;
  // The outer call completes in the third frame, even if summing 0.1 s steps leaves a tiny
  // remainder. The inner one is created during that tick, so even with no delay it waits for the
  // fourth frame.
  tweens.DelayedCall(nullptr, 0.3f, [&] { tweens.DelayedCall(nullptr, 0, [&] { ++chained; }); });
  headless.Step(3, 0.1);
  EXPECT_EQ(chained, 0);
  headless.Step(1, 0.1);
  EXPECT_EQ(chained, 1);
}

}  // namespace

#include "platform/tween/TweenSequence.h"

namespace {

TEST_F(TweenTest, SequenceRunsStepsOneAfterAnotherAndCancelsTheRest) {
  std::vector<std::string> order;
  platform::TweenSequence seq;
  seq.Append(tweens.MoveLocal(go, {1, 0, 0}, 0.2f).SetOnComplete([&] { order.push_back("move"); }))
      .Join(tweens.Scale(go, {2, 2, 2}, 0.1f).SetOnComplete([&] { order.push_back("scale"); }))
      .AppendInterval(0.1f)
      .AppendCallback([&] { order.push_back("call"); })
      .Append(tweens.MoveLocal(go, {1, 5, 0}, 0.2f).SetOnComplete([&] { order.push_back("up"); }));
  // 0.2 s for the move, 0.1 s for the interval and 0.2 s for the last move; the joined scale runs
  // beside the first move and adds nothing.
  EXPECT_NEAR(seq.duration(), 0.5f, 1e-5);
  headless.Step(3, 0.1);
  EXPECT_EQ(order, (std::vector<std::string>{"scale", "move", "call"}));
  EXPECT_NEAR(go->transform()->localPosition().y, 0.0f, 1e-4);  // starts from where it stood
  // One frame into the 0.2 s move from y 0 to 5 is halfway, 2.5. Cancelling there keeps "up" from
  // being recorded.
  headless.Step(1, 0.1);
  EXPECT_NEAR(go->transform()->localPosition().y, 2.5f, 1e-3);
  seq.Cancel();
  headless.Step(5, 0.1);
  EXPECT_EQ(order.size(), 3u);
  EXPECT_FALSE(seq.IsPlaying());
}

}  // namespace

namespace {

TEST_F(TweenTest, ColourTweensReachEveryColourableOfATreeWithoutACastPerFrame) {
  if (!testing_support::CastCountingAvailable()) GTEST_SKIP() << "casts are not counted here";
  go->AddComponent<TweenBadge>();  // not colourable, passed over
  auto* top = go->AddComponent<Tint>();
  GameObject* child = GameObject::Create("child", go);
  auto* glow = child->AddComponent<TweenGlow>();
  auto* second = child->AddComponent<Tint>();
  // Created before the alpha tween, so it writes first in each frame. In the other order its alpha
  // of 1 would overwrite the 0.5 expected on the glow.
  tweens.ColorTo(go, platform::Color{0, 0, 0, 1}, 1.0f).SetRecursive();
  tweens.Alpha(child, 0.5f, 1.0f);  // one colourable only: the first
  headless.Step(1, 0.1);            // each kind of component is sorted out on its first pass
  const testing_support::CastCount count;
  // Thirteen frames in all, past the 1 s both tweens take, so the count covers their running
  // frames and their end.
  headless.Step(12, 0.1);
  EXPECT_EQ(count.casts(), 0);
  for (const platform::Color* c : {&top->color, &glow->color, &second->color}) {
    EXPECT_FLOAT_EQ(c->r, 0.0f);
    EXPECT_FLOAT_EQ(c->g, 0.0f);
  }
  EXPECT_FLOAT_EQ(glow->color.a, 0.5f) << "the first colourable of the child is the glow";
  // The second colourable of the child is reached by the recursive colour tween only, so it keeps
  // that tween's alpha of 1.
  EXPECT_FLOAT_EQ(second->color.a, 1.0f);
}

}  // namespace
