/*
 * Shows each worn look on its own part sprite and paints it into the body atlas when there is one.
 * SetEquipment is the way in: Slot turns the category into an index that serves both the
 * remembered look and the part sprite, and a category without a slot stops there. ShowPart and
 * Paint can each give up without undoing the remembered look, so GetEquipment answers even where
 * no picture was found.
 */
#include "battle/swordmaster/PlayerLWFSprite.h"

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "player/model/PlayerModel.h"
#include "player/EquipmentDefaultLook.h"

// The base goes first, so that isLoaded() is asked after its setup. The parts are then shown from
// the remembered looks; nothing is painted into the atlas here.
void PlayerLWFSprite::Initialize() {
  LWFSpriteOf<PlayerAnimations>::Initialize();
  if (sprite != nullptr) sprite->SetEnabled(!isLoaded());
  for (EquipmentCategory category : kPartSlots) ShowPart(category, GetEquipment(category));
}

// These numbers must keep the order of painted_ and parts; with two swapped, the weapon's look
// would land on another part. -1 tells callers to do nothing.
int PlayerLWFSprite::Slot(EquipmentCategory category) {
  switch (category) {
    case EquipmentCategory::Weapon: return 0;
    case EquipmentCategory::Hat: return 1;
    case EquipmentCategory::Suit: return 2;
    default: return -1;
  }
}

EquipmentID PlayerLWFSprite::DefaultLook(EquipmentCategory category) {
  return DefaultLookOf(category);
}

void PlayerLWFSprite::SetEquipment(EquipmentCategory category, EquipmentID look) {
  int slot = Slot(category);
  if (slot < 0) return;
  painted_[slot] = look;
  ShowPart(category, look);
  Paint(category, look);
}

platform::Sprite* PlayerLWFSprite::PartSprite(EquipmentCategory category) const {
  int slot = Slot(category);
  return slot >= 0 ? parts[static_cast<size_t>(slot)] : nullptr;
}

void PlayerLWFSprite::ShowPart(EquipmentCategory category, EquipmentID look) {
  platform::Sprite* part = PartSprite(category);
  if (part == nullptr) return;
  // Pictures are named by the look's member name only.
  std::string_view lookName = EnumName(look);
  platform::SpriteCollection* pictures = platform::SpriteCollection::Get(kPartsCollection);
  // A look with no name, or whose picture cannot be set, falls through to the slot's default; the
  // warning comes only when that fails too.
  if (!lookName.empty() && part->SetSprite(pictures, lookName)) return;
  if (!part->SetSprite(pictures, EnumName(DefaultLook(category)))) {
    platform::LogWarning("PlayerLWFSprite", "no picture for the worn " +
                                                std::string(EnumName(category)) + " part");
  }
}

void PlayerLWFSprite::Paint(EquipmentCategory category, EquipmentID look) {
  PlayerModel* model = PlayerModel::instance();
  if (atlas == nullptr || model == nullptr) return;
  const auto* layouts = model->layouts().GetPlayerLayout(category);
  if (layouts == nullptr) return;  // the model has logged it
  // Folders are made of known names only.
  std::string_view categoryName = EnumName(category);
  std::string_view lookName = EnumName(look);
  if (!AtlasPainter::IsPlainName(categoryName) || !AtlasPainter::IsPlainName(lookName)) return;
  std::vector<AtlasPiece> pieces;
  for (const auto& [name, layout] : *layouts) {
    pieces.push_back({layout.name, static_cast<int>(layout.point.x),
                      static_cast<int>(layout.point.y), layout.rotated});
  }
  AtlasPainter::ApplySetToTexture(
      "PlayerPNGs/" + std::string(categoryName) + "/" + std::string(lookName), pieces, *atlas,
      loadPicture);
}

void PlayerLWFSprite::SetDefaultEquipment(EquipmentCategory category) {
  SetEquipment(category, DefaultLook(category));
}

EquipmentID PlayerLWFSprite::GetEquipment(EquipmentCategory category) const {
  int slot = Slot(category);
  return slot >= 0 ? painted_[slot] : EquipmentID::None;
}
