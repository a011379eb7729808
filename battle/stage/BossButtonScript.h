#pragma once
// The button beside the boss timer: "leave" during a boss fight gives the boss up, "fight"
// once the wave is complete brings it back. A fight press made while the last monster is still
// dying keeps trying every 0.05 s until a living monster stands.
#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace platform {
class Button;
class Label;
class Sprite;
}  // namespace platform

class BossButtonScript : public Singleton<BossButtonScript> {
 public:
  enum class ButtonState { None = 0, Engage = 1, Leave = 2 };

  BossButtonScript();

  platform::Handle<platform::Label> buttonText;
  platform::Handle<platform::Button> button;
  platform::Handle<platform::Sprite> bossButtonSprite;

  ButtonState buttonState() const { return buttonState_; }
  bool IsInEngageMode() const { return buttonState_ == ButtonState::Engage; }
  bool IsButtonStateEngage() const { return IsInEngageMode(); }

  void ShowEngageButton();
  void ShowLeaveButton();
  void HideButton();
  void Click();
  void SpawnBossFromButton();
  void UpdateText();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SlideIn();

  ButtonState buttonState_ = ButtonState::None;
  float fullScale_ = 1;
  platform::Connection clickConnection_;
  platform::Connection languageConnection_;
  SlotFill hideFill_;
};
