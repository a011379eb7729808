#pragma once
// Equipment auras that step aside while the heavenly strike (BurstDamage) runs and during the
// prestige, so that those effects read clearly. Each hears the skill's status changes, the
// moment before a prestige and the prestige itself:
//
//   event                 AuraFader                AuraFireKnight   AuraTwilightScript
//   skill status changed  switch = active          wings = !active  wings = !active
//   before a prestige     switch on                wings off        wings off
//   prestige              switch off               wings on         wings on
//   set up, skill active  aura hidden              -                aura hidden
//   set up, not active    switch off               -                wings on
//
// An aura hidden at set-up comes back on the skill's next status change or the next prestige.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "player/SkillIds.h"

namespace platform {
class GameObject;
class ParticleSystem;
}  // namespace platform

// The hooks to the three events, shared by the auras.
class SkillReactiveAura : public platform::Component {
 protected:
  void Subscribe();
  static bool BurstActive();
  virtual void OnBurstStatus(bool active) = 0;
  virtual void OnPrePrestige() = 0;
  virtual void OnPrestige() = 0;
  void ShowSelf();

 private:
  platform::Connection status_;
  platform::Connection prePrestige_;
  platform::Connection prestige_;
};

// Puts the aura away through its "PrestigeAnimation" switch: on, the aura folds into him (it
// shrinks to nothing with a little overshoot); off, it springs back to its own size.
class AuraFader : public SkillReactiveAura {
 public:
  static constexpr float kFoldSeconds = 0.35f;
  bool prestigeAnimation() const { return prestigeAnimation_; }
  void SetPrestigeAnimation(bool on);
  // The size it springs back to: its own when it started.
  platform::Vector3 restScale() const { return restScale_; }

 protected:
  void Start() override;
  void OnBurstStatus(bool active) override { SetPrestigeAnimation(active); }
  void OnPrePrestige() override { SetPrestigeAnimation(true); }
  void OnPrestige() override { SetPrestigeAnimation(false); }

 private:
  bool prestigeAnimation_ = false;
  platform::Vector3 restScale_{1, 1, 1};
};

// Stops its particle wings and lets those out dissipate fast.
class AuraFireKnight : public SkillReactiveAura {
 public:
  std::vector<platform::Handle<platform::ParticleSystem>> particleWings;
  float dissipationMultiplier = 4;
  float defaultSimSpeed = 1;
  void SetWings(bool on);

 protected:
  void Start() override;
  void OnBurstStatus(bool active) override { SetWings(!active); }
  void OnPrePrestige() override { SetWings(false); }
  void OnPrestige() override { SetWings(true); }
};

// Swaps its fade-in and ongoing children for its fade-out child.
class AuraTwilightScript : public SkillReactiveAura {
 public:
  platform::Handle<platform::GameObject> fadeIn;
  platform::Handle<platform::GameObject> onGoing;
  platform::Handle<platform::GameObject> fadeOut;
  void SetWings(bool on);

 protected:
  void Start() override;
  void OnBurstStatus(bool active) override { SetWings(!active); }
  void OnPrePrestige() override { SetWings(false); }
  void OnPrestige() override { SetWings(true); }
};
