#pragma once
// The stage bar: the stages before, at and after the current one as numbered icons in their
// themes' colours, moved on at every stage change, with the background lock's two fillers.
#include <map>
#include <string>
#include <vector>

#include "battle/BackgroundTypes.h"
#include "battle/stage/StageType.h"
#include "data/TextLabels.h"
#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"

class StageProgressionScript : public Singleton<StageProgressionScript> {
 public:
  static constexpr char stageChangedTrigger[] = "StageChanged";

  StageProgressionScript();

  // The row of icons the stage-changed move slides; how far it slides in from the right.
  platform::Handle<platform::GameObject> animator;
  float animatorSlide = 0;
  int stageChangedTriggers = 0;

  platform::Handle<platform::Sprite> prevPrevStageIcon, prevStageIcon, currentStageIcon,
      nextStageIcon;
  platform::Handle<TextMeshLabel> prevPrevStageText, prevStageText, currentStageText,
      nextStageText;
  platform::Handle<platform::Sprite> dotsLeft;
  platform::Color iconColor{1, 1, 1, 1};
  float animationTime = 1.0f;
  platform::Handle<platform::Sprite> bgLockTimerFiller, bgLockNextTimerFiller;
  // One per theme in theme order.
  std::vector<platform::Color> stageFillerColors;
  std::map<BackgroundType, platform::Color> backgroundFillerColorDict;

  void SetBGLockColor(BackgroundType type);
  void SetBGLockProgress(float percentage);
  void SetNextIcon(bool forceGrabTheme);
  void InitProgress();
  void StageChangedHandler(StageType type);
  void PlayAnimation();
  void SetUpProgress();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Scale and height for the screen's shape: the phone's at 9:16, the tablet's at 3:4.
  void FitToScreen();
  int Stage() const;
  BackgroundType ThemeOf(int stage, bool forceGrab) const;
  void SetIcon(platform::Sprite* icon, TextMeshLabel* text, int stage, bool forceGrab);
  void SetFonts(int stage);
  void Show(platform::Sprite* sprite, bool shown);
  platform::Routine Slide();

  std::vector<SlotFill> hookFills_;
  std::vector<platform::Connection> connections_;
  platform::Connection gameLoaded_;
  float phoneY_ = 0;
  float fittedShape_ = 0;
};
