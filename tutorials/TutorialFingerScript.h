#pragma once
// The pointing finger over whatever the player must touch. Its sprite bobs along the finger's
// own up axis, out to `movementDistance` and back once every 1/`movementSpeed` seconds; as the
// finger is turned (and maybe mirrored) when made, the motion follows where it points.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

namespace platform {
class GameObject;
}

class TutorialFingerScript : public platform::Component {
 public:
  // The prefab's stand-in: a finger object with its sprite child, not yet placed.
  static TutorialFingerScript* Create(platform::GameObject* parent);

  platform::Handle<platform::GameObject> fingerSprite;
  float movementSpeed = 1;
  float movementDistance = 1;
  platform::Vector3 startPos;
  float timer = 0;

  // How far out the sprite stands after `seconds`.
  static float Offset(float seconds, float speed, float distance);
  void Destroy();
  // One frame of the bob; public so tests can step it with their own frame time.
  void Step(float deltaTime);

 protected:
  void Awake() override;
  void Update() override;
};
