#pragma once
// The battle screen's spell buttons: one per equipped skill, showing its state, the mana of the
// next tap and the time left, and casting it when tapped. A tap pays its mana only when the
// model accepts the cast; a refused tap costs nothing and sounds "Unavailable".
#include <vector>

#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "skills/active/ActiveSkillTypes.h"

namespace platform {
class Button;
class Label;
class Sprite;
}  // namespace platform

class ActiveSkillButton : public platform::Component {
 public:
  ActiveSkillID activeSkillID = ActiveSkillID::None;
  SkillStatus buttonStatus = SkillStatus::None;
  bool isUnlocked = false;
  platform::Handle<platform::Button> button;
  platform::Handle<platform::Label> manaText;
  platform::Handle<platform::Label> cooldownTimer;
  platform::Handle<platform::Sprite> buttonSprite;

  void Init();
  void UpdateButton(bool isInit);
  void UpdateButtonClickable();
  void RefreshManaText();
  void ActiveSkillButtonPressed();
  // The stack level and the mana the next tap casts with; mana -1 when that stack has no cost.
  struct StackCast {
    int stackLevel = 0;
    int mana = -1;
  };
  StackCast GetStackCastAndManaAmount();
  bool TryMultiCastSkillActivation(int stackLevel, int mana);
  bool TryBufferMultiCastSkillActivation(int stackLevel, int mana);
  bool IsFullThrottleCast() const;
  bool GetShowManaText();
  bool GetCanMultiCast();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RefreshCountdown();
  std::vector<platform::Connection> connections_;
};

class ActiveSkillButtonsController : public Singleton<ActiveSkillButtonsController> {
 public:
  std::vector<platform::Handle<ActiveSkillButton>> buttonSlots;

  void UpdateButtons();
  ActiveSkillButton* GetButtonInHUD(ActiveSkillID id);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void BuildButtons();
  std::vector<platform::Connection> connections_;
};
