/*
 * Checks Transform through small GameObject trees: placement under a turned and scaled parent,
 * exact float results of the world setters, reparenting, sibling order and path lookup. The
 * bit-for-bit tests run tables of parents against tables of points or steps and compare with a
 * second, plainer computation. The later tests cover what depends on the tree: activation,
 * component lookups, Update hooks that throw, and hit tests under a parent scaled to zero.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/input/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"

using platform::GameObject;
using platform::Vector3;

namespace {

// A tolerance is needed because the float cosine of 90 degrees is not exactly 0.
void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

class TransformTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the engine exists before the two objects are
  // created.
  testing_support::HeadlessEngine headless;
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
};

TEST_F(TransformTest, WorldPositionComposesTranslationRotationAndScale) {
  parent->transform()->SetLocalPosition({10, 0, 1});
  parent->transform()->SetLocalEulerAngles({0, 0, 90});
  parent->transform()->SetLocalScale({2, 2, 1});
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->SetLocalPosition({1, 0, 2});
  // The child's (1, 0) is doubled to (2, 0), turned to (0, 2) and moved to (10, 2); z is 1 + 1 * 2
  // = 3.
  ExpectNear(child->transform()->position(), {10, 2, 3});
  child->transform()->SetPosition({10, 4, 3});
  // The way back: (10, 4) less the parent's (10, 0) is (0, 4), turned back (4, 0), halved (2, 0);
  // z is 3 - 1 = 2.
  ExpectNear(child->transform()->localPosition(), {2, 0, 2});
  ExpectNear(child->transform()->lossyScale(), {2, 2, 1});
  ExpectNear(child->transform()->eulerAngles(), {0, 0, 90});
}

// SetPosition under a parent is the parent's world matrix inverted onto the point. Computed the
// plain way here (the matrix as the parent composes it, then the general inverse) and compared
// bit for bit, signed zeros included: the game's line depends on every bit of a position.
Vector3 PlainInverse(const Vector3& pos, float turn, const Vector3& scale, const Vector3& w) {
  // The operations keep the grouping used in LocalMatrix and InversePoint. Float arithmetic is not
  // associative, so a regrouped formula could differ in the last bits and fail the comparison.
  const float r = turn * (std::numbers::pi_v<float> / 180.0f);
  const float cs = std::cos(r), sn = std::sin(r);
  const float a = cs * scale.x, b = sn * scale.x, c = -sn * scale.y, d = cs * scale.y;
  const float det = a * d - b * c;
  const float x = w.x - pos.x;
  const float y = w.y - pos.y;
  Vector3 out;
  if (det != 0) {
    out.x = (d * x - c * y) / det;
    out.y = (-b * x + a * y) / det;
  }
  out.z = scale.z != 0 ? (w.z - pos.z) / scale.z : 0;
  return out;
}

// Every bit of each coordinate, signed zeros and NaNs included.
void ExpectSameBits(const Vector3& got, const Vector3& want) {
  // A float comparison would accept -0 for +0 and reject a NaN against itself, so the raw bits are
  // compared.
  EXPECT_EQ(std::bit_cast<uint32_t>(got.x), std::bit_cast<uint32_t>(want.x));
  EXPECT_EQ(std::bit_cast<uint32_t>(got.y), std::bit_cast<uint32_t>(want.y));
  EXPECT_EQ(std::bit_cast<uint32_t>(got.z), std::bit_cast<uint32_t>(want.z));
}

// A parent's placement for the bit-for-bit tables; `has` false leaves the child a root.
struct ParentPlacement {
  const char* name;
  Vector3 pos;
  float turn;
  Vector3 scale;
  // Last and defaulted, so rows that do have a parent can leave it out.
  bool has = true;
};

void Place(GameObject* parent, const ParentPlacement& p) {
  // Sets all three local values, so nothing of the previous table row remains on the shared
  // parent.
  parent->transform()->SetLocalPosition(p.pos);
  parent->transform()->SetLocalEulerAngles({0, 0, p.turn});
  parent->transform()->SetLocalScale(p.scale);
}

TEST_F(TransformTest, SettingAWorldPositionKeepsEveryBitOfThePlainInverse) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // Row order matters: the -0 turn has to follow a row with a nonzero turn. After a turn of 0,
  // LocalMatrix would see -0 as the same angle and keep a sine of +0, while PlainInverse takes the
  // sine of -0 afresh.
  const ParentPlacement parents[] = {
      {"at the origin", {0, 0, 0}, 0, {1, 1, 1}},
      {"moved", {-3.5f, 97.7f, -2}, 0, {1, 1, 1}},
      {"scaled", {1, -1, 0}, 0, {2, 0.5f, 1}},
      {"scaled in depth", {1, 1, 1}, 0, {1, 1, 3}},
      {"mirrored", {0, 0, 0}, 0, {-1, 1, 1}},
      {"turned", {4, 0, 0}, 90, {1, 1, 1}},
      // Turned back from 90 to -0 degrees: the sine is -0, so the matrix's zeros swap signs.
      {"turned back by minus nothing", {1, 2, 0}, -0.0f, {1, 1, 1}},
      {"flattened", {0, 0, 0}, 0, {0, 1, 0}},
  };
  // The infinite points show that multiplying by a zero matrix entry may not be skipped. Under the
  // parent at the origin, {1, -kInf, 0} gives x = 1 - (-0 * -infinity), which is NaN and not 1.
  const Vector3 points[] = {{0, 0, 0},        {-0.0f, -0.0f, -0.0f}, {-0.0f, 3, 1},
                            {2.5f, -0.0f, 0}, {-7.25f, -1e-30f, 4},  {1e30f, -3, -16.2f},
                            {kInf, 2, 0},     {1, -kInf, 0},         {std::nanf(""), 1, 0}};
  // Attached once for the whole table; each Place call then dirties the child through its parent.
  child->transform()->SetParent(parent->transform(), false);
  for (const ParentPlacement& p : parents) {
    SCOPED_TRACE(p.name);
    Place(parent, p);
    for (const Vector3& w : points) {
      SCOPED_TRACE(::testing::Message() << w.x << ", " << w.y << ", " << w.z);
      child->transform()->SetPosition(w);
      const Vector3 got = child->transform()->localPosition();
      const Vector3 want = PlainInverse(p.pos, p.turn, p.scale, w);
      ExpectSameBits(got, want);
    }
  }
}

TEST_F(TransformTest, MovingByAStepKeepsEveryBitOfReadingThenSettingThePosition) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const ParentPlacement parents[] = {
      {"none", {}, 0, {1, 1, 1}, false},
      {"at the origin", {0, 0, 0}, 0, {1, 1, 1}},
      {"moved", {-3.5f, 97.7f, -2}, 0, {1, 1, 1}},
      {"scaled and turned", {1, -1, 0}, 30, {2, 0.5f, 3}},
      {"turned back by minus nothing", {1, 2, 0}, -0.0f, {1, 1, 1}},
      {"flattened", {0, 0, 0}, 0, {0, 1, 0}},
  };
  const Vector3 starts[] = {{0, 0, 0}, {-0.0f, -0.0f, -0.0f}, {-7.25f, 1e-30f, 4}, {1e30f, -3, 0}};
  // A zero step is not a no-op either: -0 plus +0 is +0, so a start of -0 must change its sign
  // bit. The -0 step leaves it alone.
  const Vector3 steps[] = {{0, 0, 0},          {-0.0f, -0.0f, -0.0f}, {0.013f, -0.2f, 0.001f},
                           {-1e-30f, 5, -16}, {kInf, 0, 0},          {std::nanf(""), 1, 0}};
  // A second object takes the read-then-set route, so neither route starts from the other's
  // result.
  GameObject* plain = GameObject::Create("plain");
  for (const ParentPlacement& p : parents) {
    SCOPED_TRACE(p.name);
    Place(parent, p);
    // In the "none" row both objects are still roots and SetParent returns at once. The next row
    // attaches them, and later rows find the same parent and again change nothing.
    child->transform()->SetParent(p.has ? parent->transform() : nullptr, false);
    plain->transform()->SetParent(p.has ? parent->transform() : nullptr, false);
    for (const Vector3& start : starts) {
      for (const Vector3& step : steps) {
        SCOPED_TRACE(::testing::Message() << start.x << ", " << start.y << ", " << start.z
                                          << " by " << step.x << ", " << step.y << ", " << step.z);
        // Both go back to the start before each step, so rounding from one step does not carry
        // into the next.
        child->transform()->SetLocalPosition(start);
        plain->transform()->SetLocalPosition(start);
        child->transform()->MoveBy(step);
        plain->transform()->SetPosition(plain->transform()->position() + step);
        const Vector3 got = child->transform()->localPosition();
        const Vector3 want = plain->transform()->localPosition();
        ExpectSameBits(got, want);
      }
    }
  }
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalValues) {
  parent->transform()->SetLocalPosition({5, 5, 0});
  parent->transform()->SetLocalScale({2, 2, 2});
  child->transform()->SetLocalPosition({1, 1, 0});
  // Keeping the world placement stores local position (1 - 5) / 2 = -2 and local scale 1 / 2 =
  // 0.5.
  child->transform()->SetParent(parent->transform());
  ExpectNear(child->transform()->position(), {1, 1, 0});
  ExpectNear(child->transform()->lossyScale(), {1, 1, 1});
  // Without worldPositionStays the local -2 and 0.5 survive both the detach and the next attach,
  // so the child lands on 5 + 2 * -2 = 1 again.
  child->transform()->SetParent(nullptr, false);
  EXPECT_EQ(child->parent(), nullptr);
  child->transform()->SetParent(parent->transform(), false);
  ExpectNear(child->transform()->position(), {5 + 2 * -2, 5 + 2 * -2, 0});
  // The child was a root between the two calls; a count of 1 shows that it left the root list when
  // it was attached.
  EXPECT_EQ(platform::SceneManager::GetActiveScene()->rootCount(), 1);
}

TEST_F(TransformTest, SiblingOrderFindAndCycleRefusal) {
  GameObject* a = GameObject::Create("a", parent);
  GameObject* b = GameObject::Create("b", parent);
  GameObject* c = GameObject::Create("c", b);
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
  b->transform()->SetAsFirstSibling();
  EXPECT_EQ(parent->transform()->GetChild(0), b->transform());
  // Taking a out leaves one sibling, so 99 is clamped to 1, the last place.
  a->transform()->SetSiblingIndex(99);
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
  EXPECT_EQ(parent->transform()->Find("b/c"), c->transform());
  // A path that fails partway gives null, not the deepest match b.
  EXPECT_EQ(parent->transform()->Find("b/x"), nullptr);
  // This search names the root object first, while Transform::Find starts with the children.
  EXPECT_EQ(GameObject::Find("parent/b/c"), c);
  // The chain up from c is c, b, parent, so the new parent lies below the object being moved.
  parent->transform()->SetParent(c->transform());  // would be a cycle: ignored
  EXPECT_EQ(parent->parent(), nullptr);
}

TEST_F(TransformTest, ReparentingChangesActivationAndComponentLookups) {
  struct Marker : platform::Component {};
  parent->SetActive(false);
  auto* m = child->AddComponent<Marker>();
  child->transform()->SetParent(parent->transform());
  // The child's own active flag was not touched; it is inactive through its new parent.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(parent->GetComponentInChildren<Marker>(), nullptr);
  // Passing true lets the search include inactive objects.
  EXPECT_EQ(parent->GetComponentInChildren<Marker>(true), m);
  EXPECT_EQ(parent->GetComponentsInChildren<Marker>(true).size(), 1u);
  // The upward search begins at the object itself and finds the marker although the child is
  // inactive.
  EXPECT_EQ(child->GetComponentInParent<Marker>(), m);
  parent->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_EQ(m->GetComponentInChildren<Marker>(), m);
  EXPECT_EQ(GameObject::FindObjectOfType<Marker>(), m);
  child->SetActive(false);
  EXPECT_EQ(GameObject::FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(GameObject::FindObjectsOfType<Marker>(true).size(), 1u);
}

TEST_F(TransformTest, ThrowingHookIsLoggedAndOthersStillRun) {
  struct Thrower : platform::Component {
    void Update() override { throw std::runtime_error("bad value"); }
  };
  struct Counter : platform::Component {
    int n = 0;
    void Update() override { ++n; }
  };
  testing_support::LogCapture logs;
  parent->AddComponent<Thrower>();
  auto* counter = child->AddComponent<Counter>();
  headless.Step(2);
  EXPECT_EQ(counter->n, 2);
  // One error for each of the two frames: a hook that threw is called again in the next frame.
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 2);
  EXPECT_TRUE(logs.Contains("bad value"));
}

}  // namespace

namespace {

// A parent tweened to scale 0 leaves its children covering nothing: no hit test may answer yes
// for a point far away, as it would if every point mapped back to the origin.
TEST_F(TransformTest, AnObjectScaledToNothingIsHitNowhere) {
  child->transform()->SetParent(parent->transform(), false);
  auto* button = child->AddComponent<platform::Button>();
  button->hitSize = {1, 1};
  auto* box = child->AddComponent<platform::BoxCollider2D>();
  box->size = {1, 1};
  // The sprite and the rect sit one level deeper, so the zero scale reaches them through two
  // ancestors.
  GameObject* spriteObject = GameObject::Create("sprite", child);
  auto* sprite = spriteObject->AddComponent<platform::Sprite>();
  sprite->size = {1, 1};
  GameObject* rectObject = GameObject::Create("rect", child);
  auto* rect = rectObject->AddComponent<platform::RectTransform>();
  rect->sizeDelta = {1, 1};
  const Vector3 far{40, -25, 0};
  const Vector3 origin{0, 0, 0};
  // The unscaled row is the control: the far point misses and the origin hits. The others flatten
  // both axes, then x alone, which is enough to make the area zero.
  for (Vector3 scale : {Vector3{1, 1, 1}, Vector3{0, 0, 1}, Vector3{0, 1, 1}}) {
    SCOPED_TRACE(scale.x);
    parent->transform()->SetLocalScale(scale);
    const bool flat = scale.x == 0;
    EXPECT_EQ(child->transform()->HasZeroArea(), flat);
    EXPECT_FALSE(button->HitTest(far));
    EXPECT_FALSE(box->OverlapPoint({far.x, far.y}));
    EXPECT_FALSE(sprite->ContainsWorldPoint(far));
    EXPECT_FALSE(rect->ContainsWorldPoint(far));
    // The origin lies inside the unscaled shapes, but once flattened they must refuse even that
    // point.
    EXPECT_EQ(button->HitTest(origin), !flat);
    EXPECT_EQ(sprite->ContainsWorldPoint(origin), !flat);
  }
}

}  // namespace
