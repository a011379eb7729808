#pragma once
// One part of one Gorak lord: its document row plus its hit points, enchantment and debuffs.
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "raid/RaidEnemyModel.h"
#include "raid/cards/RaidCardTypes.h"

class GorakLordInfo;
class RaidEnemyPartDebuff;
class RaidCombatEvent;

class RaidEnemyPartInfo : public ParsedRaidEnemyPartInfo {
 public:
  using DebuffPtr = std::shared_ptr<RaidEnemyPartDebuff>;

  RaidEnemyPartInfo(GorakLordInfo* lord, const ParsedRaidEnemyPartInfo& row);
  RaidEnemyPartInfo(const RaidEnemyPartInfo&) = delete;
  RaidEnemyPartInfo& operator=(const RaidEnemyPartInfo&) = delete;

  std::unique_ptr<RaidEnemyPartInfo> Clone(GorakLordInfo* newGorakLord) const;

  // Raised once, when the part's health first reaches 0.
  platform::Event<> RaidEnemyPartDefeatedDelegate;
  GorakLordInfo* gorakLord = nullptr;
  double CurrentHP = 0;
  double TotalHP = 0;
  std::vector<DebuffPtr> Debuffs;
  double SupportDamageMultiplier = 1;
  bool IsEnchanted = false;

  float HealthPercent() const {
    return TotalHP > 0 ? static_cast<float>(CurrentHP / TotalHP) : 0.0f;
  }
  RaidEnemy EnemyID() const;

  void DealDamage(double damage);
  // Below 1 stores 0; the first time the part reaches 0 its defeat runs.
  void SetCurrentHP(double health);
  void SetTotalHP(double health) { TotalHP = health; }
  void SetState(RaidEnemyPartState state) { State = state; }

  void AddDebuff(const DebuffPtr& debuff);
  void RemoveDebuff(const DebuffPtr& debuff, bool didExpire, bool cleanUp);
  std::vector<DebuffPtr> GetDebuffsFromCategory(RaidSkillCategory category) const;
  DebuffPtr GetDebuffFromCategory(RaidSkillCategory category) const;
  DebuffPtr GetDebuffFromRaidCardID(RaidCardID card) const;
  bool HasDebuffOfCategory(RaidSkillCategory category) const;
  bool HasDebuffOfRaidCardID(RaidCardID card) const;
  int GetDebuffStackCount(RaidSkillCategory category) const;
  void ClearDebuffs(bool didExpire);
  void ClearDebuffsOfCategory(RaidSkillCategory category, bool didExpire);
  void ClearDebuffsOfCardID(RaidCardID card, bool didExpire);

  // Hands the event to the debuffs of a snapshot of the list that process `Processor`.
  template <typename Processor>
  void ProcessRaidEvent(RaidCombatEvent& event) {
    const std::vector<DebuffPtr> snapshot = Debuffs;
    for (const DebuffPtr& debuff : snapshot) {
      if (debuff && Processor::Of(*debuff)) ProcessDebuffEvent(*debuff, event);
    }
  }

 private:
  static void ProcessDebuffEvent(RaidEnemyPartDebuff& debuff, RaidCombatEvent& event);
  void RunDefeat();
};
