#pragma once
// Shows a raid level rise: group after group of the panel slides up and fades in, then the raid
// level and base damage rows show their old and new values. It closes itself a little after the
// last reveal; players of a high enough raid level may skip it by tapping.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/tween/TweenService.h"
#include "rewards/ui/RewardPS.h"

class RaidXPLevelUpRewardScreenScript : public RewardPS {
 public:
  struct DisplayGroup {
    platform::Handle<platform::GameObject> groupContainer;
    std::vector<platform::Handle<platform::Sprite>> spriteAssets;
    std::vector<platform::Handle<RichTextLabel>> textAssets;
    platform::Vector3 oldPos, newPos;
    float time = 0;
    float delay = 0;
  };

  std::array<DisplayGroup, 7> groups;
  platform::Handle<platform::Sprite> bgGlow;
  platform::Handle<RichTextLabel> title, descrTitle, row1TextLabel, row1TextOldValue,
      row1TextNewValue, row2TextLabel, row2TextOldValue, row2TextNewValue;
  platform::Vector3 og1NewValStartPos, og1NewValEndPos, og2NewValStartPos, og2NewValEndPos;
  int oldLevel = 0;
  int newLevel = 0;
  bool isAnimSkipAllowed = false;
  std::uint8_t screenTaps = 0;
  std::vector<platform::TweenRef> tweensList;

  void InitSetup() override;
  void Init(int oldLevel, int newLevel);
  void RunRewardAnimation() override;
  void DarkScreenClickedHandler() override;
  void UpdateLanguage();
  bool IsComplete() const { return ShouldReveal(); }

  static platform::GameObject* Build(platform::GameObject* parent);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PlayAnimation();
  platform::Routine PlayRoutine(float startDelay);
  void StartGroup(DisplayGroup& group, std::function<void()> onEnd);
  void SlideValue(const platform::Handle<RichTextLabel>& value, platform::Vector3 from,
                  platform::Vector3 to, std::function<void()> onEnd);
  void SetAllAlpha(float alpha);
  void SkipToEnd();

  platform::RoutineHandle playingAnimation_;
  std::vector<platform::Connection> connections_;
  bool setUp_ = false;
};
