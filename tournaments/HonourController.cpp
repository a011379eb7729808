/*
 * Builds a row of glowing particle lights and shows as many of them, as bright, as the active
 * honour level asks for. Awake creates the lights, connects to the honour model's change event and
 * draws once; each later change runs through UpdateHonourVisual to UpdateVisualIntensity, where
 * HonourLights::At works out count and opacity.
 */
#include "tournaments/HonourController.h"

#include <algorithm>
#include <string>

#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "tournaments/HonourModel.h"

// Placed after HonourModel so that its instance is there for Awake to connect to.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("HonourModel"), HonourController);

namespace {

// Around the sword master's ground, two on each side.
constexpr platform::Vector3 kLightPlaces[HonourController::kLightCount] = {
    {-2.2f, -1.2f, -1}, {-1.2f, -0.4f, -1}, {1.2f, -0.4f, -1}, {2.2f, -1.2f, -1}};

}  // namespace

HonourController* HonourController::instance() { return instance_.Get(); }

void HonourController::Awake() {
  instance_ = platform::Handle<HonourController>(this);
  // A group that is already set is kept, and no lights are created for it.
  if (!allLights.Get()) {
    platform::GameObject* group = platform::GameObject::Create("HonourLights", gameObject());
    allLights = group;
    for (int i = 0; i < kLightCount; ++i) {
      platform::GameObject* go = platform::GameObject::Create("Light" + std::to_string(i), group);
      go->transform()->SetLocalPosition(kLightPlaces[i]);
      auto* glow = go->AddComponent<platform::ParticleSystem>();
      glow->emitter.emissionRate = 6;
      glow->emitter.lifetime = 1.2f;
      glow->emitter.speed = 0.35f;
      glow->emitter.gravity = -0.3f;  // the sparks rise
      glow->emitter.size = 0.22f;
      glow->playOnAwake = true;
      lights.emplace_back(glow);
    }
  }
  if (HonourModel* honour = HonourModel::instance()) {
    changed_ = honour->HonourAmountChangedDelegate.Connect([this] { UpdateHonourVisual(); });
  }
  UpdateHonourVisual();
}

void HonourController::OnDestroy() {
  changed_ = {};
  // Cleared only if it still points here: another controller may have taken the place in its own
  // Awake.
  if (instance_.Get() == this) instance_ = {};
}

void HonourController::UpdateHonourVisual() {
  const HonourModel* honour = HonourModel::instance();
  UpdateVisualIntensity(honour ? honour->ActiveHonourAmount() : 0);
}

void HonourController::UpdateVisualIntensity(int intensity) {
  const HonourLights shown = HonourLights::At(intensity, static_cast<int>(lights.size()), maxExpectedHonourAmount);
  if (platform::GameObject* group = allLights.Get()) group->SetActive(shown.groupShown);
  // At level 0 the hidden group is enough, so the single lights keep their last state until a
  // level shows them again.
  if (intensity < 1 || lights.empty()) return;
  for (size_t i = 0; i < lights.size(); ++i) {
    platform::ParticleSystem* light = lights[i].Get();
    if (!light) continue;
    // At level 2 the lights 0 and 1 are on and 2 and 3 off; a falling level switches lights off
    // again the same way.
    light->gameObject()->SetActive(static_cast<int>(i) < shown.shown);
    light->SetColor({1, 1, 1, shown.alpha});
  }
}
