/*
 * Supplies pooled coin bursts for low settings. The queue takes an effect, places it and plays it;
 * the effect's script then counts down and recycles itself. The registered template builds each
 * effect's object.
 */
#include "battle/drops/CoinPsLowPowerModeQueue.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/io/Templates.h"

namespace {

platform::GameObject* MakeEffect(platform::GameObject* parent) {
  platform::GameObject* go = platform::GameObject::Create("CoinPsLowPowerMode", parent);
  auto* ps = go->AddComponent<platform::ParticleSystem>();
  // A single burst of 4 particles; the limit of 8 leaves room for two.
  ps->emitter.loop = false;
  ps->emitter.burstCount = 4;
  ps->emitter.lifetime = 0.4f;
  ps->emitter.maxParticles = 8;
  ps->SetColor({1.0f, 0.84f, 0.3f, 1});
  ps->sortingOrder = 35;
  go->AddComponent<CoinPsLowPowerModeScript>()->coinPS = ps;
  return go;
}

const platform::TemplateRegistration effectTemplate(CoinPsLowPowerModeQueue::kTemplate, MakeEffect);

}  // namespace

void CoinPsLowPowerModeScript::Play() {
  // Restarted at every play, since a reused effect comes back with its timer run down.
  removeTimer = REMOVE_TIME;
  if (coinPS) coinPS->Play();
}

void CoinPsLowPowerModeScript::Update() {
  Step(platform::Time::deltaTime());
}

void CoinPsLowPowerModeScript::Step(float dt) {
  // Tested before the subtraction, so recycling comes one step after the timer runs out.
  if (gameObject()->activeInHierarchy() && removeTimer <= 0) {
    Recycle();
    return;
  }
  removeTimer -= dt;
}

void CoinPsLowPowerModeQueue::Awake() {
  // A template chosen beforehand is kept.
  if (spawnTemplate.empty()) spawnTemplate = kTemplate;
  RecycleQueue<CoinPsLowPowerModeScript>::Awake();
  SetInstance(this);
}

void CoinPsLowPowerModeQueue::Play(const platform::Vector3& position) {
  CoinPsLowPowerModeScript* effect = GetRecycled();
  if (!effect) return;
  // Placed before playing, so the burst does not start at the effect's last position.
  effect->transform()->SetPosition(position);
  effect->Play();
}
