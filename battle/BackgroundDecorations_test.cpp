/*
 * Builds each battle theme's background from its template and lets the engine run, checking that
 * the decorations move, stay in bounds and come to rest as they should. The tests share one route:
 * the fixture sets up a camera, Build instantiates the theme and returns its decorations' root,
 * FindBelow picks a decoration by name, and the engine is stepped before transforms and components
 * are read again. Motion in general is judged by comparing two Pose snapshots; the other tests
 * measure particular distances, angles, widths and child counts.
 */
#include "battle/BackgroundDecorations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "battle/BackgroundController.h"
#include "battle/BackgroundScript.h"
#include "battle/BackgroundTestFixture.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "presentation/DisplayComponents.h"
#include "presentation/LoopingEffects.h"
#include "presentation/MotionComponents.h"
#include "presentation/PresentationRandom.h"
#include "presentation/SpawnAndFlight.h"
#include "presentation/ZVAnimScript.h"

namespace {

using platform::GameObject;

// Everything a player could see move in a subtree: places, turns, sizes, what shows, alphas.
std::vector<float> Pose(GameObject* go) {
  // Each object adds ten floats, or eleven when it carries a sprite. Two snapshots therefore
  // differ in length once a child is added or removed, so a launcher that has just sent out an
  // ember counts as movement too.
  std::vector<float> pose;
  std::function<void(GameObject*)> walk = [&](GameObject* at) {
    const platform::Transform* t = at->transform();
    // The position is the world one while turn and scale are local, so motion handed down from a
    // parent also shows in the pose.
    for (const platform::Vector3& v : {t->position(), t->localEulerAngles(), t->localScale()}) {
      pose.insert(pose.end(), {v.x, v.y, v.z});
    }
    pose.push_back(at->activeSelf() ? 1.0f : 0.0f);
    if (auto* sprite = at->GetComponent<platform::Sprite>()) pose.push_back(sprite->GetColor().a);
    // Hidden children are walked as well. A flip-flop that only switches which look is active
    // still changes the pose, through the 1 or 0 pushed for each object.
    for (int i = 0; i < t->childCount(); ++i) walk(t->GetChild(i)->gameObject());
  };
  walk(go);
  return pose;
}

// Searches depth first, testing an object before its children, and returns the first match. Where
// several objects share a name, as the two lanterns do, only the first in child order is found.
// The root must not be null.
GameObject* FindBelow(GameObject* root, const std::string& name) {
  if (root->name() == name) return root;
  for (int i = 0; i < root->transform()->childCount(); ++i) {
    if (GameObject* found = FindBelow(root->transform()->GetChild(i)->gameObject(), name)) {
      return found;
    }
  }
  return nullptr;
}

class BackgroundDecorationsTest : public BackgroundTestFixture {
 protected:
  void SetUp() override {
    BackgroundTestFixture::SetUp();
    GameObject* eye = GameObject::Create("MainCamera");
    eye->SetTag("MainCamera");
    camera = eye->AddComponent<platform::Camera>();
    // With half the view's height at 9.6 and an aspect of 540 / 960 = 0.5625, the view is 2 * 9.6
    // * 0.5625 = 10.8 wide, which equals kDesignWidth.
    camera->orthographicSize = 9.6f;
    camera->SetPixelSize(540, 960);
  }

  // The theme's background as the battlefield builds it.
  GameObject* Build(BackgroundType theme) {
    // The theme must have an art entry, since the result of the lookup is dereferenced at once.
    // Null comes back both when the template can't be instantiated and when it holds no
    // decorations' root, so callers assert on it before going on.
    GameObject* made = platform::Templates::Instantiate(FindBackgroundArt(theme)->templatePath);
    if (made == nullptr) return nullptr;
    return FindBelow(made, BackgroundDecorations::kRootName);
  }

