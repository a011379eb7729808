#pragma once
// Small tutorials that introduce a feature by pointing at its button, without taking over the
// game: the shop tab once its stage is reached, the first active skill that can be afforded,
// and the offline-gold button; and two that only their owners complete (the clan-master notice
// and the pet-egg collection). None is critical and none dims the screen.
#include "player/SkillIds.h"
#include "tutorials/TutorialInfo.h"

class ShopTutorial : public TutorialInfo {
 public:
  TutorialID tutorialID() const override { return TutorialID::Shop; }
  void Init() override;
  bool Activate() override;
  bool ShouldTrigger() override;
};

class ActiveSkillTutorial : public TutorialInfo {
 public:
  TutorialID tutorialID() const override { return TutorialID::ActiveSkill; }
  void Init() override;
  // Shown for the skill that reached its first level; the plain one stays the base's.
  using TutorialInfo::Activate;
  bool Activate(ActiveSkillID skill);
};

class InactiveGoldTutorial : public TutorialInfo {
 public:
  TutorialID tutorialID() const override { return TutorialID::InactiveGold; }
  void Init() override;
  bool Activate() override;
};

// Completed by the clan information screen when a promoted member opens the clan's settings.
class ClanMasterTutorial : public TutorialInfo {
 public:
  TutorialID tutorialID() const override { return TutorialID::ClanMaster; }
};

// Nothing activates it; it only keeps its status.
class PetEggCollectionTutorial : public TutorialInfo {
 public:
  TutorialID tutorialID() const override { return TutorialID::PetEggCollect; }
};
