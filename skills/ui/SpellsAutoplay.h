#pragma once
// The scripted player's spells: a ready spell whose mana the player has is cast from its battle
// button; on the sword master's turn a spell the gold can unlock is unlocked from its row in the
// player tab.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "skills/active/ActiveSkillTypes.h"
#include "ui/autoplay/ScriptedStrategy.h"

class LevellingAutoplay;

class SpellsAutoplay : public ScriptedStrategy {
 public:
  std::vector<Turn> Turns() override;
  void Start() override;
  void NewFrame() override;

 private:
  bool CastReadySkill();
  bool UnlockSkillWhenAffordable();
  // The levelling's strategy, whose turn the unlocks follow.
  LevellingAutoplay& Heroes() const;

  ActiveSkillID pressedSkill_ = ActiveSkillID::None;
  platform::Connection skillCasts_;
};
