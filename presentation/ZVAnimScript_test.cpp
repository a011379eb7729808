/*
 * Runs ZVAnimScript in a headless engine and samples positions and scales between its operations.
 * The helpers build single operations and a script that starts with its fields already filled in.
 * The tests cover the timing of a single pass and its reset, repeating with disabling and
 * enabling, and the random shake without a recorded position.
 */
#include "presentation/ZVAnimScript.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "testing/HeadlessEngine.h"

namespace {

using platform::GameObject;
using platform::Vector3;

// The time is how long the tween runs and next is how long the sequence waits before the following
// operation. A null target leaves the script to move its own object.
ZVAnimationOperation Move(GameObject* target, float x, float y, float time, float next) {
  ZVAnimationOperation op;
  op.animationType = ZVAnimationType::Translation;
  op.translationOp.targetGO = target;
  op.translationOp.translateDist_X = x;
  op.translationOp.translateDist_Y = y;
  op.translationOp.translateTime = time;
  op.animationTime = next;
  return op;
}

// The target stays unset, so the scaling acts on the script's own object.
ZVAnimationOperation Grow(float to, float time, float next) {
  ZVAnimationOperation op;
  op.animationType = ZVAnimationType::Scaling;
  op.scaleOp.scaleTo = to;
  op.scaleOp.scaleTime = time;
  op.animationTime = next;
  return op;
}

// Built inactive, so that the script's fields are set before it first runs.
ZVAnimScript* MakeScript(GameObject* go, std::vector<ZVAnimationOperation> ops, bool reset,
                         bool repeat) {
  go->SetActive(false);
  auto* script = go->AddComponent<ZVAnimScript>();
  script->animationOperations = std::move(ops);
  script->resetAfterAnimation = reset;
  script->repeatingAnimation = repeat;
  go->SetActive(true);
  return script;
}

// The move runs from 0 to 0.2 seconds, the scaling from 0.5 to 0.7, and the reset comes at 1.0.
// The checks at about 0.3, 0.7 and 1.1 seconds fall between those moments, so a frame more or less
// does not matter.
TEST(ZVAnimScriptTest, OperationsFollowOnTheirTimesAndTheObjectIsPutBack) {
  testing_support::HeadlessEngine engine;
  GameObject* go = GameObject::Create("Banner");
  go->transform()->SetPosition({1, 2, 0});
  GameObject* other = GameObject::Create("Flag");
  other->transform()->SetPosition({-5, -5, 0});
  MakeScript(go, {Move(other, 3, 0, 0.2f, 0.5f), Grow(2, 0.2f, 0.5f)}, true, false);
  engine.RunFor(0.3);
  // Another target ends at the script's object plus the distance, not at its own plus it.
  EXPECT_NEAR(other->transform()->position().x, 4, 1e-4);
  EXPECT_NEAR(other->transform()->position().y, 2, 1e-4);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1) << "the scaling waits for its turn";
  engine.RunFor(0.4);
  EXPECT_NEAR(go->transform()->localScale().x, 2, 1e-4);
  engine.RunFor(0.4);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1) << "put back after the last operation";
  EXPECT_EQ(go->transform()->position(), (Vector3{1, 2, 0}));
  // Without repeating, nothing more happens.
  engine.RunFor(1.0);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1);
}

// One pass takes 0.4 seconds: growing until 0.1, shrinking from 0.2 to 0.3. Each loop looks at
// 0.15 and 0.35, then runs the last 0.05 so that the next loop starts with a new pass.
TEST(ZVAnimScriptTest, ARepeatingSequenceStartsOverAndDisablingStopsIt) {
  testing_support::HeadlessEngine engine;
  GameObject* go = GameObject::Create("Pulse");
  ZVAnimScript* script = MakeScript(go, {Grow(2, 0.1f, 0.2f), Grow(1, 0.1f, 0.2f)}, false, true);
  for (int pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE(pass);
    engine.RunFor(0.15);
    EXPECT_NEAR(go->transform()->localScale().x, 2, 1e-4);
    engine.RunFor(0.2);
    EXPECT_NEAR(go->transform()->localScale().x, 1, 1e-4);
    engine.RunFor(0.05);
  }
  engine.RunFor(0.15);
  script->SetEnabled(false);
  engine.RunFor(1.0);
  EXPECT_NEAR(go->transform()->localScale().x, 2, 1e-4) << "the shrink never comes";
  // Enabling again starts from the first operation, then the shrink follows.
  script->SetEnabled(true);
  engine.RunFor(0.15);
  EXPECT_NEAR(go->transform()->localScale().x, 2, 1e-4);
  engine.RunFor(0.2);
  EXPECT_NEAR(go->transform()->localScale().x, 1, 1e-4);
}

// The object starts at 10, 10, but without a reset Start records nothing and initialPosition stays
// zero, so shakes land within 0.5 and 0.25 of the origin.
TEST(ZVAnimScriptTest, ARandomShakeWithoutAResetPlacesItsTargetAroundTheOrigin) {
  testing_support::HeadlessEngine engine;
  GameObject* go = GameObject::Create("Shaker");
  go->transform()->SetPosition({10, 10, 0});
  ZVAnimationOperation shake = Move(nullptr, 0.5f, 0.25f, 0, 0.1f);
  shake.translationOp.randomShake = true;
  MakeScript(go, {shake}, false, true);
  for (int i = 0; i < 20; ++i) {
    engine.RunFor(0.1);
    Vector3 at = go->transform()->position();
    EXPECT_LE(std::fabs(at.x), 0.5f);
    EXPECT_LE(std::fabs(at.y), 0.25f);
  }
}

}  // namespace
