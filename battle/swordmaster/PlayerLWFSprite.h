#pragma once
// The sword master's body: the sprite that shows him and the equipment looks painted into it
// (weapon, hat and suit). The slash and the aura are not painted; the controller places them.
#include <array>

#include "battle/swordmaster/SwordMasterIds.h"
#include "presentation/AtlasPainter.h"
#include "presentation/LWFSprite.h"
#include "presentation/PlayerAnimations.h"

namespace platform {
class Sprite;
}

class PlayerLWFSprite : public LWFSpriteOf<PlayerAnimations> {
 public:
  std::string_view ClassName() const override { return "PlayerLWFSprite"; }
  // The still picture shown while his movie is not there; hidden once it is.
  platform::Sprite* sprite = nullptr;
  // The body-part atlas the looks are painted into, and where its pictures come from; without
  // an atlas only the look is remembered.
  platform::Texture* atlas = nullptr;
  AtlasPainter::PictureLoader loadPicture;

  // Weapon, hat and suit only; other categories are ignored.
  void SetEquipment(EquipmentCategory category, EquipmentID look);
  void SetDefaultEquipment(EquipmentCategory category);
  // The look painted for a category; None for a category that is not painted.
  EquipmentID GetEquipment(EquipmentCategory category) const;
  static EquipmentID DefaultLook(EquipmentCategory category);

 protected:
  void Initialize() override;

 private:
  static int Slot(EquipmentCategory category);
  void Paint(EquipmentCategory category, EquipmentID look);
  std::array<EquipmentID, 3> painted_{EquipmentID::WeaponDefault, EquipmentID::HatDefault,
                                      EquipmentID::SuitDefault};
};
