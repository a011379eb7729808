#pragma once
// The pets' introduction (not critical): once the hero tab's tutorial is done, the boss of stage
// 8 makes way for a caged pet; its fall reveals the first pet, opens the pet tab and points at
// it. Reaching stage 9 without that fight ends it too. A fight left unfinished waits for the
// next stage-8 boss.
#include "tutorials/TutorialInfo.h"

struct MonsterInfo;

class PetTabTutorial : public TutorialInfo {
 public:
  TutorialID tutorialID() const override { return TutorialID::PetTab; }
  void Init() override;
  bool Activate() override;
  bool Complete() override;
  static constexpr int kBossStage = 8;

 private:
  void OnMonsterSpawned(const MonsterInfo& monster);
};
