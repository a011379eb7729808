#pragma once
// The tutorials that follow the run rather than a screen: the first-prestige reminder that
// stops the battle and leads the player to the prestige button, the second-prestige one that is
// only ever completed, the reminder to hire the third hero, and the boss-battle tutorial after a
// boss fight ran out of time. Only the boss-battle one is critical.
#include <array>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "tutorials/TutorialInfo.h"

class PrestigeListItem;
class TutorialFingerScript;

class RemindPrestigeTutorial : public TutorialInfo {
 public:
  TutorialID tutorialID() const override { return TutorialID::RemindPrestigeTutorial; }
  void Init() override;
  bool Activate() override;
  bool Complete() override;
  void CleanUp() override;

  virtual void UpdateCompleteness();
  virtual void StageChangedHandler();
  virtual void CreatePrestigeTutorialPanel();

  void BeginPrestigeTutorial();
  void ShowFinger();
  void HideFinger();
  // Whether the battle stands still for the reminder (touches off, the monster invulnerable).
  bool holdsBattle() const { return holdingBattle_; }

 protected:
  // The battle stands still from the panel to the prestige; every way out gives it back.
  void HoldBattle(bool hold);
  // Back to waiting for a stage at which the player can prestige, the battle given back.
  void WaitAgain();

 private:
  void OpenPlayerTab();
  void PrestigePanelRemoved();
  void CheckPrestigeOutcome();
  TutorialFingerScript* finger_ = nullptr;
  platform::Handle<TutorialFingerScript> fingerHandle_;
  float prestigeButtonZ_ = 0;
  bool holdingBattle_ = false;
  bool yesPressed_ = false;
  bool prestigeStarted_ = false;
};

class SecondPrestigeTutorial : public RemindPrestigeTutorial {
 public:
  TutorialID tutorialID() const override { return TutorialID::SecondPrestige; }
  void UpdateCompleteness() override;
  void StageChangedHandler() override {}
};

class RemindHelperUpgradeTutorial : public TutorialInfo {
 public:
  TutorialID tutorialID() const override { return TutorialID::RemindHelperUpgrade; }
  void Init() override;
  bool Activate() override;

  int underStage = 0;
  // [0] the stage, [1] the heroes hired, [2] the gold.
  std::array<bool, 3> passedConditions{};

 private:
  void StageChangeHandler(bool mainStage);
  void HelperChangeHandler();
  void GoldChangeHandler();
  void CheckPassConditions();
  void StopListening();
};

class BossBattleTutorial : public TutorialInfo {
 public:
  TutorialID tutorialID() const override { return TutorialID::BossBattle; }
  void Init() override;
  bool Activate() override;
  bool Complete() override;

 private:
  void BossLeft();
  void PanelClosed();
  bool watchingBoss_ = false;
};
