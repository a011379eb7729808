#pragma once
// One pet's dressing for the battlefield, a template per pet at "Prefabs/PetPrefabs/Pets/" and
// the pet's id: the elements that replace the battle pet's own (its trail, its attack effect,
// the boss marker and the gold glow), the tint of its blasts, and the colour of the dual pet's
// trail. An element left empty keeps the pet's own.
#include <string>

#include "pets/PetID.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

class PetCustomizationPrefab final : public platform::Component {
 public:
  static constexpr const char* kPathPrefix = "Prefabs/PetPrefabs/Pets/";
  static std::string PathFor(PetID id) { return kPathPrefix + std::string(EnumName(id)); }

  platform::Handle<platform::Sprite> petTrail, petAttackGO, bossQTEIndicator, goldQTEActivePS;
  // The blasts of the mash burst and the finisher take this tint.
  platform::Color blastTint{1, 1, 1, 1};
  bool hasBlastTint = false;
  // The dual pet's trail colour.
  platform::Color colorGradA{1, 1, 1, 1};
  bool hasColorGradA = false;
};
