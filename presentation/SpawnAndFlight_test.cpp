/*
 * Checks the spawner, the flights and the badge by stepping a headless engine through time.
 * Flights and badge tweens are judged at moments chosen around their known durations, so the
 * random draws inside a flight do not affect the result.
 */
#include "presentation/SpawnAndFlight.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "testing/HeadlessEngine.h"

namespace {

using platform::GameObject;

TEST(SpawnAndFlightTest, ASpawnerLeavesOneChildPerElementWhateverItHeldBefore) {
  testing_support::HeadlessEngine engine;
  // The template's z of 3 and scale of 4 differ from what the spawner sets, so the checks below
  // show that it flattens z and resets the scale while keeping x.
  platform::Templates::Register("Prefabs/Test/Slot", [](GameObject* parent) {
    GameObject* slot = GameObject::Create("Slot", parent);
    slot->transform()->SetLocalPosition({1, 2, 3});
    slot->transform()->SetLocalScale({4, 4, 4});
    return slot;
  });
  GameObject* container = GameObject::Create("Container");
  auto* spawner = container->AddComponent<TemplateSpawner>();
  spawner->SpawnTemplates<int>({1, 2});  // no template: nothing
  EXPECT_EQ(container->transform()->childCount(), 0);
  spawner->templateToSpawn = "Prefabs/Test/Slot";
  // Three leftovers that must be gone afterwards: 5 children are expected, not 8.
  for (int i = 0; i < 3; ++i) GameObject::Create("Old", container);
  std::vector<int> seen;
  spawner->SpawnTemplates<int>({10, 11, 12, 13, 14},
                               [&](int index, const int& element, GameObject* made) {
                                 EXPECT_EQ(element, 10 + index);
                                 EXPECT_EQ(made->transform()->parent(), container->transform());
                                 seen.push_back(index);
                               });
  // Stepped before counting, so that destruction put off to the end of a frame has taken place.
  engine.Step();
  ASSERT_EQ(container->transform()->childCount(), 5);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
  const platform::Transform* first = container->transform()->GetChild(0);
  EXPECT_EQ(first->gameObject()->name(), "Slot");
  EXPECT_FLOAT_EQ(first->localPosition().x, 1);
  EXPECT_FLOAT_EQ(first->localPosition().z, 0);
  EXPECT_FLOAT_EQ(first->localScale().x, 1);
}

TEST(SpawnAndFlightTest, TheFlightCurvesRunFromNothingToAllAndAFlightLandsAndRecycles) {
  for (const auto* curve : {&FlyingObject::ExplodeCurve(), &FlyingObject::MagicalCurve()}) {
    EXPECT_FLOAT_EQ(FlyingObject::Evaluate(*curve, 0), 0);
    EXPECT_FLOAT_EQ(FlyingObject::Evaluate(*curve, 1), 1);
    EXPECT_FLOAT_EQ(FlyingObject::Evaluate(*curve, 2), 1) << "held past its last key";
  }
  // At a key's own time the curve must pass through that key's value.
  EXPECT_NEAR(FlyingObject::Evaluate(FlyingObject::MagicalCurve(), 0.7902567f), 0.9339657f, 1e-5);

  testing_support::HeadlessEngine engine;
  auto* flyer = GameObject::Create("Coin")->AddComponent<FlyingObject>();
  flyer->Spawn();
  int recycled = 0;
  auto heard = flyer->OnRecycle.Connect([&](Recyclable*) { ++recycled; });
  flyer->Fly({0, 0, 0}, {3, 4, 0});
  EXPECT_TRUE(flyer->isFlying());
  EXPECT_GE(flyer->flightTime(), 1.84f);
  EXPECT_LE(flyer->flightTime(), 2.0f);
  // One second is below the shortest flight of 1.84 s, so nothing may have been recycled yet.
  engine.RunFor(1.0, 0.05);
  EXPECT_EQ(recycled, 0);
  // This brings the total to 2.1 s, past the longest flight of 2 s, and the count of 1 shows that
  // arrival is handled once.
  engine.RunFor(1.1, 0.05);
  EXPECT_FALSE(flyer->isFlying());
  EXPECT_EQ(recycled, 1);
}

TEST(SpawnAndFlightTest, AMultiplierBadgeSlidesInThenSettlesAndGlows) {
  testing_support::HeadlessEngine engine;
  GameObject* root = GameObject::Create("Badge");
  // Inactive until both sprites are set, because Start skips the ones that are null.
  root->SetActive(false);
  auto* badge = root->AddComponent<BonusDamageMultiplierScript>();
  badge->sprite = GameObject::Create("Sprite", root)->AddComponent<platform::Sprite>();
  badge->spriteGlow = GameObject::Create("Glow", root)->AddComponent<platform::Sprite>();
  // A green of 0.5 tells this colour from the white the fade starts with.
  badge->colorTen = {1, 0.5f, 0, 1};
  root->SetActive(true);
  // Lets Start hide and place the badge before it is shown.
  engine.Step();
  EXPECT_FLOAT_EQ(badge->sprite->transform()->localPosition().x, -10);
  EXPECT_FLOAT_EQ(badge->sprite->color.a, 0);
  badge->ShowBonusMultiplier(BonusDamageMultiplierScript::Multiplier::Ten);
  EXPECT_EQ(badge->sprite->spriteName(), "x10BonusDamage");
  EXPECT_EQ(badge->spriteGlow->spriteName(), "x10BonusDamage");
  EXPECT_FLOAT_EQ(badge->sprite->transform()->localScale().x, 2);
  // Just past the 0.3 s slide, so Arrived has run and taken the stretch off.
  engine.RunFor(0.35, 0.01);
  EXPECT_NEAR(badge->sprite->transform()->localPosition().x, 0, 1e-4);
  EXPECT_FLOAT_EQ(badge->sprite->transform()->localScale().x, 1);
  // The total of 1.65 s lies beyond the slide and the fades together, 0.3 + 1.2 = 1.5 s.
  engine.RunFor(1.3, 0.01);
  EXPECT_NEAR(badge->spriteGlow->color.a, 0, 1e-3) << "the glow fades out";
  EXPECT_NEAR(badge->spriteGlow->transform()->localScale().x, 1.5f, 1e-3);
  EXPECT_NEAR(badge->sprite->color.g, 0.5f, 1e-3) << "back to its colour";
}

}  // namespace
