/*
 * Turns elapsed time into a frame index and walks the object's sprite to it, raising the event of
 * each marked frame on the way. Play and PlayAt set the clip, rate and clock that Update then
 * advances; Show moves frame_ one step at a time. The clip is held by plain pointer, so it must
 * outlive its playing.
 */
#include "platform/gfx/SpriteAnimator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"

namespace platform {

const SpriteAnimationClip* SpriteAnimationLibrary::Find(std::string_view name) const {
  for (const SpriteAnimationClip& clip : clips) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

void SpriteAnimator::Play(const SpriteAnimationClip* clip, float fps) {
  Stop();
  // Written as !(fps > 0) so that NaN is refused too.
  if (clip == nullptr || clip->frames.empty() || !(fps > 0) || !std::isfinite(fps)) return;
  clip_ = clip;
  fps_ = fps;
  time_ = 0;
  // Stands before the first frame, so Show(0) has a step to take and frame 0 can raise its event.
  frame_ = -1;
  Show(0);
}

void SpriteAnimator::Stop() {
  clip_ = nullptr;
  frame_ = 0;
  time_ = 0;
}

void SpriteAnimator::PlayAt(const SpriteAnimationClip* clip, float normalizedTime) {
  if (clip == nullptr || clip->frames.empty()) {
    Stop();
    return;
  }
  const bool same = clip_ == clip;
  clip_ = clip;
  fps_ = clip->fps > 0 && std::isfinite(clip->fps) ? clip->fps : 30;
  const int count = static_cast<int>(clip->frames.size());
  const float t = std::isfinite(normalizedTime) ? std::clamp(normalizedTime, 0.0f, 1.0f) : 0;
  // With 3 frames, 0.34 gives 1.02 and so frame 1; 1.0 gives 3, capped to 2.
  const int frame = std::min(count - 1, static_cast<int>(std::floor(t * count + 1e-4f)));
  time_ = static_cast<float>(frame) / fps_;
  if (same && frame_ == frame) return;
  frame_ = frame;
  if (Sprite* sprite = GetComponent<Sprite>()) {
    sprite->SetSprite(clip->frames[static_cast<size_t>(frame)].spriteName);
  }
}

void SpriteAnimator::Show(int frame) {
  const SpriteAnimationClip* clip = clip_;
  // An event handler may stop the animator or start another clip; the walk through the old clip
  // then ends.
  while (frame_ != frame && clip_ == clip) {
    // Every frame passed on the way is reached, so no event is skipped by a long step.
    frame_ = frame_ < 0 ? 0 : (frame_ + 1) % static_cast<int>(clip->frames.size());
    const SpriteAnimationFrame& shown = clip->frames[static_cast<size_t>(frame_)];
    if (Sprite* sprite = GetComponent<Sprite>()) sprite->SetSprite(shown.spriteName);
    if (shown.triggerEvent) AnimationEventTriggered.Invoke(*clip, frame_);
  }
}

void SpriteAnimator::Update() {
  if (clip_ == nullptr) return;
  time_ += Time::deltaTime() * speed;
  const int count = static_cast<int>(clip_->frames.size());
  // A hair of slack so that a step of exactly one frame's time lands on the next frame.
  int frame = static_cast<int>(std::floor(time_ * fps_ + 1e-3f));
  if (clip_->wrapMode == SpriteAnimationClip::WrapMode::Once) {
    if (frame >= count) {
      const SpriteAnimationClip* clip = clip_;
      Show(count - 1);
      if (clip_ == clip) Stop();  // unless the last frame's event started another clip
      return;
    }
  } else {
    frame %= count;
    // With 3 frames at 10 a second, 0.35 seconds wraps to 0.05.
    time_ = std::fmod(time_, static_cast<float>(count) / fps_);
  }
  Show(frame);
}

}  // namespace platform
