#include "platform/gfx/ParticleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/ParticleSimulation.h"

namespace platform {
namespace {
bool g_simulated = true;
}  // namespace

void SetParticlesSimulated(bool simulated) {
  g_simulated = simulated;
}

bool ParticlesSimulated() {
  return g_simulated;
}

void ParticleSystem::Awake() {
  if (playOnAwake) emitter.Play();
}

void ParticleSystem::Update() {
  if (!g_simulated) return;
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
