/*
 * Checks the depth comparer, the click button and the moving tap target without real input: the
 * tests call TouchAction and Move directly on objects made by the fixture. The seeded random
 * generator makes the runs with random target points repeatable. Positions and target points are
 * then compared with values worked out from the set-up.
 */
#include "battle/input/TouchableButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "battle/input/MovableQTE.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/GameObject.h"
#include "platform/input/Collider2D.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"

namespace {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

class TouchableTest : public testing::Test {
 protected:
  template <typename T>
  T* Make(Vector3 at, bool collider = true) {
    GameObject* go = GameObject::Create("Touchable");
    // The object stays inactive until place and collider are set, because a button looks for its
    // collider in Awake and would otherwise report it missing.
    go->SetActive(false);
    go->transform()->SetPosition(at);
    if (collider) go->AddComponent<platform::BoxCollider2D>()->size = {2, 2};
    T* object = go->AddComponent<T>();
    go->SetActive(true);
    return object;
  }
  testing_support::HeadlessEngine engine;
  testing_support::LogCapture logs;
};

TEST_F(TouchableTest, TheComparerSortsFrontToBackWithMissingObjectsLast) {
  auto* back = Make<TouchableObject>({0, 0, 3});
  auto* front = Make<TouchableObject>({0, 0, -3});
  // Differs from front in x and y alone, to show that depth is the sole thing compared.
  auto* same = Make<TouchableObject>({5, 5, -3});
  // Nulls stand at both ends of the input, so the sort has to move one of them and keep the other
  // last.
  std::vector<TouchableObject*> list{nullptr, back, front, nullptr};
  std::stable_sort(list.begin(), list.end(), TouchableObjectComparer::Get());
  EXPECT_EQ(list, (std::vector<TouchableObject*>{front, back, nullptr, nullptr}));
  const TouchableObjectComparer& compare = TouchableObjectComparer::Get();
  EXPECT_EQ(compare.Compare(nullptr, nullptr), 0);
  EXPECT_EQ(compare.Compare(front, same), 0) << "equal depth ties";
  EXPECT_GT(compare.Compare(nullptr, back), 0);
  EXPECT_LT(compare.Compare(back, nullptr), 0);
}

// The collider spans -1 to 1 on both axes, so 0.5 lies inside and 1.5 outside. The button stands
// at z 7 while the touches come at 0 and -500, which must make no difference.
TEST_F(TouchableTest, AButtonClicksOnItsTriggerPhaseInsideItsColliderWhateverTheDepth) {
  struct Case {
    const char* name;
    TouchType type;
    Vector3 at;
    bool clicks;
  };
  const Case cases[] = {
      {"an end inside", TouchType::Ended, {0.5f, 0.5f, 0}, true},
      {"an end inside, far in front of the collider", TouchType::Ended, {0.5f, 0.5f, -500}, true},
      {"a begin inside", TouchType::Began, {0.5f, 0.5f, 0}, false},
      {"an end outside", TouchType::Ended, {1.5f, 0, 0}, false},
  };
  auto* button = Make<TouchableButton>({0, 0, 7});
  int clicks = 0, touches = 0;
  platform::Connection click = button->OnClick.Connect([&clicks] { ++clicks; });
  button->onTouch = [&touches](int, TouchType, const Vector3&) { ++touches; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = touches = 0;
    button->TouchAction(0, c.type, c.at);
    EXPECT_EQ(touches, 1) << "every touch reaches onTouch";
    EXPECT_EQ(clicks, c.clicks ? 1 : 0);
  }
}

TEST_F(TouchableTest, AButtonWithoutAColliderSaysSo) {
  // Built without a collider on purpose; the name in the expected message is the one Make gives
  // its objects.
  Make<TouchableButton>({0, 0, 0}, false);
  EXPECT_TRUE(logs.Contains("TouchableButton <Touchable> requires a collider"));
}

// With tapsToMove at 3, nine taps must move the target on taps 3, 6 and 9 and raise the event
// three times, once for each move.
TEST_F(TouchableTest, ATapTargetMovesOnEveryThirdTapAndSaysSoOnce) {
  ZVTool::SharedRandom().seed(3);
  auto* target = Make<CustomMovableQTE>({0, 0, 0});
  target->tapsToMove = 3;
  target->SetMoveCondition(MoveCondition::Taps);
  int reached = 0;
  platform::Connection heard = target->OnMultipleTapsReached.Connect([&reached] { ++reached; });
  std::vector<int> movedOn;
  for (int tap = 1; tap <= 9; ++tap) {
    // A move shows as a changed targetPoint, not as a changed transform, since no Move call runs
    // in this loop.
    const Vector2 before = target->targetPoint;
    // Tapped at its own position, so the touch is sure to lie on the target.
    target->TouchAction(0, TouchType::Ended, target->transform()->position());
    if (!(target->targetPoint == before)) movedOn.push_back(tap);
  }
  EXPECT_EQ(movedOn, (std::vector<int>{3, 6, 9}));
  EXPECT_EQ(reached, 3);
}

// Covers the three sizes of a path. Several points never give the same index twice running, a
// single point can but repeat, and an empty path gives the origin when unordered but leaves the
// target alone when ordered.
TEST_F(TouchableTest, UnorderedPointsNeverRepeatTheCurrentOneAndOnePointRepeatsItself) {
  ZVTool::SharedRandom().seed(5);
  auto* target = Make<CustomMovableQTE>({0, 0, 0});
  target->moveLocationType = MoveLocationType::UnorderedPoints;
  target->SetTargetPoints({{1, 1}, {2, 2}, {3, 3}});
  // Fifty draws from three points make it very unlikely that a picker allowing repeats would pass
  // by luck.
  for (int i = 0; i < 50; ++i) {
    const int previous = target->pointIndex;
    target->SetTargetPoint();
    EXPECT_NE(target->pointIndex, previous);
  }
  target->SetTargetPoints({{4, 4}});
  for (int i = 0; i < 3; ++i) {
    target->SetTargetPoint();
    EXPECT_EQ(target->targetPoint, (Vector2{4, 4}));
  }
  target->SetTargetPoints({});
  target->SetTargetPoint();
  EXPECT_EQ(target->targetPoint, Vector2()) << "an empty path gives the origin";
  target->moveLocationType = MoveLocationType::OrderedPoints;
  const Vector2 kept = target->targetPoint;
  target->SetTargetPoint();
  EXPECT_EQ(target->targetPoint, kept) << "no path to follow: the target stays";
}

// The first half checks that arrival at (1, 0) selects (-1, 0) within the same Move call; the
// second checks the limits of the box.
TEST_F(TouchableTest, AConstantTargetPicksItsNextPointOnArrivalAndStaysInItsBox) {
  auto* target = Make<CustomMovableQTE>({0, 0, 0});
  target->moveLocationType = MoveLocationType::OrderedPoints;
  target->SetTargetPoints({{1, 0}, {-1, 0}});
  target->SetMoveCondition(MoveCondition::Constant);
  target->targetPoint = {1, 0};
  target->Move(1.0f / 60);  // Instant: it arrives and at once heads for the next point
  EXPECT_FLOAT_EQ(target->transform()->position().x, 1);
  EXPECT_EQ(target->targetPoint, (Vector2{-1, 0}));

  // With no move condition, reaching a target does not choose another, so the limits are tested
  // alone.
  target->SetMoveCondition(MoveCondition::None);
  target->transform()->SetPosition({10, -20, 4});
  // Position and target both lie outside the box, so the expected 3 and -5 can come only from the
  // limits.
  target->targetPoint = {20, -30};
  target->Move(1.0f / 60);
  EXPECT_FLOAT_EQ(target->transform()->position().x, 3) << "pulled back to the box edge";
  EXPECT_FLOAT_EQ(target->transform()->position().y, -5);
  EXPECT_FLOAT_EQ(target->transform()->position().z, 4) << "it keeps its own depth";
}

}  // namespace
