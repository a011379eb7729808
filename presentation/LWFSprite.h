#pragma once
// A character, monster, pet or effect animation. One movie holds many named clips laid end to
// end on a single timeline; the animation-flags file beside it ("name,start,count",
// "EVENT|clip|id,frame,_", "ADDITIONALCOLORS") cuts the timeline into clips and the track-flags
// file ("frame,x,y,radians") gives a tracked point per frame. The sprite plays, queues and loops
// clips and reports their start, their end and the events inside them. Its assets are loaded
// through the resource asset cache and owned by this object.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/LWFAsset.h"
#include "data/ResourceAsset.h"
#include "foundation/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/VectorAnimation.h"

// How a clip of an animation wrapper plays.
enum class LWFAnimationClipType { PlayOnce = 0, Loop = 1, Stop = 2 };

struct LWFEventInfo {
  std::string eventID;
  int eventStart = 0;  // the movie frame at which it fires
};

struct LWFAnimationInfo {
  int startFrame = 0;  // movie frames are numbered from 1
  int frameCount = 0;
  std::string animation;
  std::vector<LWFEventInfo> eventList;  // sorted by frame
  int endFrame() const { return startFrame + frameCount - 1; }
};

struct LWFAnimationClip {
  LWFAnimationInfo animInfo;
  LWFAnimationClipType clipType = LWFAnimationClipType::PlayOnce;
  int offset = 0;  // negative counts back from one past the end
  std::function<void()> clipStartDelegate;
  std::function<void()> clipEndDelegate;
  bool withEvents = false;
};

class LWFSprite : public platform::Component {
 public:
  using ClipTable = std::map<std::string, LWFAnimationInfo, std::less<>>;
  using TrackTable = std::map<int, platform::Vector3>;
  static constexpr float kFrameRate = platform::FrameMovie::kFrameRate;

  LWFAsset animationBytesAsset;
  LWFAsset animationTextureAsset;
  LWFAsset animationFlagsAsset;
  LWFAsset trackFlagsAsset;
  // The uniform local scale given when the component wakes; unset keeps the object's own.
  std::optional<float> defaultScale;
  bool playOnStart = true;
  bool loopedOnStart = true;
  bool useAdditionalColor = false;
  bool trackObject = false;
  float playSpeed = 1;
  bool logLoadLWFErrors = true;
  bool autoUpdate = true;

  platform::Event<const std::string&> animationStartDelegate;
  platform::Event<const std::string&> animationCompleteDelegate;
  platform::Event<const std::string&> animationEventDelegate;

  // Loads the asset set once and parses its flags; false when the movie data is missing.
  // Loading again releases the previous set first.
  bool LoadLWF();
  // Releases each asset this sprite loaded, once, and forgets the movie.
  void UnloadLWF();
  void Unload() { UnloadLWF(); }
  bool isLoaded() const { return movieLoaded_; }
  bool isInitialized() const { return initialized_; }
  bool isPlaying() const;
  int currentFrame() const;
  int movieFrameCount() const { return movieFrames_; }
  const std::shared_ptr<ResourceAsset>& animationData() const { return animationData_; }
  // The player on this object, added on first use: it draws the loaded movie's current frame
  // (a labelled box without one); other code drives its named clips directly.
  platform::VectorAnimation* animation();

  // Parses the animation-flags text into the shared table of this sprite's animation id (once
  // per id and process).
  void LoadAnimationInfo(std::string_view text);
  void LoadTrackingInfo(std::string_view text);

  void PlayClipOnce(int offset = 0, std::function<void()> onStart = {},
                    std::function<void()> onEnd = {});
  void PlayLoopedClip(int offset = 0, std::function<void()> onStart = {},
                      std::function<void()> onEnd = {});
  void PlayClipOnce(int startFrame, int clipLength, int offset, std::function<void()> onStart,
                    std::function<void()> onEnd);
  void PlayLoopedClip(int startFrame, int clipLength, int offset, std::function<void()> onStart,
                      std::function<void()> onEnd);
  void PlayClip(LWFAnimationClip clip);
  void PlayClips(std::vector<LWFAnimationClip> clips);
  void QueueClip(LWFAnimationClip clip) { animationQueue_.push_back(std::move(clip)); }
  void QueueClips(std::vector<LWFAnimationClip> clips);
  void PlayAnimation(std::string_view anim, LWFAnimationClipType type, int offset = 0,
                     std::function<void()> onStart = {}, std::function<void()> onEnd = {});
  void QueueAnimation(std::string_view anim, LWFAnimationClipType type, int offset = 0,
                      std::function<void()> onStart = {}, std::function<void()> onEnd = {});
  // The named clip of this sprite's animation id; null (logged) when absent.
  const LWFAnimationInfo* GetLWFAnimationInfo(std::string_view anim) const;
  // The same, null without a log: for callers that play a clip only when there is one.
  const LWFAnimationInfo* FindClip(std::string_view anim) const;
  // The clip table of this sprite's animation id; null before any sprite of the id loaded it.
  const ClipTable* clipTable() const;
  // Plays or queues a clip found by FindClip (or GetLWFAnimationInfo) without looking it up
  // again.
  void PlayAnimation(const LWFAnimationInfo& info, LWFAnimationClipType type, int offset = 0,
                     std::function<void()> onStart = {}, std::function<void()> onEnd = {});
  void QueueAnimation(const LWFAnimationInfo& info, LWFAnimationClipType type, int offset = 0,
                      std::function<void()> onStart = {}, std::function<void()> onEnd = {});
  // Views of the asset path or the class name: looked up each frame, so not copied.
  std::string_view GetAnimationID() const;
  std::string_view GetTrackID() const;
  static const ClipTable* GetAnimationInfo(std::string_view animId);
  void SetAnimationSpeed(float speed) { playSpeed = speed; }
  void SetAnimationFrame(int frame, bool play);
  void Play();
  void Pause();
  // Halts the timeline, clears the current clip, then calls that clip's end callback.
  void Stop();
  void ClearQueue() { animationQueue_.clear(); }
  const LWFAnimationClip* currentAnimationClip() const { return current_ ? &*current_ : nullptr; }
  size_t queuedClipCount() const { return animationQueue_.size(); }
  int startFrame() const { return startFrame_; }
  int endFrame() const { return endFrame_; }

