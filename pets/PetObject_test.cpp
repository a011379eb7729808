// The battle pet's orb count for the charge talent, its clip player's queue and the blast of a
// charged attack.
#include "pets/PetObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "pets/PetBossQTEAttackAnimation.h"
#include "pets/PetDamageQTEAttackAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "testing/HeadlessEngine.h"

namespace {

TEST(PetOrbCount, ThreeOrbsAndOneMoreEveryFourTalentLevelsUpToEight) {
  struct Case {
    int level, orbs;
  };
  // The count is 3 plus one for every four whole levels: 19 gives 3 + 4 = 7, and 20 gives 3 + 5 =
  // 8. The -5 and 60 rows pin both ends, where the count stays at 3 and at 8.
  const Case cases[] = {{-5, 3}, {0, 3}, {3, 3}, {4, 4}, {8, 5}, {19, 7}, {20, 8}, {60, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    EXPECT_EQ(PetObject::OrbCountForTalentLevel(c.level), c.orbs);
  }
}

TEST(PetClipPlayer, AQueuedClipWaitsForTheOnePlayedOnceOrTheLoopsRound) {
  PetClipPlayer clip;
  ASSERT_EQ(clip.current(), PetAnimations::Idle);
  const float idle = PetClipPlayer::Seconds(PetAnimations::Idle);
  clip.Queue(PetAnimations::Attack, false);
  clip.Step(idle * 0.5f);
  EXPECT_EQ(clip.current(), PetAnimations::Idle) << "a looped clip ends its round first";
  clip.Step(idle * 0.5f);
  EXPECT_EQ(clip.current(), PetAnimations::Attack);
  EXPECT_FALSE(clip.looped());
  // Twice its length with nothing queued: the time past the end is dropped, and Progress stays at
  // 1 instead of wrapping or running on to 2.
  clip.Step(PetClipPlayer::Seconds(PetAnimations::Attack) * 2);
  EXPECT_EQ(clip.current(), PetAnimations::Attack) << "played once, it holds its last frame";
  EXPECT_FLOAT_EQ(clip.Progress(), 1.0f);
  clip.Play(PetAnimations::FinalBurst, false);
  clip.Queue(PetAnimations::FinalBurstAttack, false);
  clip.Queue(PetAnimations::FinalBurstEnd, false);
  struct Row {
    PetAnimations clip;
    bool looped;
  };
  // The third row repeats the second because the queue is empty by then, so FinalBurstEnd is held
  // instead of giving way.
  const Row rows[] = {{PetAnimations::FinalBurstAttack, false},
                      {PetAnimations::FinalBurstEnd, false},
                      {PetAnimations::FinalBurstEnd, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(PetAnimationName(row.clip));
    clip.Step(PetClipPlayer::Seconds(clip.current()));
    EXPECT_EQ(clip.current(), row.clip);
    EXPECT_EQ(clip.looped(), row.looped);
  }
  clip.Queue(PetAnimations::Idle, true);
  clip.Play(PetAnimations::TeleportOut, false);
  clip.Step(1.0f);
  EXPECT_EQ(clip.current(), PetAnimations::TeleportOut) << "playing a clip drops the queue";
}

TEST(PetDamageQTEAttackAnimation, BoltsShootOutAlongTheDiagonalsThenTheCircleGrowsAndFades) {
  testing_support::HeadlessEngine engine;
  platform::GameObject* blast = platform::GameObject::Create("Blast");
  // Kept inactive until the handles are set, so that SetActive(true) in the loop below is what
  // starts the effect, in both rounds.
  blast->SetActive(false);
  auto* effect = blast->AddComponent<PetDamageQTEAttackAnimation>();
  auto* circle = platform::GameObject::Create("Circle", blast)->AddComponent<platform::Sprite>();
  effect->circleSprite = platform::Handle<platform::Sprite>(circle);
  for (auto& bolt : effect->lightning) {
    bolt = platform::Handle<platform::GameObject>(platform::GameObject::Create("Bolt", blast));
  }
  // On a clock of 60 frames a second: the bolts take 0.25 s, the circle starts a sixth of that
  // later, grows for 0.5 s and fades for 0.2 s.
  struct Row {
    int frames;
    float boltShare;  // of the full reach along its diagonal
    float circleScale, circleAlpha;
  };
  // At frame 6, 0.1 s in, the bolts are at 0.1 / 0.25 = 0.4 and the circle, begun at 0.0417 s, is
  // at 0.0583 / 0.5 = 0.1167. At frame 33 it is 0.0083 s into its fade, so its alpha is 1 - 0.0083
  // / 0.2 = 0.9583.
  const Row rows[] = {{0, 0.0f, 0.0f, 1.0f},     {6, 0.4f, 0.1167f, 1.0f},
                      {15, 1.0f, 0.4167f, 1.0f}, {33, 1.0f, 1.0f, 0.9583f},
                      {39, 1.0f, 1.0f, 0.4583f}, {60, 1.0f, 1.0f, 0.0f}};
  // lightningDistance counts along each axis here, so the length along a diagonal is the square
  // root of 2 times as much.
  const float reach = effect->lightningDistance * std::sqrt(2.0f);
  constexpr float kPi = 3.14159265f;
  // The second round shows that hiding and showing the blast starts it again from centred bolts,
  // zero scale and full alpha, not from the faded end of the first.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first showing" : "shown again");
    blast->SetActive(true);
    int clock = 0;
    for (const Row& row : rows) {
      SCOPED_TRACE(row.frames);
      engine.Step(row.frames - clock, 1.0 / 60);
      clock = row.frames;
      for (int k = 0; k < 4; ++k) {
        const platform::Vector3 p = effect->lightning[k].Get()->transform()->localPosition();
        const float along = std::hypot(p.x, p.y);
        EXPECT_NEAR(along, row.boltShare * reach, 1e-3f * reach);
        // Close to the centre a direction means nothing, so the angle is checked only once a bolt
        // has left it.
        if (along > 1) {
          // Off its diagonal by 12 degrees at most: (1, 1), (1, -1), (-1, 1), (-1, -1).
          const float diagonal = std::atan2(k % 2 == 0 ? 1.0f : -1.0f, k < 2 ? 1.0f : -1.0f);
          // remainder brings the difference into the range -pi to pi, so that angles on either
          // side of the cut, such as 179 and -179 degrees, count as 2 degrees apart.
          const float off = std::remainder(std::atan2(p.y, p.x) - diagonal, 2 * kPi);
          EXPECT_LE(std::abs(off), 12 * kPi / 180 + 1e-4f);
        }
      }
      EXPECT_NEAR(circle->transform()->localScale().x,
                  row.circleScale * effect->circleSpriteEndScale.x, 1e-3f);
      EXPECT_NEAR(circle->color.a, row.circleAlpha, 1e-3f);
    }
    EXPECT_FALSE(effect->IsRunning());
    blast->SetActive(false);
  }
}

TEST(PetBossQTEAttackAnimation, WaitsToBeBegunThenTheBoltsMeetInTheCentreAndTheFieldPlays) {
  testing_support::HeadlessEngine engine;
  platform::GameObject* go = platform::GameObject::Create("BossBlast");
  auto* effect = go->AddComponent<PetBossQTEAttackAnimation>();
  for (auto& bolt : effect->lightning) {
    bolt = platform::Handle<platform::GameObject>(platform::GameObject::Create("Bolt", go));
  }
  auto* field = platform::GameObject::Create("Field", go)->AddComponent<platform::ParticleSystem>();
  effect->electricityField = platform::Handle<platform::ParticleSystem>(field);
  engine.Step(30, 1.0 / 60);
  EXPECT_FALSE(effect->IsRunning()) << "showing it starts nothing";
  effect->Begin();
  struct Row {
    int frames;
    float reach;  // of the full distance, from the centre
    bool field;
  };
  // The bolts take 0.25 s (15 frames) to come in; the field plays 0.1 s (6 frames) later.
  const Row rows[] = {{0, 1.0f, false}, {6, 0.6f, false}, {15, 0.0f, false}, {23, 0.0f, true}};
  int clock = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.frames);
    engine.Step(row.frames - clock, 1.0 / 60);
    clock = row.frames;
    for (const auto& bolt : effect->lightning) {
      const platform::Vector3 p = bolt.Get()->transform()->localPosition();
      // Here lightningDistance is the straight distance from the centre, with no factor of the
      // square root of 2.
      EXPECT_NEAR(std::hypot(p.x, p.y), row.reach * effect->lightningDistance, 1e-3f);
    }
    EXPECT_EQ(effect->FieldPlayed(), row.field);
    EXPECT_EQ(field->isPlaying(), row.field);
  }
}

}  // namespace
