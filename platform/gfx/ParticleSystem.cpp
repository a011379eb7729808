#include "platform/gfx/ParticleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace platform {

void ParticleSystem::Awake() {
  if (playOnAwake) emitter.Play();
}

void ParticleSystem::Update() {
  emitter.Advance(Time::deltaTime() * simulationSpeed);
}

void ParticleSystem::Draw(DrawContext& context) {
  Vector3 origin = transform()->position();
  for (const Particle& p : emitter.Particles()) {
    PixelRect dot = context.WorldBox(origin + Vector3{p.x, p.y, 0}, emitter.size, emitter.size);
    context.renderer.FillRect(dot, emitter.ColorOf(p));
  }
}

}  // namespace platform
