#pragma once
// One of the raid fight's two fog layers: a particle system whose particles are soft puffs that
// drift slowly and fade, in the colour the area's range gives it when the fight starts.
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/ParticleSystem.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

class ClanDungeonFog final : public platform::ParticleSystem {
 public:
  static constexpr const char* kCollection = "RaidFightCollection";
  static constexpr const char* kPuff = "RaidFogPuff";
  platform::Vector2 puffSize{5.0f, 2.5f};
  // How far off the middle a puff starts along its drift.
  float spread = 2.0f;

  // A stopped fog layer under `parent`, drawn on `order`.
  static ClanDungeonFog* Create(platform::GameObject* parent, std::string_view name,
                                platform::Vector3 localPosition, int order);
  // A colour between the two HTML colours, each channel drawn on its own.
  static platform::Color RandomColorBetween(std::string_view min, std::string_view max);

  void Draw(platform::DrawContext&) override {}
  // The puffs shown now, one a live particle.
  int ShownPuffs() const;

 protected:
  void Update() override;

 private:
  platform::Sprite* Puff(std::size_t index);
  std::vector<platform::Handle<platform::Sprite>> puffs_;
};
