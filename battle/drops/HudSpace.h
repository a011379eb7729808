#pragma once
// Helpers of the pickups that fly in the HUD's own space: the HUD's origin (a battlefield point
// plus it is the same screen point on the HUD camera) and the counters they fly to.
#include "platform/core/Vector3.h"

class CurrencyDisplay;

namespace HudSpace {

inline constexpr int kHudLayer = 8;
inline constexpr float kIconDepth = -76;
// Where an icon lands relative to its counter's shown place.
inline constexpr platform::Vector3 kIconOffset{-2.183f, 0, 0};

// The HUD's position, or the origin without a HUD.
platform::Vector3 Origin();
// A battlefield point carried into HUD space, at the icons' depth.
platform::Vector3 FromBattlefield(const platform::Vector3& point, float depth = kIconDepth);
// The counter's shown place plus kIconOffset at the icons' depth; none without the counter.
bool CounterEnd(const CurrencyDisplay* display, platform::Vector3& end);
// The scene's counter of that class; null when the HUD has none.
template <typename T>
T* FindDisplay();

}  // namespace HudSpace

#include "platform/core/GameObject.h"

template <typename T>
T* HudSpace::FindDisplay() {
  for (platform::GameObject* root : platform::GameObject::LoadedRoots()) {
    if (T* found = root->GetComponentInChildren<T>(true)) return found;
  }
  return nullptr;
}
