#pragma once
// The moving decorations of the battle backgrounds: each theme's sky carries a few things that
// keep moving by themselves (drifting clouds, a Ferris wheel, birds, lanterns, a neon sign, a
// blimp, floating crystals, bats, mist, torches, leaves, embers, a gear). They hang under the
// background's picture, so they wobble with it, in front of the sky and behind the ground.
#include <functional>

#include "battle/BackgroundTypes.h"
#include "platform/core/Component.h"

namespace platform {
class GameObject;
}

// Calls `launch` again and again, a random wait in [minWait, maxWait] apart: what sends a leaf
// across the sky or lets an ember rise.
class BackgroundLauncher : public platform::Component {
 public:
  float minWait = 1;
  float maxWait = 2;
  std::function<void()> launch;

 protected:
  void Start() override;
  void Update() override;

 private:
  float wait_ = 0;
};

namespace BackgroundDecorations {

inline constexpr char kCollection[] = "BackgroundDecorCollection";
inline constexpr char kRootName[] = "Decorations";
// The sky's order: decorations draw at it, nearer than the sky's picture.
inline constexpr int kSkyOrder = -100;

// The view width the decorations are placed for.
inline constexpr float kDesignWidth = 10.8f;

// Adds the theme's decorations under the background picture, spread across a view of that
// width; a theme without any adds none. Returns the decorations' root, or null.
platform::GameObject* Add(platform::GameObject* picture, BackgroundType theme, float viewWidth);

}  // namespace BackgroundDecorations
