#pragma once
// Component form of the animation player: advances with scaled time each frame and draws a box
// labelled with the object's name and the clip that plays.
#include "platform/gfx/AnimationPlayer.h"
#include "platform/gfx/Drawable.h"

namespace platform {

class VectorAnimation : public Drawable {
 public:
  AnimationPlayer player;
  Vector2 size{1.5f, 1.5f};  // world units before the object's scale
  bool useUnscaledTime = false;

  bool Play(std::string_view clip, bool loop = false) { return player.Play(clip, loop); }
  bool Queue(std::string_view clip, bool loop = false) { return player.Queue(clip, loop); }
  void Stop() { player.Stop(); }

  void Draw(DrawContext& context) override;

 protected:
  void Update() override;
};

}  // namespace platform
