#pragma once
// Stand-in for the vector-animation player: named clips with durations and cue points, played
// once or looped, with a queue of clips to follow. Driven by Advance(dt); no drawing here.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct AnimationCue {
  float time = 0;  // seconds from the clip's start
  std::string name;
};

struct AnimationClip {
  std::string name;
  float duration = 1.0f;
  std::vector<AnimationCue> cues;
};

class AnimationPlayer {
 public:
  using ClipCallback = std::function<void(const std::string& clip)>;
  using CueCallback = std::function<void(const std::string& clip, const std::string& cue)>;

  void AddClip(AnimationClip clip);
  bool HasClip(std::string_view name) const;
  const std::vector<AnimationClip>& Clips() const { return clips_; }

  // Starts the clip now, dropping the queue; false (and nothing changes) for an unknown clip.
  bool Play(std::string_view name, bool loop = false);
  // Plays the clip after the current one ends (a looping clip ends at the end of its pass);
  // starts at once when nothing plays.
  bool Queue(std::string_view name, bool loop = false);
  void Stop();

  void Advance(float dt);

  bool IsPlaying() const { return current_ >= 0; }
  const std::string& CurrentClip() const;
  float CurrentTime() const { return time_; }
  bool IsLooping() const { return loop_; }
  size_t QueuedCount() const { return queue_.size(); }

  float speed = 1.0f;
  ClipCallback onStart;     // a clip becomes current (not again on each pass of a loop)
  ClipCallback onComplete;  // a clip reached its end (every pass of a looping clip)
  ClipCallback onEnd;       // a clip stopped being current: finished, replaced or stopped
  CueCallback onCue;

 private:
  struct Pending {
    int clip;
    bool loop;
  };
  int Find(std::string_view name) const;
  void Begin(int clip, bool loop);
  void FireCues(float from, float to);
  void Finish();

  std::vector<AnimationClip> clips_;
  std::vector<Pending> queue_;
  int current_ = -1;
  bool loop_ = false;
  float time_ = 0;
};

}  // namespace platform