  platform::Camera* camera = nullptr;
};

struct MovingCase {
  BackgroundType theme;
  const char* decoration;
  // The component that moves it is on it (or, for a flip-flop's looks, below it).
  std::function<bool(GameObject*)> carries;
};

// Looks below the object as well as on it, so a case can name a decoration whose moving component
// sits on a child. Each instantiation fits the `carries` signature of MovingCase.
template <typename T>
bool Has(GameObject* go) {
  return go->GetComponentInChildren<T>(true) != nullptr;
}

TEST_F(BackgroundDecorationsTest, EachThemesDecorationsKeepMovingOnTheirOwn) {
  const std::vector<MovingCase> cases = {
      {BackgroundType::Meadow, "Cloud", Has<AutoSineMove>},
      {BackgroundType::Meadow, "FerrisWheel", Has<FerrisWheelScript>},
      {BackgroundType::Savannah, "Flock", Has<TranslateScript>},
      {BackgroundType::Savannah, "Bird", Has<AutoObjectFlipFlop>},
      {BackgroundType::BushidoValley, "Lantern", Has<AutoSineRotate>},
      {BackgroundType::Cybertown, "NeonSign", Has<AutoObjectFlipFlop>},
      {BackgroundType::Cybertown, "Blimp", Has<TranslateScript>},
      {BackgroundType::ArcaneFields, "Crystal", Has<AutoSineMove>},
      {BackgroundType::ArcaneFields, "Glow", Has<PulsateScript>},
      {BackgroundType::Moonlight, "MoonHalo", Has<AutoSineScale>},
      {BackgroundType::Moonlight, "Bats", Has<ZVAnimScript>},
      {BackgroundType::IceGuardians, "Mist", Has<AutoSineFadeSprite>},
      {BackgroundType::FlamingCavern, "Torch", Has<AutoObjectFlipFlop>},
      {BackgroundType::FlamingCavern, "Embers", Has<BackgroundLauncher>},
      {BackgroundType::EnchantedForest, "Leaves", Has<BackgroundLauncher>},
      {BackgroundType::MechFactory, "Gear", Has<AutoSpinScript>},
      {BackgroundType::MechFactory, "Lamp", Has<PulsateScript>},
  };
  for (const MovingCase& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.theme)) + " " + c.decoration);
    GameObject* root = Build(c.theme);
    ASSERT_NE(root, nullptr);
    GameObject* decoration = FindBelow(root, c.decoration);
    ASSERT_NE(decoration, nullptr);
    EXPECT_TRUE(c.carries(decoration));
    // The first frames pass before the reference pose is taken, so what the components set up on
    // starting is not mistaken for movement.
    engine.Step(2);
    // Watched frame by frame: a flip-flop may show the same look again at the end.
    const std::vector<float> before = Pose(decoration);
    bool moved = false;
    for (int frame = 0; frame < 150 && !moved; ++frame) {
      engine.Step();
      // The comparison is exact, so the slightest change in any value ends the watch. A decoration
      // fails only if all 150 frames match the first pose.
      moved = Pose(decoration) != before;
    }
    EXPECT_TRUE(moved);
    // The root hangs under the picture, and the picture under the instantiated background, so two
    // parents up removes the whole background before the next theme is built.
    GameObject::Destroy(root->transform()->parent()->parent()->gameObject());
    engine.Step();
  }
}

TEST_F(BackgroundDecorationsTest, TheFerrisWheelTurnsWithItsCartsUpright) {
  GameObject* root = Build(BackgroundType::Meadow);
  ASSERT_NE(root, nullptr);
  GameObject* wheel = FindBelow(root, "Wheel");
  GameObject* carts = FindBelow(root, "Carts");
  ASSERT_NE(wheel, nullptr);
  ASSERT_NE(carts, nullptr);
  engine.Step();
  ASSERT_EQ(carts->transform()->childCount(), 16);
  const platform::Vector3 cart = carts->transform()->GetChild(0)->localPosition();
  engine.RunFor(3);
  // Ten degrees a second, backwards, the carts going round with it but never turning.
  EXPECT_NEAR(wheel->transform()->localEulerAngles().z, -30, 0.6);
  // An unchanged distance from the centre shows that the cart stayed on its circle, and the shift
  // in x below shows that it really travelled along it.
  const platform::Vector3 moved = carts->transform()->GetChild(0)->localPosition();
  EXPECT_NEAR(std::hypot(moved.x, moved.y), std::hypot(cart.x, cart.y), 1e-3);
  EXPECT_GT(std::abs(moved.x - cart.x), 0.5f);
  EXPECT_EQ(carts->transform()->GetChild(0)->localEulerAngles().z, 0);
  // In the sky, not over the fighters.
  auto* picture = carts->transform()->GetChild(0)->gameObject()->GetComponent<platform::Sprite>();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->sortingOrder, BackgroundDecorations::kSkyOrder);
}

