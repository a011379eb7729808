#pragma once
// One shown message of the global raid's activity feed: the player's avatar with its badge and
// the message's text on their backgrounds, fading away delayTime after it was shown and then
// handed back to its pool; and the pool, a fixed number of messages of which the oldest shown
// is taken for a new one once all are in use.
#include <functional>
#include <string>

#include "foundation/RecycleQueue.h"
#include "foundation/Recyclable.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "ui/RichTextLabel.h"

struct ActivityFeedData;
class IncrementCounter;

class GlobalRaidActivityFeedListItem : public Recyclable {
 public:
  static constexpr int NUM_ACTIVITY_TEXT = 34;
  static constexpr const char* kTemplatePath = "Prefabs/GlobalRaidActivityFeedListItem";

  platform::Handle<platform::Sprite> playerAvatarIcon;
  // The text is fitted on the hidden sizer; the shown text takes a step below its fitted size.
  platform::Handle<RichTextLabel> textSizer;
  platform::Handle<RichTextLabel> activityText;
  platform::Handle<platform::Sprite> iconBG, textBG;
  platform::Handle<IncrementCounter> incrementCounter;  // may be absent
  float delayTime = 10;
  float fadeTime = 1;
  std::function<void(GlobalRaidActivityFeedListItem*)> onCompleteEvent;

  void Init(const ActivityFeedData& data);
  void RunAnimation(std::function<void(GlobalRaidActivityFeedListItem*)> onComplete);
  void RunFade();
  void OnAnimComplete();
  void Recycle() override;
  // The shown text's size for the sizer's fitted one: nine tenths of it, down to a whole
  // hundredth of a unit.
  static float ShownFontSize(float fittedSize);

 private:
  void StopFades();
};

class GlobalRaidRecycleActivityFeed : public RecycleQueue<GlobalRaidActivityFeedListItem> {};
