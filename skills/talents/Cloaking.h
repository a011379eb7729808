#pragma once
// Cloaking: after a prestige, boss kills up to a stage part of the way to the season's best may
// skip further stages by chance. The battle asks IsCloaking, then RollCloaking, after each boss
// kill. It keeps no state of its own. Main thread only.
#include <vector>

#include "battle/swordmaster/SwordMasterIds.h"
#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"

class Cloaking : public Singleton<Cloaking> {
 public:
  Cloaking();
  ~Cloaking() override;

  platform::Event<> CloakingBonusesChangedDelegate;
  platform::Event<> CloakingTriggeredDelegate;

  static TalentID GetTalentID() { return TalentID::Cloaking; }
  bool IsCloaking() const;
  int GetCloakingEndStage() const;
  int GetCloakingEndStage(float cloakBonus) const;
  bool RollCloaking();
  int GetCloakingStagesSkipped() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> fills_;
};
