/*
 * Drives the look of some skill effects: the shadow hero's figure, the heavenly strike's stacks
 * and the tint of a button's particles. The figure's clip player only keeps time, and ShowFrame
 * turns that time into one of two sprites. The stacks are switched through hook slots that are
 * filled in Awake and released in OnDestroy.
 */
#include "skills/talents/SkillEffectVisuals.h"

#include "battle/swordmaster/PlayerControllerHooks.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"

// ---- the shadow figure ----

void ShadowHeroLWFSprite::Awake() {
  // One clip per enum entry, under the entry's name, because PlayAnimation and IsPlaying look
  // clips up by that name.
  for (const auto& entry : GetEnumTable<ShadowHeroAnimations>().entries) {
    player_.AddClip({std::string(entry.name), kClipSeconds, {}});
  }
}

void ShadowHeroLWFSprite::PlayAnimation(ShadowHeroAnimations clip, LWFAnimationClipType type) {
  if (type == LWFAnimationClipType::Stop) {
    player_.Stop();
    return;
  }
  player_.Play(EnumName(clip), type == LWFAnimationClipType::Loop);
  ShowFrame();
}

bool ShadowHeroLWFSprite::IsPlaying(ShadowHeroAnimations clip) const {
  return player_.IsPlaying() && player_.CurrentClip() == EnumName(clip);
}

void ShadowHeroLWFSprite::Update() {
  if (!player_.IsPlaying()) return;
  player_.Advance(platform::Time::deltaTime());
  ShowFrame();
}

void ShadowHeroLWFSprite::ShowFrame() {
  if (sprite == nullptr || !player_.IsPlaying()) return;
  // The second half of each attack loop shows the swing; the first half and the other clips show
  // the standing frame.
  const bool swing =
      IsPlaying(ShadowHeroAnimations::AttackLoop) && player_.CurrentTime() >= kClipSeconds / 2;
  const std::string_view frame = swing ? kSwingFrame : kStandFrame;
  if (sprite->spriteName() != frame) sprite->SetSprite(frame);
}

void ShadowHeroSprite::Start() {
  if (ShadowHeroLWFSprite* figure = shadowHeroLWFSprite.Get()) {
    figure->PlayAnimation(ShadowHeroAnimations::AttackLoop, LWFAnimationClipType::Loop);
  }
}

// ---- the heavenly strike's stacks ----

void HeavenlyStrikePSStackedScript::Awake() {
  fills_.push_back(FillSlot(&PlayerControllerHooks::hideBurstStackedPS, [this] { HideAllPS(); }));
  fills_.push_back(FillSlot(&PlayerControllerHooks::activeBurstStackedPS,
                            [this](int stackLevel) { ActiveBurstStackedPS(stackLevel); }));
}

void HeavenlyStrikePSStackedScript::OnDestroy() {
  fills_.clear();
}

void HeavenlyStrikePSStackedScript::ActiveBurstStackedPS(int stackLevel) {
  const int s = stackLevel - 1;
  // A level outside 1 to the number of stacks changes nothing, so level 0 does not hide them;
  // HideAllPS does. Level 2 of 4 shows the first two and hides the rest.
  if (s < 0 || s >= static_cast<int>(stacks.size())) return;
  for (int i = 0; i < static_cast<int>(stacks.size()); ++i) {
    if (stacks[i]) stacks[i]->SetActive(i <= s);
  }
}

void HeavenlyStrikePSStackedScript::HideAllPS() {
  for (platform::GameObject* stack : stacks) {
    if (stack) stack->SetActive(false);
  }
}

// ---- a button's stack particles ----

void SkillStackingPSScript::SetColor(const platform::Color& colour) {
  for (platform::ParticleSystem* ps : particleSystems) {
    if (ps == nullptr) continue;
    // Takes over the colour but keeps each system's own alpha.
    ps->SetColor({colour.r, colour.g, colour.b, ps->emitter.color.a});
  }
}
