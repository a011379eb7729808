#pragma once
// A slider for panels: a pill track, a bar filled from the left up to the value in its own
// colour, and a round handle at the value. Pressing or dragging along the track moves it; the
// bar follows however the value was set (by a drag or by code without notifying).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "platform/ui/Slider.h"

namespace platform {
class Sprite;
}  // namespace platform

class PanelSlider final : public platform::Component {
 public:
  platform::Handle<platform::Slider> slider;
  platform::Handle<platform::Sprite> fill;

  // A slider from 0 to 1 named `name`, `size` wide and high, centred at `position`.
  static PanelSlider* Create(platform::GameObject* parent, const std::string& name,
                             platform::Vector3 position, platform::Vector2 size,
                             platform::Color fillTint);
  // The fill's share now, without waiting for the frame's end.
  void SyncFill();

 protected:
  void Start() override { SyncFill(); }
  void LateUpdate() override { SyncFill(); }
};
