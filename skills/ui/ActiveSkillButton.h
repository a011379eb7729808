#pragma once
// The battle screen's spell buttons: one per equipped skill, showing its state, the mana of the
// next tap and the time left, and casting it when tapped. A tap pays its mana only when the
// model accepts the cast; a refused tap costs nothing and sounds "Unavailable".
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "skills/active/ActiveSkillTypes.h"

namespace platform {
class Button;
class GameObject;
class Label;
class Sprite;
}  // namespace platform
class CircleSkillFiller;
class SkillStackingPSScript;
class TooltipButton;

class ActiveSkillButton : public platform::Component {
 public:
  ActiveSkillID activeSkillID = ActiveSkillID::None;
  SkillStatus buttonStatus = SkillStatus::None;
  bool isUnlocked = false;
  platform::Handle<platform::Button> button;
  platform::Handle<platform::Label> manaText;
  platform::Handle<platform::Label> cooldownTimer;
  platform::Handle<platform::Sprite> buttonSprite;
  platform::Handle<CircleSkillFiller> circSkillFiller;
  platform::Handle<platform::GameObject> manaParent;
  // Flashed when a tap lacks the mana; they fade out over notEnoughManaDelayFade seconds.
  std::vector<platform::Handle<platform::Sprite>> manaNotEnoughIcons;
  // One per multi-cast stack cast; the next affordable one pulses with the model's alpha.
  std::vector<platform::Handle<platform::Sprite>> stackIcons;
  platform::Handle<TooltipButton> tooltip;
  // The event-counted cooldowns: "{0}/{1}" and their icon.
  platform::Handle<platform::Label> cooldownText;
  platform::Handle<platform::Sprite> cooldownIcon;
  // In the skill's colour, shown while the skill's boost talent is unlocked.
  platform::Handle<platform::Sprite> ring;
  // The heavenly strike's: a buffered cast is possible now / a cast is buffered.
  platform::Handle<platform::GameObject> preBufferPS, lockedBufferPS;
  // The stack effects in the skill's colour, one per stack cast.
  platform::Handle<SkillStackingPSScript> stackPSGroup;
  std::vector<platform::Handle<platform::GameObject>> stackPSs;
  static constexpr float notEnoughManaDelayFade = 2.0f;
  static constexpr float flashIntervalUpdateTime = 0.05f;

  void Init();
  void ButtonOnReady();
  void ButtonOnActive(bool isInit);
  void ButtonOnCooldown(bool isInit);
  void ButtonOnBlocked();
  void UpdateButtonActiveCirc();
  void SetButtonCooldownCirc();
  void OnGuidedCooldown(ActiveSkillID id);
  void UpdateMultiStacks();
  void UpdateBufferPS();
  // The skill's picture, its colour on the ring, stacks and guided count, and the countdown's font.
  void UpdateIconAndColours();
  void SkillTreeChanged(const std::string& talent);
  void ManaChangedHandler(float current, float previous);
  bool IsAutoActivateSkillEnabled() const;
  void TryAndPerformAutoActivateButtonPressed();
  // The alpha of the not-enough-mana icons now (1 right after a refused tap, 0 when faded).
  float NotEnoughManaAlpha() const;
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
  void OnDestroy() override;

 private:
  void ShowGuidedCooldown(bool shown);
  void StartNotEnoughManaFade();
  platform::Routine FadeNotEnoughMana();
  platform::Routine FlashStackIcon(platform::Handle<platform::Sprite> icon);
  void ConnectGuidedCooldowns();
  std::vector<platform::Connection> connections_;
  std::vector<platform::Connection> guidedConnections_;
  platform::RoutineHandle flash_{};
  platform::RoutineHandle fade_{};
  float fadeAlpha_ = 0;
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
