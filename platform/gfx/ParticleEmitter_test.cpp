/*
 * Checks the emitter through its public interface: motion and expiry of a burst, removal among
 * mixed lifetimes, and steady emission under a cap. Directions are random, so the expectations are
 * built from the velocities the particles were born with.
 */
#include "platform/gfx/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::ParticleEmitter;

TEST(ParticleEmitterTest, ParticlesDriftFallAndVanishAtTheEndOfTheirLife) {
  ParticleEmitter emitter;
  emitter.loop = false;
  emitter.burstCount = 3;
  emitter.lifetime = 1.0f;
  emitter.gravity = 2.0f;
  emitter.Play();
  ASSERT_EQ(emitter.Particles().size(), 3u);
  const std::vector<platform::Particle> born = emitter.Particles();
  emitter.Advance(0.25f);
  ASSERT_EQ(emitter.Particles().size(), 3u);
  for (size_t i = 0; i < born.size(); ++i) {
    SCOPED_TRACE(i);
    const platform::Particle& p = emitter.Particles()[i];
    EXPECT_FLOAT_EQ(p.age, 0.25f);
    // Gravity 2 over 0.25 seconds takes 0.5 off the upward speed.
    EXPECT_FLOAT_EQ(p.vy, born[i].vy - 0.5f);
    EXPECT_FLOAT_EQ(p.x, born[i].vx * 0.25f);
    EXPECT_FLOAT_EQ(p.y, (born[i].vy - 0.5f) * 0.25f) << "moved at the speed after the fall";
  }
  emitter.Advance(0.0f);  // no time: nothing moves
  EXPECT_FLOAT_EQ(emitter.Particles()[0].age, 0.25f);
  // Brings the age to exactly 1.0, equal to the lifetime, which already counts as expired.
  emitter.Advance(0.75f);
  EXPECT_TRUE(emitter.Particles().empty()) << "a particle at its life's end is gone";
  EXPECT_FALSE(emitter.IsAlive());
}

TEST(ParticleEmitterTest, OnlyTheExpiredLeaveAndTheRestKeepTheirOrder) {
  ParticleEmitter emitter;
  emitter.loop = false;
  emitter.burstCount = 2;
  emitter.lifetime = 0.5f;
  emitter.Play();
  emitter.Advance(0.25f);
  // Each particle took its life when emitted, so the first two keep 0.5.
  emitter.lifetime = 2.0f;
  emitter.Play();  // two more, living longer
  const std::vector<platform::Particle> before = emitter.Particles();
  ASSERT_EQ(before.size(), 4u);
  // The first pair reaches 0.5 and goes; the second is at 0.25 of 2.
  emitter.Advance(0.25f);
  ASSERT_EQ(emitter.Particles().size(), 2u);
  EXPECT_FLOAT_EQ(emitter.Particles()[0].vx, before[2].vx);
  EXPECT_FLOAT_EQ(emitter.Particles()[1].vx, before[3].vx);
}

TEST(ParticleEmitterTest, ALoopingEmitterEmitsAtItsRateUpToItsCap) {
  ParticleEmitter emitter;
  emitter.emissionRate = 10;
  emitter.lifetime = 100;
  emitter.maxParticles = 5;
  emitter.Play();
  emitter.Advance(0.25f);
  EXPECT_EQ(emitter.Particles().size(), 2u);
  // The carried 0.5 plus 10 makes 10 due, but the cap leaves room for 3.
  emitter.Advance(1.0f);
  EXPECT_EQ(emitter.Particles().size(), 5u);
  emitter.Stop(true);
  EXPECT_FALSE(emitter.IsAlive());
}

}  // namespace
