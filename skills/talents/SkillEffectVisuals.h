#pragma once
// Small display pieces of the active skills, called by their owners: the heavenly strike's
// stacked effects (one object per multi-cast level) and a button's stack particles in the
// skill's colour. They hold no game state.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/ParticleSystem.h"

class HeavenlyStrikePSStackedScript : public platform::Component {
 public:
  std::vector<platform::GameObject*> stacks;  // level 1 first

  // Shows levels 1..stackLevel and hides the rest; a level outside the stacks changes nothing.
  void ActiveBurstStackedPS(int stackLevel);
  void HideAllPS();
};

class SkillStackingPSScript : public platform::Component {
 public:
  std::vector<platform::ParticleSystem*> particleSystems;

  // Each effect takes the colour's red, green and blue and keeps its own alpha.
  void SetColor(const platform::Color& colour);
  void UpdatePSColor(const platform::Color& colour) { SetColor(colour); }
};
