/*
 * Turns battlefield points and HUD counters into start and end points for flying icons.
 */
#include "battle/drops/HudSpace.h"

#include "ui/CurrencyDisplay.h"
#include "ui/HUD.h"
#include "ui/UILocationInfo.h"

platform::Vector3 HudSpace::Origin() {
  HUD* hud = HUD::instance();
  return hud ? hud->transform()->position() : platform::Vector3();
}

// The point's own z is dropped: {1, 2, 5} with the HUD at {10, 0, 0} becomes {11, 2, depth}.
platform::Vector3 HudSpace::FromBattlefield(const platform::Vector3& point, float depth) {
  const platform::Vector3 origin = Origin();
  return {point.x + origin.x, point.y + origin.y, depth};
}

// On false, end is left as it was, so callers must test the result.
bool HudSpace::CounterEnd(const CurrencyDisplay* display, platform::Vector3& end) {
  if (!display) return false;
  platform::Vector3 shown = display->transform()->position();
  if (auto* place = display->GetComponent<UILocationInfo>()) shown = place->GetBakedPosition(true);
  end = {shown.x + kIconOffset.x, shown.y + kIconOffset.y, kIconDepth};
  return true;
}