  platform::Vector3 GetTrackedItemPosition() const;
  platform::Vector3 GetTrackeItemRotation() const;

  // The multiply colour of the movie's root (what fades set).
  platform::Color color{1, 1, 1, 1};

  // One animation step of dt seconds; runs every frame, and once inside PlayClips.
  void UpdateAnimation(float dt);

  // The name used when no flags path is set.
  virtual std::string_view ClassName() const { return "LWFSprite"; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;
  // Runs each time the component is enabled: loads once, then plays the start-of-life clip.
  virtual void Initialize();
  // The track tables under another id than this sprite's own (a sprite with several of them).
  void LoadTrackingInfoFor(const std::string& id, std::string_view text);
  platform::Vector3 TrackedPositionFor(std::string_view id) const;
  platform::Vector3 TrackedRotationFor(std::string_view id) const;

 private:
  // The loaded movie's timeline; null when no movie is loaded.
  platform::FrameMovie* movie() const;
  void StartNextClip();
  bool FireEvents(uint64_t serial);

  std::shared_ptr<ResourceAsset> animationData_;
  std::vector<LWFAsset> loaded_;  // what UnloadLWF gives back
  platform::Handle<platform::VectorAnimation> player_;
  bool movieLoaded_ = false;
  bool initialized_ = false;
  int movieFrames_ = 0;
  int startFrame_ = 0;
  int endFrame_ = 0;
  std::optional<LWFAnimationClip> current_;
  size_t nextEvent_ = 0;
  uint64_t clipSerial_ = 0;  // changes whenever the current clip does
  // First in, first out; a vector keeps its room across the many short queues of a long life,
  // where a deque gives back and takes blocks as clips come and go.
  std::vector<LWFAnimationClip> animationQueue_;
  // The clip table last found and the id it was found under: the tables of all ids sit in one
  // map searched by path, and a clip is looked up on every play. Tables are never removed.
  mutable const ClipTable* clipTable_ = nullptr;
  mutable std::string clipTableId_;
};

// A sprite whose clips are named by the values of an enumeration.
template <NamedEnum T>
class LWFSpriteOf : public LWFSprite {
 public:
  T defaultAnimation{};
  platform::Event<T> typedStartDelegate;
  platform::Event<T> typedCompleteDelegate;
  platform::Event<const std::string&> typedEventDelegate;

  const LWFAnimationInfo* GetLWFAnimationInfo(T anim) const {
    return LWFSprite::GetLWFAnimationInfo(EnumName(anim));
  }
  void PlayAnimation(T anim, LWFAnimationClipType type, int offset = 0,
                     std::function<void()> onStart = {}, std::function<void()> onEnd = {}) {
    LWFSprite::PlayAnimation(EnumName(anim), type, offset, std::move(onStart), std::move(onEnd));
  }
  void QueueAnimation(T anim, LWFAnimationClipType type, int offset = 0,
                      std::function<void()> onStart = {}, std::function<void()> onEnd = {}) {
    LWFSprite::QueueAnimation(EnumName(anim), type, offset, std::move(onStart), std::move(onEnd));
  }
  bool AnimationInfoExists(T anim) const {
    const ClipTable* table = clipTable();
    return table != nullptr && table->find(EnumName(anim)) != table->end();
  }
  void SetDefaultAnimation(T anim) { defaultAnimation = anim; }
  T currentAnimation() const {
    const LWFAnimationClip* clip = currentAnimationClip();
    return clip ? Parse(clip->animInfo.animation) : T{};
  }

 protected:
  void Initialize() override {
    if (!typedHooked_) {
      typedHooked_ = true;
      start_ = animationStartDelegate.Connect(
          [this](const std::string& name) { typedStartDelegate.Invoke(Parse(name)); });
      complete_ = animationCompleteDelegate.Connect(
          [this](const std::string& name) { typedCompleteDelegate.Invoke(Parse(name)); });
    }
    LWFSprite::Initialize();
    // Without a movie there is nothing to play and nothing worth a missing-clip error.
    if (playOnStart && isLoaded()) {
      PlayAnimation(defaultAnimation,
                    loopedOnStart ? LWFAnimationClipType::Loop : LWFAnimationClipType::PlayOnce);
    }
  }

 private:
  static T Parse(const std::string& name) {
    return name.empty() ? T{} : ParseEnum<T>(name, true, false, T{});
  }
  bool typedHooked_ = false;
  platform::Connection start_;
  platform::Connection complete_;
};

// Follows the tracked point of a sprite's movie.
class LWFTrackObject : public platform::Component {
 public:
  platform::Handle<LWFSprite> sprite;

 protected:
  void Update() override;
};
