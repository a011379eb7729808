#pragma once
// Component form of the particle emitter: advances each frame and draws its particles as dots.
#include "platform/gfx/Drawable.h"
#include "platform/gfx/ParticleEmitter.h"

namespace platform {

class ParticleSystem : public Drawable {
 public:
  ParticleEmitter emitter;
  bool playOnAwake = false;
  // How fast the particles live and move: 4 makes those out fade four times as fast.
  float simulationSpeed = 1;

  void Play();
  void Stop(bool clear = false) { emitter.Stop(clear); }
  void Emit(int count);
  bool isPlaying() const { return emitter.IsPlaying(); }
  bool IsAlive() const { return emitter.IsAlive(); }

  void Draw(DrawContext& context) override;
  void SetColor(const Color& c) override {
    color = c;
    emitter.color = c;
  }

 protected:
  void Awake() override;
  // Rests while nothing moves; an Update of a derived system with more to do calls Simulate.
  void Update() override;
  // The frame's move of the particles, when they are simulated.
  void Simulate();

 private:
  friend void SetParticlesSimulated(bool simulated);
};

}  // namespace platform
