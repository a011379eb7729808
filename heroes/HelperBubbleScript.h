#pragma once
// A speech bubble over a hero on the battlefield: a localised text shown after a delay, bobbing
// up and down, then fading and removing itself. It follows language changes while it lives.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform
class RichTextLabel;

class HelperBubbleScript : public platform::Component {
 public:
  platform::Handle<RichTextLabel> bubbleText;
  platform::Handle<platform::Sprite> bubbleBG;
  platform::Handle<platform::Sprite> bubbleTip;
  std::string bubblenString;
  float delayTime = 0, stayTime = 0, fadeTime = 0, amplitude = 0, cyclesPerSecond = 0;

  void InitAndDisplay(const std::string& iBubbleString, float iDelayTime, float iStayTime,
                      float iFadeTime, float iAmplitude, float iCyclesPerSecond);
  void Display();
  void BobBubble();
  void FadeDone();
  bool IsBobbing() const { return bobbing_; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  platform::Routine Fade();
  void SetText();
  bool bobbing_ = false;
  float bobTime_ = 0;
  float baseY_ = 0;
  platform::Connection language_;
};

// A bubble under `parent` (the hero's figure), started with the battlefield's timings.
platform::GameObject* ShowHelperBubble(platform::GameObject* parent, const std::string& message,
                                       float delayTime, float stayTime);
