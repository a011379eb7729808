#pragma once
// The row of pieces of one set: a slot per category with the piece's icon, shown full and
// unlocked once its look is owned, faded with a lock before. A tap on a slot names the set and
// the piece; a craft of the set redraws the slots.
#include <array>
#include <vector>

#include "equipment/EquipmentMetaData.h"
#include "equipment/EquipmentSetInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"

namespace platform {
class Button;
class Sprite;
}  // namespace platform

class EquipmentSetPieceSlot : public platform::Component {
 public:
  platform::Handle<platform::Button> equipmentSlotButton;
  platform::Handle<platform::Sprite> equipmentIcon, equipmentBackground, equipmentBorder,
      equipmentLockIcon;
  float lockedIconAlpha = 0.5f;
  platform::Color backgroundLockedColor{0.3f, 0.3f, 0.3f, 1};
  platform::Color backgroundUnlockedColor{0.55f, 0.5f, 0.4f, 1};
  platform::Color borderLockedColor{0.4f, 0.4f, 0.4f, 1};
  platform::Color borderUnlockedColor{0.9f, 0.8f, 0.4f, 1};
  EquipmentID equipmentID = EquipmentID::None;

  void Init(EquipmentID id);
  void UpdateIcons();

  static EquipmentSetPieceSlot* Build(platform::GameObject* parent, platform::Vector3 at);
};

class CraftableEquipmentSetUIScript : public platform::Component {
 public:
  platform::Event<const EquipmentSetInfo*, const EquipmentMetaData*> onEquipmentIconClickedDelegate;
  int CraftCost = 0;
  std::array<platform::Handle<EquipmentSetPieceSlot>, 5> equipmentSetPieces;
  EquipmentSet CurrentSetID() const { return setID_; }

  void Initialize(EquipmentSet setID);
  void UpdateSetIcons();
  // The slot at that index, or null outside the row.
  EquipmentSetPieceSlot* GetEquipmentSlot(int index) const;

  static CraftableEquipmentSetUIScript* Build(platform::GameObject* parent, platform::Vector3 at);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  EquipmentSet setID_ = EquipmentSet::None;
  std::vector<platform::Connection> taps_;
  std::vector<platform::Connection> connections_;
};
