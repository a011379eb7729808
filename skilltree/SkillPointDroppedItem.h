#pragma once
// The skill point pickup: while uncollected skill points exist a single one lies on the
// battlefield ground; tapping it while it idles collects them all through the server, after
// which it goes. It rises, peaks, falls and then idles; only the idle pickup takes taps and shows
// its count. Main thread only.
#include <deque>
#include <string>

#include "foundation/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

class TouchableButton;
namespace platform {
class GameObject;
class Label;
class Sprite;
}  // namespace platform

#define SKILL_POINT_ANIMATIONS_MEMBERS(X) X(None, 0) X(Rise, 1) X(Apex, 2) X(Fall, 3) X(Idle, 4)
ZV_ENUM(SkillPointAnimations, SKILL_POINT_ANIMATIONS_MEMBERS)

// The pickup's clips: each plays once or loops, more can be queued behind it.
class SkillPointLWFSprite {
 public:
  void PlayOnce(SkillPointAnimations clip) { Play(clip, false); }
  void Loop(SkillPointAnimations clip) { Play(clip, true); }
  void QueueOnce(SkillPointAnimations clip) { queue_.push_back({clip, false}); }
  void QueueLoop(SkillPointAnimations clip) { queue_.push_back({clip, true}); }
  void ClearQueue() { queue_.clear(); }
  SkillPointAnimations Current() const { return current_; }
  // Moves time on; a clip played once gives way to the next in the queue when it ends.
  void Advance(float seconds);
  // Seconds a clip lasts when played once.
  static float Length(SkillPointAnimations clip);

  platform::Event<SkillPointAnimations> AnimationStarted;

 private:
  struct Queued {
    SkillPointAnimations clip;
    bool loop;
  };
  void Play(SkillPointAnimations clip, bool loop);

  SkillPointAnimations current_ = SkillPointAnimations::None;
  bool loop_ = false;
  float elapsed_ = 0;
  std::deque<Queued> queue_;
};

class SkillPointDroppedItem : public platform::Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/SkillPointDropPrefab";

  // The pickup that exists, or none.
  static SkillPointDroppedItem* instance() { return instance_.Get(); }
  static inline float GROUND_Y = -0.8f;
  static inline bool serverLock = false;

  // Makes the pickup if none exists, then refreshes its count.
  static void DropItem(bool doAnimation);

  void UpdateText();
  void StageChangedHandler();
  void ThemeChangedHandler();
  void OnClickHandler();

  SkillPointLWFSprite lwfSprite;
  TouchableButton* touchableButton = nullptr;
  platform::Sprite* noConnectionIcon = nullptr;
  platform::Label* numberText = nullptr;
  // The count label as shown: empty while hidden.
  const std::string& CountText() const { return countText_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline platform::Handle<SkillPointDroppedItem> instance_;
  std::string countText_;
  platform::Connection stageChanged_;
  platform::Connection animationStarted_;
  platform::Connection clicked_;
};
