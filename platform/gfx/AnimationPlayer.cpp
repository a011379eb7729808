/*
 * Plays named clips on a time line moved by Advance and reports starts, cues, completions and ends
 * through callbacks. Play, Queue and Stop choose the current clip, Begin starts it, and Finish
 * decides at its end whether the queue, another pass or silence follows. Callbacks may call back
 * into the player, so the code compares current_ and time_ after them before going on.
 */
#include "platform/gfx/AnimationPlayer.h"

#include <algorithm>

namespace platform {
namespace {
const std::string kNone;
constexpr int kMaxPassesPerAdvance = 64;  // a huge dt on a tiny looping clip stays bounded
}  // namespace

void AnimationPlayer::AddClip(AnimationClip clip) {
  clip.duration = std::max(0.0f, clip.duration);
  std::sort(clip.cues.begin(), clip.cues.end(),
            [](const AnimationCue& a, const AnimationCue& b) { return a.time < b.time; });
  // A clip of the same name is replaced in place, so the indices held in current_ and queue_ still
  // point at the right entries.
  int existing = Find(clip.name);
  if (existing >= 0) {
    clips_[existing] = std::move(clip);
  } else {
    clips_.push_back(std::move(clip));
  }
}

bool AnimationPlayer::HasClip(std::string_view name) const {
  return Find(name) >= 0;
}

int AnimationPlayer::Find(std::string_view name) const {
  for (size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const std::string& AnimationPlayer::CurrentClip() const {
  return current_ >= 0 ? clips_[current_].name : kNone;
}

bool AnimationPlayer::Play(std::string_view name, bool loop) {
  int clip = Find(name);
  if (clip < 0) return false;
  queue_.clear();
  if (current_ >= 0 && onEnd) onEnd(clips_[current_].name);
  Begin(clip, loop);
  return true;
}

bool AnimationPlayer::Queue(std::string_view name, bool loop) {
  int clip = Find(name);
  if (clip < 0) return false;
  if (current_ < 0) {
    Begin(clip, loop);
  } else {
    queue_.push_back({clip, loop});
  }
  return true;
}

void AnimationPlayer::Stop() {
  queue_.clear();
  if (current_ < 0) return;
  // Copied so that onEnd gets the name after the state is already cleared; a callback then sees a
  // stopped player.
  std::string name = clips_[current_].name;
  current_ = -1;
  time_ = 0;
  if (onEnd) onEnd(name);
}

void AnimationPlayer::Begin(int clip, bool loop) {
  current_ = clip;
  loop_ = loop;
  time_ = 0;
  if (onStart) onStart(clips_[clip].name);
  FireCues(-1.0f, 0.0f);  // cues at time 0 fire as the clip starts
}

void AnimationPlayer::FireCues(float from, float to) {
  if (current_ < 0 || !onCue) return;
  const std::vector<AnimationCue>& cues = clips_[current_].cues;
  if (std::none_of(cues.begin(), cues.end(),
                   [&](const AnimationCue& cue) { return cue.time > from && cue.time <= to; })) {
    return;  // most frames: nothing to copy
  }
  // Copy: a callback may play another clip.
  AnimationClip clip = clips_[current_];
  for (const AnimationCue& cue : clip.cues) {
    if (cue.time > from && cue.time <= to) onCue(clip.name, cue.name);
  }
}

void AnimationPlayer::Advance(float dt) {
  if (current_ < 0 || dt <= 0 || speed <= 0) return;
  float remaining = dt * speed;
  for (int pass = 0; pass < kMaxPassesPerAdvance && current_ >= 0; ++pass) {
    int clip = current_;
    float duration = clips_[clip].duration;
    float end = time_ + remaining;
    if (end < duration) {
      FireCues(time_, end);
      time_ = end;
      return;
    }
    FireCues(time_, duration);
    if (current_ != clip) return;  // a cue callback switched clips
    // Time past the end carries over: at 0.4 of a 0.5 s clip, a step of 0.3 leaves 0.2 for the
    // next pass or clip.
    remaining = end - duration;
    // Finish compares time_ with the duration to notice that onComplete restarted the same clip,
    // which sets time_ back to 0.
    time_ = duration;
    Finish();
    if (duration <= 0 && current_ == clip) return;  // an empty looping clip: one pass per frame
  }
}

void AnimationPlayer::Finish() {
  std::string name = clips_[current_].name;
  int clip = current_;
  if (onComplete) onComplete(name);
  if (current_ != clip || time_ != clips_[clip].duration) return;  // the callback took over
  // The queue is asked before loop_, so a looping clip yields to a queued one after its current
  // pass.
  if (!queue_.empty()) {
    Pending next = queue_.front();
    queue_.erase(queue_.begin());
    if (onEnd) onEnd(name);
    Begin(next.clip, next.loop);
  } else if (loop_) {
    time_ = 0;
    FireCues(-1.0f, 0.0f);
  } else {
    current_ = -1;
    time_ = 0;
    if (onEnd) onEnd(name);
  }
}

}  // namespace platform
