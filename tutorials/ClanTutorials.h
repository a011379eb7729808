#pragma once
// The clans' two small tutorials: once clans unlock, a finger on the HUD clan button at the next
// stage change (which also lets the HUD show its clan button); and at the first tap on that
// button, a notice that tells why to join a clan. Neither is critical, and neither runs in a
// game without clans.
#include "tutorials/TutorialInfo.h"

class ClanTutorial : public TutorialInfo {
 public:
  TutorialID tutorialID() const override { return TutorialID::Clan; }
  void Init() override;
  bool Activate() override;
  bool IsFeaturePresent() const override;
};

class JoinAClanTutorial : public TutorialInfo {
 public:
  TutorialID tutorialID() const override { return TutorialID::JoinAClan; }
  void Init() override;
  bool Activate() override;
  bool IsFeaturePresent() const override;

  bool IsTutorialIncompleteAndAvailable() const;
};
