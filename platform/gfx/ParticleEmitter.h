#pragma once
// Stand-in for particle systems: emits short-lived dots around the emitter that drift and fade.
// Driven by Advance(dt); positions are relative to the emitter, in world units.
#include <cstdint>
#include <vector>

#include "platform/gfx/Color.h"

namespace platform {

struct Particle {
  float x = 0;
  float y = 0;
  float vx = 0;
  float vy = 0;
  float age = 0;
  float life = 1;
};

class ParticleEmitter {
 public:
  void Play();
  // Stops emitting; with clear, the particles alive vanish too.
  void Stop(bool clear = false);
  void Emit(int count);
  void Advance(float dt);

  bool IsPlaying() const { return playing_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // The particle's colour, fading out over its life.
  Color ColorOf(const Particle& p) const;

  float emissionRate = 10.0f;  // particles per second while playing
  float lifetime = 0.6f;
  float speed = 1.5f;    // world units per second
  float gravity = 0.0f;  // world units per second squared, downwards
  float size = 0.12f;    // world units
  int maxParticles = 64;
  bool loop = true;  // false: emits one burst of burstCount on Play
  int burstCount = 8;
  Color color = Color::White();

 private:
  float Random01();

  bool playing_ = false;
  float emitCarry_ = 0;
  uint32_t seed_ = 0x2545F491u;
  std::vector<Particle> particles_;
};

}  // namespace platform
