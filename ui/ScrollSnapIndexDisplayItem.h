#pragma once
// One page dot under a paged list: coloured when its page shows.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"

class ScrollSnapIndexDisplayItem : public platform::Component {
 public:
  platform::Handle<platform::Sprite> display;
  platform::Color selectedColour = platform::Color::White();
  platform::Color unselectedColour{1, 1, 1, 0.35f};

  void SetSelected(bool selected);
};
