#pragma once
// The battlefield's touch router. A touch that begins on the HUD is ignored for its whole life;
// any other touch that begins is a sword master tap, and the touch's whole life goes to the
// touchable objects found under the finger when it began: the swipe surfaces first, then the
// others front to back, each pass stopping at an object that swallows the touch.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/input/TouchTypes.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

class TouchableObject;

class TouchManager : public Singleton<TouchManager> {
 public:
  using Touched = std::vector<platform::Handle<TouchableObject>>;
  // None (present but empty) for a touch that began on the HUD.
  std::map<int, std::optional<Touched>> allTouchedGOs;
  int layerMaskHUD = 0;
  int layerMaskMain = 0;
  std::string tagMask = "Mask";

  void TouchEventHandler(int touchIndex, TouchType type, const platform::Vector3& position);
  // Takes an object out of the touches in progress, as its destruction would: an object put
  // away for reuse must not receive the rest of a touch that began on its earlier use.
  void Forget(const TouchableObject* object);
  bool TouchedHUD(const platform::Vector3& position) const;
  std::vector<TouchableObject*> GetTouchableObject(const platform::Vector3& position) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection touchConnection_;
  // Scratch of one delivery, kept so a touch's moves allocate nothing.
  std::vector<TouchableObject*> ordered_;
};
