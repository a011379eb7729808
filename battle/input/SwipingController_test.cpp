/*
 * Feeds touches straight into SwipingController::DragAction and counts the attacks that come out.
 * The fixture replaces battle and server hooks with local events and values, so a test announces
 * the game load, the perk and its stacks itself. Attacks are observed twice, through
 * playerSwipeHandler and through the TouchController's delegate. The hooks, the swipe distance and
 * the limiter are shared state, which TearDown puts back.
 */
#include "battle/input/SwipingController.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/input/BattleInputHooks.h"
#include "battle/input/LimitInputScript.h"
#include "battle/input/TouchController.h"
#include "foundation/GameEvents.h"
#include "platform/core/GameObject.h"
#include "server/ServerLoadState.h"
#include "server/ServerVarsModel.h"
#include "testing/HeadlessEngine.h"
#include "testing/HookSnapshot.h"
#include "testing/LogCapture.h"

namespace {

using platform::Vector3;

class SwipingTest : public testing::Test {
 protected:
  void SetUp() override {
    testing_support::HookSnapshot<BattleInputHooks, ServerLoadState>::ResetAll();
    LimitInputScript::ResetAllForTests();
    BattleInputHooks& hooks = BattleInputHooks::Get();
    hooks.playerSwipeHandler = [this](const Vector3& at) { swipes.push_back(at); };
    // The connect hooks must be filled before SwipingController is added below, because its Awake
    // subscribes through them.
    hooks.connectPowerOfSwipeStatusChanged = [this](std::function<void(bool)> h) {
      return perkChanged.Connect(std::move(h));
    };
    hooks.powerOfSwipeStackCount = [this] { return stacks; };
    ServerLoadState::Get().connectGameLoaded = [this](std::function<void()> h) {
      return gameLoaded.Connect(std::move(h));
    };
    touch = platform::GameObject::Create("TouchController")->AddComponent<TouchController>();
    swipeHeard = touch->SwipeAttackedDelegate.Connect([this](Vector3) { ++swipeEvents; });
    swipe = platform::GameObject::Create("Swipe")->AddComponent<SwipingController>();
  }
  void TearDown() override {
    ServerVarsModel::swipeAttackSpeed = swipeAttackSpeed_;
    LimitInputScript::ResetAllForTests();
    hooks_.Restore();
  }
  // DragAction reacts only when both conditions hold, the loaded game and the active perk.
  void Enable() {
    gameLoaded.Invoke();
    perkChanged.Invoke(true);
  }

  // Being declared first, the engine is built before the other members and destroyed after them.
  testing_support::HeadlessEngine engine;
  testing_support::LogCapture logs;
  platform::Event<> gameLoaded;
  platform::Event<bool> perkChanged;
  int stacks = 0;
  TouchController* touch = nullptr;
  SwipingController* swipe = nullptr;
  std::vector<Vector3> swipes;
  int swipeEvents = 0;
  platform::Connection swipeHeard;

 private:
  // Read while the fixture is constructed, before a test body can change the value.
  float swipeAttackSpeed_ = ServerVarsModel::swipeAttackSpeed;
  testing_support::HookSnapshot<BattleInputHooks, ServerLoadState> hooks_;
};

TEST_F(SwipingTest, ADraggedFingerAttacksEachTimeItHasTravelledTheSwipeDistance) {
  struct Case {
    const char* name;
    float swipeAttackSpeed;
    int expected;  // ten moves of 0.3 units each
  };
  const Case cases[] = {
      {"a distance of 0: every move with any movement", 0, 10},
      {"a distance of 1: every fourth move", 1, 2},
      {"a distance longer than the whole drag", 5, 0},
  };
  Enable();
  // Without a cooldown and with a cap of 1000, the limiter has room for the 12 attacks of all
  // cases together, so distance alone decides.
  LimitInputScript::DisableCooldown = true;
  LimitInputScript::SetMaxInputsPerSec(1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerVarsModel::swipeAttackSpeed = c.swipeAttackSpeed;
    swipes.clear();
    swipeEvents = 0;
    swipe->DragAction(TouchType::Began, {0, 0, 0});
    // The moves add up to 3 units. With a distance of 1 the sum passes it at 1.2, on moves 4 and
    // 8, and the last two moves leave 0.6 unused.
    for (int i = 1; i <= 10; ++i) swipe->DragAction(TouchType::Moved, {0.3f * i, 0, 0});
    swipe->DragAction(TouchType::Ended, {3, 0, 0});
    EXPECT_EQ(static_cast<int>(swipes.size()), c.expected);
    EXPECT_EQ(swipeEvents, c.expected) << "each attack is announced for the coins";
  }
}

TEST_F(SwipingTest, SwipingFollowsThePerkTheGameLoadAndThePrestige) {
  ServerVarsModel::swipeAttackSpeed = 0;
  auto attacks = [this] {
    // An accepted attack leaves the limiter cooling down and no time passes here, so without this
    // the next attack would be refused whatever the flags say.
    LimitInputScript::Reset();
    swipes.clear();
    swipe->DragAction(TouchType::Began, {0, 0, 0});
    swipe->DragAction(TouchType::Moved, {1, 0, 0});
    swipe->DragAction(TouchType::Ended, {1, 0, 0});
    return swipes.size();
  };
  EXPECT_EQ(attacks(), 0u) << "not before the game has loaded";
  gameLoaded.Invoke();
  EXPECT_EQ(attacks(), 0u) << "not without the perk";
  perkChanged.Invoke(true);
  EXPECT_EQ(attacks(), 1u);
  GameEvents::PrePrestige().Invoke();
  EXPECT_EQ(attacks(), 0u) << "not once a prestige has started";
  // The perk is still on from before, so loading alone brings swiping back.
  gameLoaded.Invoke();
  EXPECT_EQ(attacks(), 1u);
  perkChanged.Invoke(false);
  EXPECT_EQ(attacks(), 0u);
  swipe->SetKeepSwipingEnabled(true);
  // The keep flag takes effect only on a perk status change, so the status is sent again although
  // it was already false.
  perkChanged.Invoke(false);
  EXPECT_EQ(attacks(), 1u) << "a raid keeps swiping on without the perk";
}

TEST_F(SwipingTest, TheTrailTakesTheColourOfThePerksStacksWithinTheList) {
  const platform::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  struct Case {
    const char* name;
    int stacks;
    bool useDefault;
    platform::Color expected;
  };
  const Case cases[] = {
      {"no stacks", 0, false, red},
      {"two stacks", 2, false, green},
      {"more stacks than colours", 9, false, blue},
      {"the default colour asked", 3, true, red},
  };
  swipe->trailColors = {red, green, blue};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stacks = c.stacks;
    // The controller reads the stack count through the hook during this call, so stacks has to be
    // set first.
    swipe->ToggleDefaultTrailColor(c.useDefault);
    // Green and blue are enough to tell the three colours apart, red being the one with 0 in both.
    EXPECT_EQ(swipe->trailColor.g, c.expected.g);
    EXPECT_EQ(swipe->trailColor.b, c.expected.b);
  }
  swipe->trailColors.clear();
  swipe->trailColor = green;
  swipe->UpdateSwipingTrailColor(2);
  EXPECT_EQ(swipe->trailColor.g, 1) << "an empty list leaves the trail as it is";
}

}  // namespace