TEST_F(BackgroundDecorationsTest, EmbersBurnOutAndLeavesFlyAgain) {
  GameObject* cavern = Build(BackgroundType::FlamingCavern);
  ASSERT_NE(cavern, nullptr);
  GameObject* embers = FindBelow(cavern, "Embers");
  ASSERT_NE(embers, nullptr);
  engine.RunFor(1.5);
  const int early = embers->transform()->childCount();
  EXPECT_GT(early, 0);
  // Each ember lives under three seconds: those of the first second and a half are gone.
  std::vector<platform::Handle<GameObject>> first;
  // Handles rather than raw pointers, because the embers are expected to be destroyed: a handle
  // then reads as null, where a pointer would dangle. After three more seconds even the youngest
  // ember noted here is past its lifetime.
  for (int i = 0; i < early; ++i) first.emplace_back(embers->transform()->GetChild(i)->gameObject());
  engine.RunFor(3);
  for (const auto& ember : first) EXPECT_EQ(ember.Get(), nullptr);

  GameObject* forest = Build(BackgroundType::EnchantedForest);
  ASSERT_NE(forest, nullptr);
  GameObject* leaves = FindBelow(forest, "Leaves");
  ASSERT_NE(leaves, nullptr);
  ASSERT_TRUE(engine.RunUntil([&] { return leaves->transform()->childCount() > 0; }, 400));
  // The same leaf is followed through flying, recycled and spawned again, which works only because
  // a recycled leaf is kept and not destroyed.
  auto* leaf = leaves->transform()->GetChild(0)->gameObject()->GetComponent<FlyingObject>();
  ASSERT_NE(leaf, nullptr);
  EXPECT_TRUE(leaf->isFlying());
  // Back in the few kept once across, and flown again rather than made anew.
  ASSERT_TRUE(engine.RunUntil([&] { return leaf->recycleState == RecycleState::Recycled; }, 900));
  ASSERT_TRUE(engine.RunUntil([&] { return leaf->recycleState == RecycleState::Spawned; }, 900));
  EXPECT_LE(leaves->transform()->childCount(), 6);
}

TEST_F(BackgroundDecorationsTest, TheMistIsAsWideAsTheScreen) {
  for (int width : {540, 1536}) {
    SCOPED_TRACE(width);
    camera->SetPixelSize(width, width == 540 ? 960 : 2048);
    GameObject* root = Build(BackgroundType::FalloutLand);
    ASSERT_NE(root, nullptr);
    auto* mist = FindBelow(root, "Mist")->GetComponent<platform::Sprite>();
    ASSERT_NE(mist, nullptr);
    // For 540 by 960 the expected width is 10.8; for 1536 by 2048 the aspect is 0.75 and it
    // becomes 2 * 9.6 * 0.75 = 14.4. A mist of fixed width would fail one of the two.
    EXPECT_NEAR(mist->WorldSize().x, 2 * camera->orthographicSize * camera->aspect(), 1e-3);
    GameObject::Destroy(root->transform()->parent()->parent()->gameObject());
    engine.Step();
  }
}

TEST_F(BackgroundDecorationsTest, LowSettingsKeepTheScriptedSwoopStill) {
  Options(StageTransition::On);
  // Set before the background is built, so that the bats meet the low setting from their first
  // frame.
  options->lowSettingsMode = true;
  GameObject* root = Build(BackgroundType::Moonlight);
  ASSERT_NE(root, nullptr);
  GameObject* bats = FindBelow(root, "Bats");
  ASSERT_NE(bats, nullptr);
  engine.Step(2);
  EXPECT_FALSE(bats->GetComponent<ZVAnimScript>()->enabled());
  const std::vector<float> before = Pose(bats);
  engine.RunFor(2.5);
  // No tolerance here: places, turns, scales, visibility and alphas of everything under the bats
  // must be exactly as they were.
  EXPECT_EQ(Pose(bats), before);
}

