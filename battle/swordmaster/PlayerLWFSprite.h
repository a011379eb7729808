#pragma once
// The sword master's body: the sprite that shows him and what he wears. His movie draws the body;
// the weapon, the hat and the suit are parts of their own placed on it frame by frame, each
// showing the picture of the look worn in its slot (a look without a picture of its own shows
// the slot's default). Looks are also painted into the body-part atlas when one is given. The
// slash and the aura are not parts; the controller places them.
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
  // The worn parts' pictures, by slot (weapon, hat, suit); any may be null.
  static constexpr char kPartsCollection[] = "SwordMasterParts";
  // A template of his figure alone (still picture, movie and worn parts), for the screens.
  static constexpr char kFigureTemplate[] = "Prefabs/SwordMaster/Figure";
  std::array<platform::Sprite*, 3> parts{};

  // Weapon, hat and suit only; other categories are ignored.
  void SetEquipment(EquipmentCategory category, EquipmentID look);
  void SetDefaultEquipment(EquipmentCategory category);
  // The look painted for a category; None for a category that is not painted.
  EquipmentID GetEquipment(EquipmentCategory category) const;
  static EquipmentID DefaultLook(EquipmentCategory category);
  // The sprite of a slot's part; null for a category that has none.
  platform::Sprite* PartSprite(EquipmentCategory category) const;
  // The slot names, as the part-flags file names them.
  static constexpr std::array<EquipmentCategory, 3> kPartSlots = {
      EquipmentCategory::Weapon, EquipmentCategory::Hat, EquipmentCategory::Suit};

 protected:
  void Initialize() override;

 private:
  static int Slot(EquipmentCategory category);
  void Paint(EquipmentCategory category, EquipmentID look);
  void ShowPart(EquipmentCategory category, EquipmentID look);
  std::array<EquipmentID, 3> painted_{EquipmentID::WeaponDefault, EquipmentID::HatDefault,
                                      EquipmentID::SuitDefault};
};
