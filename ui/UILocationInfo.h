#pragma once
// Where a sliding interface element sits when it is in (shown) and out (hidden). Both places are
// kept relative to a frame, so one record fits every screen: the parent's box collider when it
// has one, else the view of the HUD camera (or the main camera without a HUD). Units are the
// frame's half-width (x) and half-height (y) from its centre; the point of the element that lands
// on the place is the anchor point of its own box collider.
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Ease.h"

enum class UIAnchor : int {
  None = 0,
  TopLeft = 1,
  TopCenter = 2,
  TopRight = 3,
  CenterLeft = 4,
  Center = 5,
  CenterRight = 6,
  BottomLeft = 7,
  BottomCenter = 8,
  BottomRight = 9,
};

// The anchor's horizontal and vertical sign: -1 left or bottom, +1 right or top.
platform::Vector2 UIAnchorSigns(UIAnchor anchor);

class UILocationInfo : public platform::Component {
 public:
  platform::Vector2 Pos_IN{0, 0};
  platform::Vector2 Pos_OUT{0, 0};
  UIAnchor anchor = UIAnchor::Center;
  platform::Ease easeInAnimation = platform::Ease::Spring;
  platform::Ease easeOutAnimation = platform::Ease::Spring;
  // Seconds; 0 or less always moves at once.
  float animDuration = 0.5f;
  float delay = 0;
  bool moveInOnStart = true;
  bool isIn = true;

  void SetIsIn(bool in) { isIn = in; }
  // The world position of the in or out place.
  platform::Vector3 GetBakedPosition(bool in) const;
  // Stores the element's current place as its in or out place.
  void BakePosition(bool in);
  // The same for a given place (local to the parent's box, or world in the camera's view); z is
  // not kept.
  void BakePositionSpecial(float x, float y, float z, bool in);
  // Puts the element at the place of its current state.
  void Reposition();

 protected:
  void Awake() override;

 private:
  struct Frame {
    float halfWidth = 0;
    float halfHeight = 0;
    platform::Vector2 centre;
    bool parentBox = false;
  };
  // The frame for placing (world centre) or for baking (the centre in the space the element's
  // position is read in).
  Frame GetFrame(bool forBaking) const;
  platform::Vector2 AnchorPoint() const;
  void Bake(platform::Vector2 place, bool in, const Frame& frame);
};
