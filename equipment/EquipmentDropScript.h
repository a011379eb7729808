#pragma once
// The equipment chest on the battlefield: at most one, holding the count of drops not yet
// collected. It rises, falls and then waits; a tap while it waits asks the server for the items,
// and a successful collect takes it away. A failed one keeps it, locked for five seconds.
#include <string>
#include <vector>

#include "foundation/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

class TouchableButton;
namespace platform {
class GameObject;
class Label;
}

#define EQUIPMENT_DROP_ANIMATIONS_MEMBERS(X) X(None, 0) X(Rise, 1) X(Fall, 2) X(Idle, 3)
ZV_ENUM(EquipmentDropAnimations, EQUIPMENT_DROP_ANIMATIONS_MEMBERS)

class EquipmentDropScript final : public platform::Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/EquipmentDropPrefab";
  static constexpr float kRiseSeconds = 0.4f;
  static constexpr float kFallSeconds = 0.4f;

  static EquipmentDropScript* instance() { return instance_.Get(); }
  static inline float START_Y = 3.85f;
  static inline bool serverLock = false;

  TouchableButton* touchableButton = nullptr;
  EquipmentDropAnimations current = EquipmentDropAnimations::None;
  // The count under the chest ("x3"), shown only while it waits with two or more.
  platform::Label* numberLabel = nullptr;
  std::string numberText;

  static void DropEquipment(bool doAnimation);
  static void RemoveAfterAdd();
  static void AddFailed();

  void Awake() override;
  void OnDestroy() override;
  void Play(bool doAnimation);
  void OnClickHandler();
  void RefreshLabel();

 private:
  static inline platform::Handle<EquipmentDropScript> instance_;
  bool buttonJoined_ = false;
  std::vector<platform::Connection> connections_;
};
