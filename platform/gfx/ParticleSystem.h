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

  void Play() { emitter.Play(); }
  void Stop(bool clear = false) { emitter.Stop(clear); }
  void Emit(int count) { emitter.Emit(count); }
  bool isPlaying() const { return emitter.IsPlaying(); }
  bool IsAlive() const { return emitter.IsAlive(); }

  void Draw(DrawContext& context) override;
  void SetColor(const Color& c) override {
    color = c;
    emitter.color = c;
  }

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace platform
