#pragma once
// Component form of the animation players: the named clips of the clip player advance with
// scaled time each frame, and a frame-sheet movie, once loaded, draws its current frame's image
// at the object, with its pivot, rotation and scale, tinted by `color` times the movie's
// multiply colour. Without a movie it draws a box labelled with the object's name and the clip
// that plays.
#include "platform/gfx/AnimationPlayer.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/FrameMovie.h"

namespace platform {

class VectorAnimation : public Drawable {
 public:
  static constexpr float kPixelsPerUnit = 100.0f;

  AnimationPlayer player;
  FrameMovie movie;
  Vector2 size{1.5f, 1.5f};  // world units of the stand-in box before the object's scale
  bool useUnscaledTime = false;
  // Off when another component steps the movie itself.
  bool advanceMovie = true;

  bool Play(std::string_view clip, bool loop = false) { return player.Play(clip, loop); }
  bool Queue(std::string_view clip, bool loop = false) { return player.Queue(clip, loop); }
  void Stop() { player.Stop(); }

  void Draw(DrawContext& context) override;

 protected:
  void Update() override;
};

}  // namespace platform
