#pragma once
// Moves its object, a scroll-bar thumb, between two local heights with the vertical position of
// a scroll view: the bottom height when scrolled to the bottom, the top one at the top.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "platform/ui/ScrollView.h"

class ScrollBarScript : public platform::Component {
 public:
  // x: the thumb's local y at the bottom, y: at the top.
  platform::Vector2 BottomAndTopY{0, 1};
  platform::Handle<platform::ScrollView> scrollRect;

 protected:
  void Update() override;
};
