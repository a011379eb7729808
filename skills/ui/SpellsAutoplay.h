#pragma once
// The scripted player's spells and perks: a ready spell whose mana the player has is cast from
// its battle button; on the sword master's turn a spell the gold can unlock is scrolled to and
// unlocked from its row in the player tab, and a perk the player holds a credit for (or, once, one
// its diamonds pay) is scrolled to, pressed and confirmed in its panel.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "skills/active/ActiveSkillTypes.h"
#include "skills/perks/PerkTypes.h"
#include "ui/autoplay/ScriptedStrategy.h"

namespace platform {
class Button;
}

class LevellingAutoplay;

class SpellsAutoplay : public ScriptedStrategy {
 public:
  std::vector<Turn> Turns() override;
  void Start() override;
  void NewFrame() override;
  std::vector<Fields> ResultFields() const override;

 private:
  bool CastReadySkill();
  bool UnlockSkillWhenAffordable();
  bool UsePerk();
  bool ScrolledTo(const platform::Button* button);
  // The levelling's strategy, whose turn the unlocks follow.
  LevellingAutoplay& Heroes() const;

  ActiveSkillID pressedSkill_ = ActiveSkillID::None;
  // The spell whose unlock was pressed, counted once the model has it unlocked.
  ActiveSkillID unlocking_ = ActiveSkillID::None;
  // The perk whose row was pressed: its panel is confirmed, and its use counted when it comes.
  PerkID pressedPerk_ = PerkID::None;
  int perkWaitTurns_ = 0;
  int scrollTurns_ = 0;
  double scrollPauseUntil_ = 0;
  double nextPerkAt_ = 0;
  bool diamondPerkUsed_ = false;
  int spellsUnlocked_ = 0;
  int perksUsed_ = 0;
  platform::Connection skillCasts_;
  platform::Connection perkUses_;
};
