#include "raid/battle/DungeonMonsterLWFSprite.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "raid/RaidTestFixture.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidEnemyScript.h"
#include "testing/LogCapture.h"

namespace {

using raid_test::Json;

class LordBodyTest : public raid_test::RaidFixture {
 protected:
  void SetUp() override {
    RaidFixture::SetUp();
    holder_ = platform::GameObject::Create("Holder");
    overlay = RaidEnemyScript::Create(*holder_);
    body = DungeonMonsterLWFSprite::Create(*holder_, *overlay);
  }
  void TearDown() override {
    platform::GameObject::DestroyImmediate(holder_);
    RaidFixture::TearDown();
  }
  // Armour over the eight main positions; `edit` changes the parts before the lord is made.
  template <class Edit>
  static GorakLordInfo Lord(const char* enemy, Edit edit) {
    Json blueprint = Blueprint(100, 10, 5, enemy);
    for (Json& part : blueprint["parts"]) edit(part);
    return GorakLordInfo(blueprint, 1.0);
  }
  static void Set(Json& part, const char* id, const char* key, const Json& value) {
    if (part["part_id"] == id) part[key] = value;
  }

  RaidEnemyScript* overlay = nullptr;
  DungeonMonsterLWFSprite* body = nullptr;

 private:
  platform::GameObject* holder_ = nullptr;
};

// Which layers the body draws when a lord is bound: standing parts, but not enchanted armour
// (the overlay draws it), broken parts only as the stub of a standing linked part, and the eyes of
// a lord that hides them only once its helmet is gone.
TEST_F(LordBodyTest, ALordsBodyDrawsItsStandingLayers) {
  struct Case {
    const char* what;
    const char* enemy;
    const char* part;
    const char* key;
    Json value;
    RaidEnemyPart asked;
    bool drawn;
  };
  const Case cases[] = {
      {"standing armour", "Enemy1", "ArmorHead", "current_hp", 5, RaidEnemyPart::ArmorHead, true},
      {"enchanted armour", "Enemy1", "ArmorHead", "enchanted", true, RaidEnemyPart::ArmorHead,
       false},
      {"broken armour", "Enemy1", "ArmorChestUpper", "current_hp", 0,
       RaidEnemyPart::ArmorChestUpper, false},
      {"the body beneath", "Enemy1", "ArmorChestUpper", "current_hp", 0,
       RaidEnemyPart::BodyChestUpper, true},
      {"no part", "Enemy1", "ArmorHead", "current_hp", 5, RaidEnemyPart::None, false},
      {"eyes under a standing helmet", "Enemy8", "ArmorHead", "current_hp", 5,
       RaidEnemyPart::SkeletonEyeRight, false},
      {"eyes once the helmet broke", "Enemy8", "ArmorHead", "current_hp", 0,
       RaidEnemyPart::SkeletonEyeRight, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GorakLordInfo lord =
        Lord(c.enemy, [&](Json& part) { Set(part, c.part, c.key, c.value); });
    EXPECT_EQ(DungeonMonsterLWFSprite::ShouldDrawPartOnLoad(lord, c.asked), c.drawn);
    body->Init(&lord, true);
    EXPECT_EQ(!body->IsErased(c.asked), c.drawn && lord.FindPart(c.asked) != nullptr);
    body->Init(nullptr, true);
  }
}

// Each layer is drawn from the lord's art: the picture of its position's shape in bone, flesh or
// plate (an eye its own), which the layer's colour tints; where the art is loaded the layer shows it.
TEST_F(LordBodyTest, EachLayerIsThePictureOfItsShape) {
  const GorakLordInfo lord = Lord("Enemy1", [](Json&) {});
  body->Init(&lord, true);
  struct Case {
    RaidEnemyPart button;
    int layer;
    RaidEnemyPart part;
    const char* frame;
  };
  const Case cases[] = {{RaidEnemyPart::BodyHead, 0, RaidEnemyPart::SkeletonHead, "GorakBoneHead"},
                        {RaidEnemyPart::BodyHead, 1, RaidEnemyPart::BodyHead, "GorakFleshHead"},
                        {RaidEnemyPart::ArmorHead, 2, RaidEnemyPart::ArmorHead, "GorakPlateHead"},
                        {RaidEnemyPart::BodyChestLower, 1, RaidEnemyPart::BodyChestLower, "GorakFleshChest"},
                        {RaidEnemyPart::ArmorArmUpperLeft, 2, RaidEnemyPart::ArmorArmUpperLeft, "GorakPlateLimb"},
                        {RaidEnemyPart::SkeletonLegLowerRight, 0, RaidEnemyPart::SkeletonLegLowerRight, "GorakBoneLimb"},
                        {RaidEnemyPart::SkeletonEyeLeft, 0, RaidEnemyPart::SkeletonEyeLeft, "GorakEye"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    EXPECT_EQ(DungeonMonsterLWFSprite::LayerFrame(c.button, c.layer), c.frame);
    const platform::Sprite* drawn = body->PartSprite(c.part);
    if (drawn && drawn->frame()) EXPECT_EQ(drawn->spriteName(), c.frame);
  }
}

// The body's layers: drawn in the lord's colour, flashed towards white, gone once erased; the
// idle clip sways on a loop, a hit plays once and hands back to the queued idle, and the death
// fades the body out.
TEST_F(LordBodyTest, TheBodyErasesFlashesAndPlaysItsClips) {
  const GorakLordInfo lord = Lord("Enemy1", [](Json&) {});
  body->Init(&lord, true);
  platform::Sprite* head = body->PartSprite(RaidEnemyPart::ArmorHead);
  ASSERT_NE(head, nullptr);
  EXPECT_FLOAT_EQ(head->GetColor().a, 1.0f);
  EXPECT_EQ(body->PositionSprite(RaidEnemyPart::SkeletonHead), head) << "the outermost drawn layer";
  const platform::Color rest = head->GetColor();
  body->SetPartFlashValue(RaidEnemyPart::ArmorHead, 1);
  EXPECT_FLOAT_EQ(head->GetColor().r, 1.0f);
  body->SetPartFlashValue(RaidEnemyPart::ArmorHead, std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(head->GetColor().r, rest.r);
  body->EraseTextures({RaidEnemyPart::ArmorHead, RaidEnemyPart::None});
  EXPECT_FLOAT_EQ(head->GetColor().a, 0.0f);
  EXPECT_EQ(body->PositionSprite(RaidEnemyPart::SkeletonHead),
            body->PartSprite(RaidEnemyPart::BodyHead));

  EXPECT_EQ(body->currentAnimation(), DungeonMonsterAnimations::Idle);
  EXPECT_TRUE(body->isLooping());
  engine_.RunFor(DungeonMonsterLWFSprite::kIdleSeconds / 4);
  EXPECT_GT(body->PoseOffset().y, 0.0f) << "the sway is under way";
  engine_.RunFor(DungeonMonsterLWFSprite::kIdleSeconds);
  EXPECT_EQ(body->currentAnimation(), DungeonMonsterAnimations::Idle);
  EXPECT_LT(body->clipTime(), DungeonMonsterLWFSprite::kIdleSeconds);
  body->PlayAnimation(DungeonMonsterAnimations::Hit2, false);
  body->QueueAnimation(DungeonMonsterAnimations::Idle, true);
  engine_.RunFor(DungeonMonsterLWFSprite::kHitSeconds + 0.05);
  EXPECT_EQ(body->currentAnimation(), DungeonMonsterAnimations::Idle);
  body->PlayAnimation(DungeonMonsterAnimations::Death, false);
  engine_.RunFor(DungeonMonsterLWFSprite::kDeathSeconds + 0.5);
  EXPECT_EQ(body->currentAnimation(), DungeonMonsterAnimations::Death) << "held on its last frame";
  EXPECT_FLOAT_EQ(body->PartSprite(RaidEnemyPart::BodyHead)->GetColor().a, 0.0f);
  // A new lord starts from the idle again, whole.
  body->Init(&lord, true);
  EXPECT_EQ(body->currentAnimation(), DungeonMonsterAnimations::Idle);
  EXPECT_FLOAT_EQ(body->PartSprite(RaidEnemyPart::ArmorHead)->GetColor().a, 1.0f);
}

TEST_F(LordBodyTest, NoLordDrawsNothingAndSaysSo) {
  testing_support::LogCapture logs;
  body->Init(nullptr, true);
  EXPECT_TRUE(logs.Contains("Gorak Lord was null while trying to set up LWF sheet."));
  EXPECT_EQ(body->PartSprite(RaidEnemyPart::ArmorHead), nullptr);
  EXPECT_FLOAT_EQ(body->PositionSprite(RaidEnemyPart::SkeletonHead)->GetColor().a, 0.0f);
}

}  // namespace
