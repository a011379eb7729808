// The fairy's animated chest and the older crate opening: how a crate is dressed, that it opens,
// and that it either stays open or fades away and says so once.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "rewards/ui/ChestLWFSprite.h"
#include "rewards/ui/ChestPrefabScript.h"
#include "rewards/ui/RevealTestFixture.h"

namespace {

TEST(ChestLWFSpriteTest, ClipsAreNamedByTheirMembers) {
  testing_support::HeadlessEngine engine;
  auto* chest = platform::GameObject::Create("FairyChest")->AddComponent<ChestLWFSprite>();
  // SpecialOpen is left out on purpose, so that the last Play has no clip to find.
  for (const char* clip : {"NormalFall", "NormalOpen", "SpecialFall"}) {
    chest->animation()->player.AddClip({clip, 0.5f, {}});
  }
  EXPECT_TRUE(chest->Play(ChestAnimations::NormalOpen));
  EXPECT_EQ(chest->animation()->player.CurrentClip(), "NormalOpen");
  EXPECT_TRUE(chest->Play(ChestAnimations::SpecialFall));
  EXPECT_EQ(chest->animation()->player.CurrentClip(), "SpecialFall");
  EXPECT_FALSE(chest->Play(ChestAnimations::SpecialOpen)) << "the animation lacks that clip";
  platform::GameObject::DestroyImmediate(chest->gameObject());
}

class ChestPrefabTest : public reveal_test::RevealTest {
 protected:
  // Returns null after a failed expectation, because gtest's ASSERT macros need a function that
  // returns void. Callers therefore assert on the result themselves.
  ChestPrefabScript* Make() {
    platform::GameObject* root = platform::Templates::Instantiate(ChestPrefabScript::kPath);
    EXPECT_NE(root, nullptr);
    ChestPrefabScript* crate = root ? root->GetComponent<ChestPrefabScript>() : nullptr;
    handle = crate;
    if (crate) finished = crate->animationFinishedDelegate.Connect([this] { ++finishes; });
    return crate;
  }
  void TearDown() override {
    // The handle is empty once a crate has destroyed itself, as a fading one does, so nothing is
    // destroyed twice here.
    if (ChestPrefabScript* crate = handle.Get()) {
      platform::GameObject::DestroyImmediate(crate->gameObject());
    }
    RevealTest::TearDown();
  }
  platform::Handle<ChestPrefabScript> handle;
  platform::Connection finished;
  int finishes = 0;
};

// The last two cases match no look and expect the body's scale of 1 to stay. A fade time of -1
// must leave the default in place.
TEST_F(ChestPrefabTest, TheItemNameDressesTheCrate) {
  struct Case {
    const char* item;
    float scale;
  } cases[] = {{"crate1", 0.8f}, {"crate2", 0.9f}, {"crate3", 1.05f}, {"crate4", 1}, {"", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    ChestPrefabScript* crate = Make();
    ASSERT_NE(crate, nullptr);
    crate->OpenChest(c.item, false, false, -1);
    EXPECT_FLOAT_EQ(crate->crateBody->transform()->localScale().x, c.scale);
    EXPECT_FLOAT_EQ(crate->fadeTime, ChestPrefabScript::kDefaultFadeTime);
    // Make overwrites the handle on the next round, so TearDown could reach just the last crate;
    // each one is destroyed here.
    platform::GameObject::DestroyImmediate(crate->gameObject());
  }
}

TEST_F(ChestPrefabTest, AnOpenCrateStaysWithItsLidBobbing) {
  ChestPrefabScript* crate = Make();
  ASSERT_NE(crate, nullptr);
  crate->OpenChest("crate2", true, false, -1);
  // This holds straight after OpenChest because the routine's first stretch, up to its first wait,
  // has already run.
  EXPECT_FLOAT_EQ(crate->transform()->localScale().x, 0.4f) << "it grows in";
  // The lid opens at 0.4 + 0.9 = 1.3 seconds, so the checks at 1.2 and 1.6 lie on either side of
  // it.
  engine_.RunFor(1.2);
  EXPECT_FALSE(crate->IsOpen()) << "still shaking";
  engine_.RunFor(0.4);
  ASSERT_TRUE(crate->IsOpen());
  EXPECT_FLOAT_EQ(crate->transform()->localScale().x, 1);
  EXPECT_TRUE(crate->chestGlow->gameObject()->activeSelf());
  EXPECT_TRUE(crate->chestInterior->gameObject()->activeSelf());
  const float open = crate->openPosition.y;
  EXPECT_NEAR(crate->chestTop->transform()->localPosition().y, open, 1e-4);
  // Past the pause after opening, the lid sinks a little and rises again, for ever.
  engine_.RunFor(1.5 + 2.1);
  // The clock is at 5.2 seconds. Bobbing began near 2.8, so the lid reached its low point near 4.8
  // and rests there until 6.8.
  EXPECT_NEAR(crate->chestTop->transform()->localPosition().y, open - 0.05f, 1e-3);
  // This leads to 9.2 seconds: the lid was back up near 8.8 and rests until 10.8.
  engine_.RunFor(4);
  EXPECT_NEAR(crate->chestTop->transform()->localPosition().y, open, 1e-3);
  engine_.RunFor(8);
  EXPECT_NE(handle.Get(), nullptr);
  EXPECT_EQ(finishes, 0);
}

TEST_F(ChestPrefabTest, AFadingCrateReportsOnceAndGoes) {
  ChestPrefabScript* crate = Make();
  ASSERT_NE(crate, nullptr);
  crate->OpenChest("crate3", false, true, 0.5f);
  EXPECT_FLOAT_EQ(crate->fadeTime, 0.5f);
  // 0.4 before the shake, 0.9 of shaking, 1.5 open, then the fade.
  engine_.RunFor(2.7);
  EXPECT_TRUE(crate->particleEffects.at(0)->activeSelf());
  // At 2.9 seconds the half-second fade is about 0.1 seconds old, so the alpha is near 0.8 and
  // nothing has been reported yet.
  engine_.RunFor(0.2);
  EXPECT_EQ(finishes, 0);
  ASSERT_NE(handle.Get(), nullptr);
  EXPECT_FALSE(crate->particleEffects.at(0)->activeSelf()) << "the sparkles stop first";
  EXPECT_LT(crate->chestTop->color.a, 1.0f);
  // The fade ends near 3.3 seconds, well inside this second.
  engine_.RunFor(1);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(handle.Get(), nullptr);
}

}  // namespace
