#pragma once
// The base of the tutorials that teach a perk of the player tab. Until the tutorial runs the
// perk's row is hidden, so the perk cannot be used before it has been taught; when it runs it
// opens the player tab, scrolls to the row and either makes the player press the row's button
// (which uses the perk free of charge) or only points at it. Every perk tutorial is critical.
#include <string>

#include "player/SkillIds.h"
#include "tutorials/TutorialInfo.h"

class PerkListItemScript;

class PerkTutorial : public TutorialInfo {
 public:
  bool forceClick = true;

  virtual PerkID perkID() const { return PerkID::None; }
  virtual TutorialID requiredTutorial() const { return TutorialID::None; }
  virtual bool ShouldCompleteOnInit();
  virtual void RegisterTriggerListeners() {}
  virtual std::string GetDialogueString() const { return {}; }
  virtual void PointAtPerk();

  void Init() override;
  bool Activate() override;
  // The perk's row, without which there is nothing to teach.
  bool IsFeaturePresent() const override;

 protected:
  void TogglePerkObjects(bool shown) const;
  PerkListItemScript* PerkRow() const;

 private:
  void OnTabSwitchEnded(int tab);
  void OnPerkButtonClicked();
  float rowZ_ = 0;
};
