#include "skills/talents/SkillEffectVisuals.h"

void HeavenlyStrikePSStackedScript::ActiveBurstStackedPS(int stackLevel) {
  const int s = stackLevel - 1;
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

void SkillStackingPSScript::SetColor(const platform::Color& colour) {
  for (platform::ParticleSystem* ps : particleSystems) {
    if (ps == nullptr) continue;
    ps->SetColor({colour.r, colour.g, colour.b, ps->emitter.color.a});
  }
}
