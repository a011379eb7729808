/*
 * Simulates a capped set of particles. Play either starts steady emission or fires one burst, and
 * Advance then moves the living, drops the expired and emits what is due.
 */
#include "platform/gfx/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace platform {

float ParticleEmitter::Random01() {
  // xorshift: deterministic, so runs and tests repeat.
  seed_ ^= seed_ << 13;
  // The low 24 bits fit a float exactly, so the result stays below 1.
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return static_cast<float>(seed_ & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void ParticleEmitter::Play() {
  playing_ = true;
  emitCarry_ = 0;
  if (!loop) {
    Emit(burstCount);
    playing_ = false;
  }
}

void ParticleEmitter::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleEmitter::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    float angle = Random01() * 6.2831853f;
    float v = speed * (0.5f + Random01() * 0.5f);
    particles_.push_back({0, 0, std::cos(angle) * v, std::sin(angle) * v, 0, lifetime});
  }
}

void ParticleEmitter::Advance(float dt) {
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so a step moves at its final speed.
    p.vy -= gravity * dt;
    p.x += p.vx * dt;
    p.y += p.vy * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.life; }),
                   particles_.end());
  if (!playing_) return;
  // The fraction carries over: at rate 10, a step of 0.25 makes 2.5, emits 2 and keeps 0.5.
  emitCarry_ += emissionRate * dt;
  int count = static_cast<int>(emitCarry_);
  emitCarry_ -= static_cast<float>(count);
  Emit(count);
}

Color ParticleEmitter::ColorOf(const Particle& p) const {
  float left = p.life > 0 ? 1.0f - p.age / p.life : 0.0f;
  return color.WithAlpha(color.a * std::clamp(left, 0.0f, 1.0f));
}

}  // namespace platform
