#pragma once
// The frame animator wrapper: plays a sprite animator's clips at a speed factor per clip (or a
// global one), plays the sounds its frames' events name ("sound:<SoundEnum name>:<volume>",
// entries separated by commas) and tells how long a clip runs to its frame marked "transition",
// so a caller can time the next step of a sequence.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/gfx/SpriteAnimator.h"

namespace platform {
class Sprite;
}

class ZVtk2dSpriteAnimator : public platform::Component {
 public:
  platform::SpriteAnimator* animator = nullptr;
  float globalTimeScale = 1;
  std::map<std::string, float, std::less<>> clipTimeScales;

  platform::Sprite* Sprite() const;
  void SetLibrary(std::shared_ptr<const platform::SpriteAnimationLibrary> spriteAnimation);
  void SetTimeScale(float timeScale) { globalTimeScale = timeScale; }
  void SetClipTimeScale(std::string_view clipId, float timeScale);
  float GetTimeScale(std::string_view clipId) const;
  // Nothing for a clip the library lacks.
  void Play(std::string_view clipId);
  // Seconds from the clip's start to its first frame marked "transition", or its whole length
  // without one; 0 for a clip the library lacks.
  float GetTransitionFrameTimer(std::string_view clipId) const;

  // The sounds of one frame's event text, as the frame events play them.
  static void PlayFrameSounds(std::string_view eventInfo);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  const platform::SpriteAnimationClip* Find(std::string_view clipId) const;
  platform::Connection events_;
};
