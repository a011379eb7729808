/*
 * Wraps a sprite animator so that clips play at a chosen speed and their frame events make sounds.
 * Awake finds the animator and connects to its event, whose text PlayFrameSounds splits into
 * entries for AudioController. Play and GetTransitionFrameTimer both take their rate from
 * GetTimeScale, so a caller's timing matches the playback as long as the factors do not change in
 * between.
 */
#include "presentation/ZVtk2dSpriteAnimator.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "foundation/EnumNames.h"
#include "platform/gfx/Sprite.h"
#include "presentation/audio/AudioController.h"
#include "presentation/audio/AudioTypes.h"

namespace {

// Empty parts are kept: "a,,b" gives three parts and an empty text gives one empty part. The parts
// are views into the text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The whole text has to be read, so "0.5x" counts as no number, and "inf" and "nan", which
// from_chars accepts, are turned away by isfinite. A negative number is returned as it is;
// PlaySound then plays nothing.
float ReadVolume(std::string_view text) {
  float volume = 1;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, volume);
  // A volume that is not a decimal number plays at full volume.
  return ec == std::errc() && ptr == end && std::isfinite(volume) ? volume : 1.0f;
}

}  // namespace

void ZVtk2dSpriteAnimator::Awake() {
  if (animator == nullptr) animator = GetComponent<platform::SpriteAnimator>();
  if (animator == nullptr) return;
  events_ = animator->AnimationEventTriggered.Connect(
      [](const platform::SpriteAnimationClip& clip, int frame) {
        const platform::SpriteAnimationFrame& shown = clip.frames[static_cast<size_t>(frame)];
        if (shown.triggerEvent) PlayFrameSounds(shown.eventInfo);
      });
}

void ZVtk2dSpriteAnimator::OnDestroy() {
  // An animator that outlives this component would otherwise go on playing its frame sounds.
  events_.Disconnect();
}

platform::Sprite* ZVtk2dSpriteAnimator::Sprite() const {
  return animator ? animator->GetComponent<platform::Sprite>() : nullptr;
}

void ZVtk2dSpriteAnimator::SetLibrary(
    std::shared_ptr<const platform::SpriteAnimationLibrary> spriteAnimation) {
  if (animator != nullptr) animator->library = std::move(spriteAnimation);
}

void ZVtk2dSpriteAnimator::SetClipTimeScale(std::string_view clipId, float timeScale) {
  clipTimeScales[std::string(clipId)] = timeScale;
}

float ZVtk2dSpriteAnimator::GetTimeScale(std::string_view clipId) const {
  auto it = clipTimeScales.find(clipId);
  // A clip's own factor replaces the global one; the two are not multiplied.
  return it == clipTimeScales.end() ? globalTimeScale : it->second;
}

const platform::SpriteAnimationClip* ZVtk2dSpriteAnimator::Find(std::string_view clipId) const {
  if (animator == nullptr || animator->library == nullptr) return nullptr;
  return animator->library->Find(clipId);
}

void ZVtk2dSpriteAnimator::Play(std::string_view clipId) {
  if (const platform::SpriteAnimationClip* clip = Find(clipId)) {
    animator->Play(clip, clip->fps * GetTimeScale(clipId));
  }
}

float ZVtk2dSpriteAnimator::GetTransitionFrameTimer(std::string_view clipId) const {
  const platform::SpriteAnimationClip* clip = Find(clipId);
  if (clip == nullptr) return 0;
  const float rate = clip->fps * GetTimeScale(clipId);
  // Written this way round, the test also catches NaN, so neither division below sees a zero,
  // negative or NaN rate.
  if (!(rate > 0)) return 0;
  for (size_t i = 0; i < clip->frames.size(); ++i) {
    const platform::SpriteAnimationFrame& frame = clip->frames[i];
    // The mark may stand beside sound entries, since any text containing the word counts. At 12
    // frames a second and a factor of 0.5 the rate is 6, so a mark on frame 3 gives 0.5 seconds.
    if (frame.triggerEvent && frame.eventInfo.find("transition") != std::string::npos) {
      return static_cast<float>(i) / rate;
    }
  }
  return static_cast<float>(clip->frames.size()) / rate;
}

void ZVtk2dSpriteAnimator::PlayFrameSounds(std::string_view eventInfo) {
  AudioController* audio = AudioController::instance();
  for (std::string_view entry : Split(eventInfo, ',')) {
    std::vector<std::string_view> parts = Split(entry, ':');
    if (parts.size() != 3 || parts[0] != "sound") continue;
    // Only a known sound's name reaches the clip's path.
    const SoundEnum sound = ParseEnum<SoundEnum>(parts[1], true, false, SoundEnum::none);
    if (sound == SoundEnum::none || audio == nullptr) continue;
    audio->PlaySound(sound, AudioGroupEnum::SoundEffects, ReadVolume(parts[2]));
  }
}
