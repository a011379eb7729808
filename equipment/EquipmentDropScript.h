#pragma once
// The equipment chest on the battlefield: at most one, holding the count of drops not yet
// collected. It pops up out of the fallen boss, drops onto the ground in front with a bounce and
// then bobs there; a tap while it waits checks the clock with the server and asks for the items,
// and a successful collect takes it away. A failed one keeps it, locked for five seconds, and
// shows that the server could not be reached.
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
class ParticleSystem;
class Sprite;
}

#define EQUIPMENT_DROP_ANIMATIONS_MEMBERS(X) X(None, 0) X(Rise, 1) X(Fall, 2) X(Idle, 3)
ZV_ENUM(EquipmentDropAnimations, EQUIPMENT_DROP_ANIMATIONS_MEMBERS)

class EquipmentDropScript final : public platform::Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/EquipmentDropPrefab";
  static constexpr float kRiseSeconds = 0.4f;
  static constexpr float kFallSeconds = 0.4f;
  // One bob while it waits.
  static constexpr float kIdleSeconds = 1.6f;
  // Where it waits against where it is made: down on the ground (3.1 below) and a little in
  // front of the monsters. The tap area and the count wait there with it.
  static constexpr float kRestY = -4.3f;
  // Where the picture stands against the chest's own place, and its scale.
  struct Pose {
    float y = 0;
    float scale = 1;
  };
  // The picture's pose that far into a clip, against the chest's own place: the rise starts
  // small, in the fallen boss, and peaks above the resting place; the fall lands on it with a
  // bounce; the wait bobs around it.
  static Pose PoseAt(EquipmentDropAnimations clip, float seconds);

  static EquipmentDropScript* instance() { return instance_.Get(); }
  static inline float START_Y = 3.85f;
  static inline bool serverLock = false;

  TouchableButton* touchableButton = nullptr;
  EquipmentDropAnimations current = EquipmentDropAnimations::None;
  // The chest's picture, which the clips move; the tap area and the count stay put.
  platform::GameObject* look = nullptr;
  // Played when a tap is taken.
  platform::ParticleSystem* flashPS = nullptr;
  // Shown, and faded out, when the server cannot be reached.
  platform::Sprite* noConnectionIcon = nullptr;
  // The count under the chest ("x3"), shown only while it waits with two or more.
  platform::Label* numberLabel = nullptr;
  std::string numberText;

  static void DropEquipment(bool doAnimation);
  static void RemoveAfterAdd();
  static void AddFailed();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Play(bool doAnimation);
  void OnClickHandler();
  void RefreshLabel();
  // Seconds into the current clip.
  float clipSeconds() const { return clipSeconds_; }

 private:
  void StartClip(EquipmentDropAnimations clip);
  void ApplyPose();
  void TimeSyncFailed();
  void ShowNoConnection(float seconds);
  float clipSeconds_ = 0;
  static inline platform::Handle<EquipmentDropScript> instance_;
  bool buttonJoined_ = false;
  std::vector<platform::Connection> connections_;
};