TEST_F(BackgroundDecorationsTest, TheBuntingRunsFromLanternToLanternOnEveryScreen) {
  for (int width : {540, 1536}) {
    SCOPED_TRACE(width);
    camera->SetPixelSize(width, width == 540 ? 960 : 2048);
    GameObject* root = Build(BackgroundType::BushidoValley);
    ASSERT_NE(root, nullptr);
    GameObject* line = FindBelow(root, "Bunting");
    ASSERT_NE(line, nullptr);
    std::vector<float> lanterns;
    for (int i = 0; i < root->transform()->childCount(); ++i) {
      platform::Transform* child = root->transform()->GetChild(i);
      // Gathered by hand because FindBelow would stop at the first lantern. The checks below rely
      // on the left lantern coming first in child order.
      if (child->gameObject()->name() == "Lantern") lanterns.push_back(child->position().x);
    }
    ASSERT_EQ(lanterns.size(), 2u);
    const int flags = line->transform()->childCount();
    // At least three flags, so that there are two gaps to compare and the division by flags - 1 is
    // never by zero.
    ASSERT_GT(flags, 2);
    const float first = line->transform()->GetChild(0)->position().x;
    const float last = line->transform()->GetChild(flags - 1)->position().x;
    // Each end a little inside its lantern, the flags evenly apart between them.
    EXPECT_NEAR(first, lanterns[0], 0.6f);
    EXPECT_NEAR(last, lanterns[1], 0.6f);
    EXPECT_GT(first, lanterns[0]);
    EXPECT_LT(last, lanterns[1]);
    // The gap that even spacing would give: five flags from -4 to 4 would have to stand 8 / 4 = 2
    // apart.
    const float step = (last - first) / static_cast<float>(flags - 1);
    for (int i = 1; i < flags; ++i) {
      EXPECT_NEAR(line->transform()->GetChild(i)->position().x -
                      line->transform()->GetChild(i - 1)->position().x,
                  step, 1e-3);
    }
    GameObject::Destroy(root->transform()->parent()->parent()->gameObject());
    engine.Step();
  }
}

TEST_F(BackgroundDecorationsTest, TheFactoryGearJuddersNowAndThenAndSettlesWhereItStood) {
  // Copies the whole state of the shared generator, so the fixed seed makes this run repeatable
  // and the last line can put the earlier sequence back.
  const std::mt19937 savedRandom = PresentationRandom();
  PresentationRandom().seed(7);
  GameObject* root = Build(BackgroundType::MechFactory);
  ASSERT_NE(root, nullptr);
  GameObject* gear = FindBelow(root, "Gear");
  ASSERT_NE(gear, nullptr);
  auto* judder = gear->GetComponent<ObjectShake>();
  ASSERT_NE(judder, nullptr);
  const platform::Vector3 rest = gear->transform()->localPosition();
  // A judder is small beside the gear and comes within a few attempts.
  float farthest = 0;
  int judders = 0;
  bool was = false;
  for (int frame = 0; frame < 60 * 30; ++frame) {
    engine.Step();
    const platform::Vector3 at = gear->transform()->localPosition();
    farthest = std::max(farthest, std::hypot(at.x - rest.x, at.y - rest.y));
    // Counts only the frame in which shaking begins, so a judder lasting many frames adds one.
    if (judder->isShaking() && !was) ++judders;
    if (!judder->isShaking()) {
      // Compared exactly, so a judder that left even a tiny offset behind would fail here instead
      // of adding up over the run. Only the position is checked; the gear's own spin does not
      // disturb it.
      EXPECT_EQ(at.x, rest.x);
      EXPECT_EQ(at.y, rest.y);
    }
    was = judder->isShaking();
  }
  EXPECT_GE(judders, 2);
  EXPECT_GT(farthest, 0.02f);
  EXPECT_LT(farthest, 0.15f);
  PresentationRandom() = savedRandom;
}

}  // namespace
