#pragma once
// The round widget inside a spell button: a radial sweep of two moving half-discs over a fixed
// one shows how far the active time (fill) or the cooldown (drain) has run, a minutes:seconds
// countdown of the active time, the greyed look of a skill the mana does not pay for, and the
// blocked look. It knows nothing of the skill's state: the button says what to show and for how
// long, and gets a callback once a sweep has run to its end. Main thread only.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/gfx/Color.h"
#include "skills/active/ActiveSkillTypes.h"

namespace platform {
class GameObject;
class Label;
class Sprite;
}  // namespace platform

class CircleSkillFiller : public platform::Component {
 public:
  using Callback = std::function<void()>;

  platform::Handle<platform::GameObject> skillSemiCircle1;  // first moving half
  platform::Handle<platform::GameObject> skillSemiCircle2;  // fixed half
  platform::Handle<platform::GameObject> blockerSemiCircle;  // second moving half
  platform::Handle<platform::Sprite> backgroundColor1, backgroundColor2;
  platform::Handle<platform::Sprite> mainIcon;
  platform::Handle<platform::Sprite> blockedIcon;
  platform::Color skillColor = platform::Color::White();
  platform::Color usingColor{0.25f, 0.25f, 0.25f, 1};
  platform::Color blockedColor{0.35f, 0.35f, 0.35f, 1};
  platform::Handle<platform::Label> timerText;
  platform::Handle<platform::Sprite> semiCircle1Sprite, semiCircle2Sprite, blockerSprite;

  // Fills each missing half-disc drawable from the half's child named "sprite".
  void UpdateReferences();

  void OnActive(ActiveSkillID skillID, float duration, float timerRemaining, float percentage,
                Callback callback);
  void OnCooldown(float duration, float percentage, bool ignoreCoolDownBonus, Callback callback);
  void OnReady();
  void OnBlocked();
  void SetAsBlocked();
  void Unblock();
  // A fixed fraction with no motion; also the statistics screen's progress ring.
  void SetPercentage(float percentage, bool isFill);
  void SetIsUsable(bool isAble);
  void SetMainIconColour(const platform::Color& colour);
  void SetCircleColour(const platform::Color& colour);
  // Stops the half-discs' turns without finishing them.
  void StopAnimations();

  // Degrees clockwise from rest of the two moving halves.
  float FirstAngle() const;
  float SecondAngle() const;
  // "{minutes:D2}:{seconds:D2}" of a time span rounded to the millisecond.
  static std::string FormatCountdown(float seconds);

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Turn {
    float from = 0, to = 0, time = 0, elapsed = 0;
    bool running = false;
  };
  platform::Routine FillSkillCircle(bool isFill, float duration, float percentage,
                                    Callback callback);
  platform::Routine TimerReduction(ActiveSkillID skillID, float duration);
  void ColourForMode(bool isFill);
  void StartTurn(Turn& turn, platform::GameObject* half, float from, float time);
  static void SetAngle(platform::GameObject* half, float degrees);
  static float AngleOf(const platform::GameObject* half);

  Turn turn1_, turn2_;
};
