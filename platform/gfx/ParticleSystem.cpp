#include "platform/gfx/ParticleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/ParticleSimulation.h"

namespace platform {
namespace {
bool g_simulated = true;
}  // namespace

void SetParticlesSimulated(bool simulated) {
  const bool resumed = simulated && !g_simulated;
  g_simulated = simulated;
  // Each system that rested meanwhile looks again at its next Update.
  if (resumed) {
    for (ParticleSystem* system : GameObject::FindObjectsOfType<ParticleSystem>(true)) {
      system->SetUpdateIdle(false);
    }
  }
}

bool ParticlesSimulated() {
  return g_simulated;
}

void ParticleSystem::Awake() {
  if (playOnAwake) emitter.Play();
}

void ParticleSystem::Play() {
  emitter.Play();
  if (g_simulated) SetUpdateIdle(false);
}

void ParticleSystem::Emit(int count) {
  emitter.Emit(count);
  if (g_simulated) SetUpdateIdle(false);
}

void ParticleSystem::Update() {
  // Nothing moves unless simulated and something lives: the pass steps over the system until a
  // Play or an Emit, or the simulation coming back.
  if (!g_simulated || !emitter.IsAlive()) {
    SetUpdateIdle(true);
    return;
  }
  Simulate();
}

void ParticleSystem::Simulate() {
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
