#pragma once
// The perk tutorials, one chain behind the player tab's: Power of Swipe at a stage, Adrenaline
// Rush and Make It Rain some stages into a later run, the Mana Potion when the mana runs low,
// Doom after a boss fight lost to the timer.
// All are switched off unless the server switches them on.
#include <memory>

#include "tutorials/PerkTutorial.h"

class PowerOfSwipeTutorial : public PerkTutorial {
 public:
  TutorialID tutorialID() const override { return TutorialID::PowerOfSwipe; }
  PerkID perkID() const override { return PerkID::PowerOfSwipe; }
  TutorialID requiredTutorial() const override { return TutorialID::PlayerTab; }
  bool ShouldTrigger() override;
  bool ShouldCompleteOnInit() override;
  void RegisterTriggerListeners() override;
  std::string GetDialogueString() const override { return "TUTORIAL_DIALOGUE_POWEROFSWIPE"; }
  bool Complete() override;
};

class AdrenalineRushTutorial : public PerkTutorial {
 public:
  TutorialID tutorialID() const override { return TutorialID::AdrenalineRush; }
  PerkID perkID() const override { return PerkID::DoubleDamage; }
  TutorialID requiredTutorial() const override { return TutorialID::PowerOfSwipe; }
  bool ShouldTrigger() override;
  bool ShouldCompleteOnInit() override;
  void RegisterTriggerListeners() override;
  std::string GetDialogueString() const override { return "TUTORIAL_DIALOGUE_ADRENALINERUSH"; }
};

class MakeItRainTutorial : public PerkTutorial {
 public:
  TutorialID tutorialID() const override { return TutorialID::MakeItRain; }
  PerkID perkID() const override { return PerkID::MakeItRain; }
  TutorialID requiredTutorial() const override { return TutorialID::AdrenalineRush; }
  bool ShouldTrigger() override;
  bool ShouldCompleteOnInit() override;
  void RegisterTriggerListeners() override;
  std::string GetDialogueString() const override { return "TUTORIAL_DIALOGUE_MAKEITRAIN"; }
};

class ManaPotionTutorial : public PerkTutorial {
 public:
  TutorialID tutorialID() const override { return TutorialID::ManaPotion; }
  PerkID perkID() const override { return PerkID::ManaPotion; }
  TutorialID requiredTutorial() const override { return TutorialID::MakeItRain; }
  bool ShouldTrigger() override;
  bool ShouldCompleteOnInit() override;
  void RegisterTriggerListeners() override;
  std::string GetDialogueString() const override { return "TUTORIAL_DIALOGUE_MANAPOTION"; }

 private:
  void CheckMana();
  void OnPrestige();
  void OnTabSwitchEnded();
};

// The last of the chain: a boss fight lost to the timer (or a prestige past its count, at the
// next tab switch) points at the Doom row without making the player use it.
class DoomTutorial : public PerkTutorial {
 public:
  TutorialID tutorialID() const override { return TutorialID::Doom; }
  PerkID perkID() const override { return PerkID::Doom; }
  TutorialID requiredTutorial() const override { return TutorialID::ManaPotion; }
  bool ShouldCompleteOnInit() override;
  void RegisterTriggerListeners() override;
  std::string GetDialogueString() const override { return "TUTORIAL_DIALOGUE_DOOM"; }

 private:
  void OnPrestige();
  void OnBossSpawned();
  // Held while the boss trigger is armed; a time-out listener left on the boss timer only acts
  // while it still holds, so one outliving this tutorial or its arming does nothing.
  std::shared_ptr<bool> bossArmed_;
};

// The stage tests of the perk tutorials, on plain values.
namespace PerkTutorialRules {
bool ReachedStage(int currentStage, int maxStage, int threshold);
// Mana at or below `percent` of a positive cap.
bool ManaLow(float mana, float cap, float percent);
}  // namespace PerkTutorialRules
