#include "raid/battle/ClanDungeonFog.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"

ClanDungeonFog* ClanDungeonFog::Create(platform::GameObject* parent, std::string_view name,
                                       platform::Vector3 localPosition, int order) {
  platform::GameObject* go = platform::GameObject::Create(std::string(name), parent);
  go->transform()->SetLocalPosition(localPosition);
  auto* fog = go->AddComponent<ClanDungeonFog>();
  fog->sortingOrder = order;
  platform::ParticleEmitter& e = fog->emitter;
  e.emissionRate = 1.5f;
  e.lifetime = 6.0f;
  e.speed = 0.35f;
  e.maxParticles = 10;
  e.loop = true;
  fog->Stop(true);
  return fog;
}

namespace {

// The fog's looks draw from their own source, so a fight's seeded rolls stay as they are.
std::mt19937& LookRandom() {
  static std::mt19937 random{std::random_device{}()};
  return random;
}

}  // namespace

platform::Color ClanDungeonFog::RandomColorBetween(std::string_view min, std::string_view max) {
  const platform::Color a = ZVTool::TryParseHtmlString(min);
  const platform::Color b = ZVTool::TryParseHtmlString(max);
  auto channel = [](float x, float y) {
    const float lo = std::min(x, y);
    const float hi = std::max(x, y);
    return std::uniform_real_distribution<float>(lo, std::nextafter(hi, 2.0f))(LookRandom());
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

int ClanDungeonFog::ShownPuffs() const {
  return static_cast<int>(std::count_if(puffs_.begin(), puffs_.end(), [](const auto& puff) {
    return puff.Get() && puff.Get()->gameObject()->activeSelf();
  }));
}

platform::Sprite* ClanDungeonFog::Puff(std::size_t index) {
  while (puffs_.size() <= index) {
    platform::GameObject* go = platform::GameObject::Create("Puff", gameObject());
    go->SetLayer(gameObject()->layer());
    auto* sprite = go->AddComponent<platform::Sprite>();
    sprite->SetSprite(platform::SpriteCollection::Get(kCollection), kPuff);
    sprite->size = puffSize;
    sprite->showName = false;
    sprite->sortingOrder = sortingOrder;
    puffs_.emplace_back(sprite);
  }
  return puffs_[index].Get();
}

// The puffs follow the particles: one a particle, in its place and fading colour. The cloud is
// drawn wide and low: each puff starts off the middle along its own drift and drifts sideways
// more than up or down.
void ClanDungeonFog::Update() {
  Simulate();
  const auto& particles = emitter.Particles();
  for (std::size_t i = 0; i < particles.size(); ++i) {
    platform::Sprite* puff = Puff(i);
    if (!puff) continue;
    puff->gameObject()->SetActive(true);
    const platform::Particle& p = particles[i];
    const float along = emitter.speed > 0 ? p.vx / emitter.speed : 0.0f;
    puff->transform()->SetLocalPosition({along * spread + p.x * 3, p.y * 0.5f, -0.01f * static_cast<float>(i)});
    puff->color = emitter.ColorOf(particles[i]);
  }
  for (std::size_t i = particles.size(); i < puffs_.size(); ++i) {
    if (platform::Sprite* puff = puffs_[i].Get()) puff->gameObject()->SetActive(false);
  }
}
