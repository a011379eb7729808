#pragma once
// The beginner objective's box on the battle screen: the objective's text with its progress bar
// and counter, and, once met, the reward box whose collect button drops the gold as coins.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace platform {
class Button;
class GameObject;
class Sprite;
}  // namespace platform
class RichTextLabel;
class TutorialEventInfo;

class TutorialEventView : public platform::Component {
 public:
  // Builds the box under the HUD's top anchor; the one already there when it exists.
  static TutorialEventView* Build();

  platform::Handle<RichTextLabel> TutorialText;
  platform::Handle<RichTextLabel> TutorialProgressText;
  platform::Handle<platform::GameObject> InstructionsContainer;
  platform::Handle<platform::GameObject> ProgressBarContainer;
  platform::Handle<platform::Sprite> ProgressBarFill;
  float ProgressFillBarOffsetLeft = 0.05f;
  platform::Handle<platform::GameObject> RewardRoot;
  platform::Handle<RichTextLabel> RewardAmount;
  platform::Handle<platform::Button> RewardButton;
  platform::Handle<RichTextLabel> ButtonLabel;
  platform::Handle<platform::GameObject> CoinSpawnPoint;
  float TweenTime = 1;
  const TutorialEventInfo* prevEventInfo = nullptr;
  bool wasPrevRewardCollectable = false;
  float fullBarSizeX = 0;

  // The fill's width for a fraction of the way, from the bar's measure and inset.
  static float FillWidth(float fraction, float fullBarSizeX, float offsetLeft);
  void UpdateUi();
  void OnCollect();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PopIn(platform::GameObject* target);
  std::vector<platform::Connection> connections_;
};
