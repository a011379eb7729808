#pragma once
// Frame-by-frame clips of a sprite: each clip is a list of the sprite sheet's frames shown at a
// rate, once or looping; a frame may carry an event (a text) that is reported when the clip
// reaches it. The animator sets its object's sprite to the current frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace platform {

class Sprite;

struct SpriteAnimationFrame {
  std::string spriteName;  // a frame of the sprite's collection
  bool triggerEvent = false;
  std::string eventInfo;
};

struct SpriteAnimationClip {
  enum class WrapMode { Once, Loop };
  std::string name;
  float fps = 30;
  WrapMode wrapMode = WrapMode::Once;
  std::vector<SpriteAnimationFrame> frames;
};

struct SpriteAnimationLibrary {
  std::vector<SpriteAnimationClip> clips;
  // Null for a name no clip has.
  const SpriteAnimationClip* Find(std::string_view name) const;
};

class SpriteAnimator : public Component {
 public:
  std::shared_ptr<const SpriteAnimationLibrary> library;

  // Plays the clip from its first frame at the rate given (frames per second); a clip that is
  // not the library's, without frames or at a rate that is not above 0 plays nothing.
  void Play(const SpriteAnimationClip* clip, float fps);
  void Stop();
  // Goes straight to the clip's frame at `normalizedTime` of its length (0 to 1) and plays on
  // from there at the clip's own rate; frames on the way raise no events.
  void PlayAt(const SpriteAnimationClip* clip, float normalizedTime);
  // How fast the clips run: 0 holds the frame shown.
  float speed = 1;
  bool IsPlaying() const { return clip_ != nullptr; }
  const SpriteAnimationClip* CurrentClip() const { return clip_; }
  int CurrentFrame() const { return frame_; }

  // A frame whose event is on was reached: the clip and the frame's index.
  Event<const SpriteAnimationClip&, int> AnimationEventTriggered;

 protected:
  void Update() override;

 private:
  void Show(int frame);
  const SpriteAnimationClip* clip_ = nullptr;
  float fps_ = 0;
  float time_ = 0;
  int frame_ = 0;
};

}  // namespace platform
