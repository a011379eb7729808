// The battle pet's orb count for the charge talent and its clip player's queue.
#include "pets/PetObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PetOrbCount, ThreeOrbsAndOneMoreEveryFourTalentLevelsUpToEight) {
  struct Case {
    int level, orbs;
  };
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

}  // namespace
