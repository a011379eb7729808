#pragma once
// Small display pieces of the active skills, called by their owners: the shadow clone's figure,
// the heavenly strike's stacked effects (one object per multi-cast level) and a button's stack
// particles in the skill's colour. They hold no game state.
#include <string_view>
#include <vector>

#include "foundation/EnumNames.h"
#include "foundation/HookSlots.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/AnimationPlayer.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/ParticleSystem.h"
#include "presentation/LWFSprite.h"

namespace platform {
class Sprite;
}

#define SHADOW_HERO_ANIMATION_MEMBERS(X) \
  X(EnterRise, 0) X(EnterFall, 1) X(EnterLand, 2) X(AttackLoop, 3) X(ExitStart, 4) X(ExitRise, 5)
ZV_ENUM(ShadowHeroAnimations, SHADOW_HERO_ANIMATION_MEMBERS)

// The shadow figure's clips, keyed by ShadowHeroAnimations. The figure is drawn from the sword
// master's two frames: every clip holds his stand, the attack loop swings in its second half.
class ShadowHeroLWFSprite : public platform::Component {
 public:
  static constexpr float kClipSeconds = 0.4f;
  static constexpr std::string_view kStandFrame = "swordMaster";
  static constexpr std::string_view kSwingFrame = "swordMasterSwing";

  platform::Sprite* sprite = nullptr;

  // Once or looped from the clip's start; Stop halts on the frame shown.
  void PlayAnimation(ShadowHeroAnimations clip, LWFAnimationClipType type);
  bool IsPlaying(ShadowHeroAnimations clip) const;
  bool IsLooping() const { return player_.IsLooping(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ShowFrame();
  platform::AnimationPlayer player_;
};

class ShadowHeroSprite : public platform::Component {
 public:
  platform::Handle<ShadowHeroLWFSprite> shadowHeroLWFSprite;

 protected:
  void Start() override;
};

class HeavenlyStrikePSStackedScript : public platform::Component {
 public:
  std::vector<platform::GameObject*> stacks;  // level 1 first

  // Shows levels 1..stackLevel and hides the rest; a level outside the stacks changes nothing.
  void ActiveBurstStackedPS(int stackLevel);
  void HideAllPS();

 protected:
  // The sword master's heavenly strike asks for its stacked effect through his hooks.
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<SlotFill> fills_;
};

class SkillStackingPSScript : public platform::Component {
 public:
  std::vector<platform::ParticleSystem*> particleSystems;

  // Each effect takes the colour's red, green and blue and keeps its own alpha.
  void SetColor(const platform::Color& colour);
  void UpdatePSColor(const platform::Color& colour) { SetColor(colour); }
};

namespace skill_effect_visuals {
// The template of the shadow clone's figure.
inline constexpr char kShadowHeroTemplate[] = "Prefabs/SkillEffects/ShadowHero";
}  // namespace skill_effect_visuals
