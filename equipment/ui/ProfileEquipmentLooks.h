#pragma once
// A strip of five icons, one a slot, showing the look each slot wears: the worn item's look, or
// the slot's empty icon when nothing is worn. It follows the model's look changes while it lives;
// the look selector also shows its previews on it.
#include <map>

#include "equipment/EquipmentMetaData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

class ProfileEquipmentLooks : public platform::Component {
 public:
  platform::Handle<platform::Sprite> weapon, hat, suit, aura, slash;
  std::map<EquipmentCategory, platform::Handle<platform::Sprite>> equipmentLooksMap;

  void Init();
  void RefreshIcon(EquipmentCategory category);
  void UpdatedLook(EquipmentCategory category, EquipmentID look);

  // The five icons in slot order under `parent`, at `first` and then `step` apart, each `size`
  // wide.
  static ProfileEquipmentLooks* Build(platform::GameObject* parent, platform::Vector3 first,
                                      platform::Vector3 step, float size);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection looks_;
};
