#pragma once
// The live state of one Gorak lord: its hit-point pools, one record per part of the part
// document, its bonuses and enchantments, and the counters card effects read.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Event.h"
#include "platform/net/JsonFwd.h"
#include "raid/RaidBonusInfo.h"
#include "raid/RaidCombatEvents.h"
#include "raid/RaidEnemyModel.h"
#include "raid/battle/RaidEnemyPartInfo.h"
#include "raid/cards/RaidCardTypes.h"

class RaidPartDamagedEvent;
class RaidCombatEvent;

class GorakLordInfo {
 public:
  // Builds from a blueprint with the part rows of `model` (the running model by default).
  GorakLordInfo(const platform::Json& blueprint, double growthModifier,
                const RaidEnemyModel* model = nullptr);
  GorakLordInfo(const GorakLordInfo& other);
  GorakLordInfo& operator=(const GorakLordInfo&) = delete;

  platform::Event<int> TotalDebuffStackCountChangedDelegate;
  platform::Event<RaidSkillCategory, int> DebuffedCategoryPartCountChangedDelegate;
  platform::Event<RaidCardID, int> DebuffedIDPartCountChangedDelegate;

  RaidEnemy EnemyID = RaidEnemy::None;
  std::vector<RaidBonusInfo> BonusInfos;
  std::vector<RaidBonusInfo> EnchantBonusInfos;
  double TotalHP = 0;
  double BodyCurrentHP = 0, BodyTotalHP = 0;
  double ArmorCurrentHP = 0, ArmorTotalHP = 0;
  double EnchantCurrentHP = 0, EnchantTotalHP = 0;
  std::optional<RaidEnemyInfo> RaidEnemyInfoRow;
  bool IsArmorEnabled = false;
  int NumEnchants = 0;
  int NumActiveEnchants = 0;

  double CurrentHP() const { return currentHP_; }
  // Below 1 stores 0: the lord is beaten at 0.
  void SetCurrentHP(double value) { currentHP_ = value < 1 ? 0 : value; }
  bool HideEyesUnderArmor() const { return EnemyID == RaidEnemy::Enemy8; }
  // Part entries of the blueprint that named no part of the document; a fight refuses such a
  // lord rather than fight one whose health does not add up.
  int UnknownPartEntries() const { return unknownPartEntries_; }

  // Every part of the document, in its order; and those with health.
  const std::vector<RaidEnemyPartInfo*>& MonsterParts() const { return monsterParts_; }
  const std::vector<RaidEnemyPartInfo*>& MonsterPartsWithHealth() const {
    return monsterPartsWithHealth_;
  }
  // Logs a missing part; FindPart does not.
  RaidEnemyPartInfo* GetPartInfo(RaidEnemyPart part) const;
  RaidEnemyPartInfo* FindPart(RaidEnemyPart part) const;
  RaidEnemyPartInfo* GetOutermostPart(RaidEnemyPart part, bool needsHealth) const;
  RaidEnemyPartInfo* GetInnermostPart(RaidEnemyPart part) const;
  // The part a tap at `preferred` would hit while it stands, else the first part with health
  // left that no living part covers, else a bare skeleton part while the lord lives; None once
  // nothing can be hit.
  RaidEnemyPart FirstTappablePart(RaidEnemyPart preferred = RaidEnemyPart::None) const;
  RaidEnemyPartInfo* GetProtectingPart(RaidEnemyPart part) const;
  RaidEnemyPartInfo* GetRandomOutermostPart(
      const std::function<bool(const RaidEnemyPartInfo&)>& predicate = {}) const;
  static const std::vector<RaidEnemyPart>& GetPartHealthBonusParts(BonusType type);
  std::vector<RaidEnemyPartInfo*> GetPartHealthBonusPartList(BonusType type) const;

  // What the bonuses of a hit on `part` read of this lord.
  RaidHitTarget HitTarget(RaidEnemyPart part) const;
  // The enchantment's bar colour, after its first bonus.
  std::string EnchantedBonusColor() const {
    return RaidEnemyModel::GetMappedEnchantedBonusColor(EnchantBonusInfos);
  }
  void UpdatePreDamageEvent(RaidPartDamagedEvent& event) const;
  void DamageMonsterPart(RaidPartDamagedEvent& event);
  void SetPartHealth(RaidEnemyPart part, double health, bool changeCurrentHP);
  void SetPartTotalHealth(RaidEnemyPart part, double newTotal);
  void ModifyEnchantStatus(RaidEnemyPart part, bool isEnchanted);
  void ClearDebuffs();

  float GetHealthPercent() const;
  float GetArmorPercent() const;
  float GetDeathPercent(RaidEnemyPart part) const;
  int GetExposedPartCount(RaidEnemyPartType type) const;
  int GetDebuffedCategoryPartCount(RaidSkillCategory category) const;
  int GetDebuffedIDPartCount(RaidCardID card) const;
  int GetDebuffedStackCount(RaidSkillCategory category) const;
  int GetTotalDebuffStackCount() const;
  void IncrementDebuffedCategoryPartCount(RaidSkillCategory category);
  void DecrementDebuffedCategoryPartCount(RaidSkillCategory category);
  void IncrementDebuffedIDPartCount(RaidCardID card);
  void DecrementDebuffedIDPartCount(RaidCardID card);
  void IncrementDebuffedStackCount(RaidSkillCategory category);
  void DecrementDebuffedStackCount(RaidSkillCategory category, int amount);

  // Hands the event to the debuffs of every part with health.
  template <typename Processor>
  void ProcessRaidEvent(RaidCombatEvent& event) {
    for (RaidEnemyPartInfo* part : monsterPartsWithHealth_) part->ProcessRaidEvent<Processor>(event);
  }

  // "enemy_id", "current_hp", "total_hp" and "parts" (id and health of every part).
  void GetDict(platform::Json& out) const;

 private:
  void InitRaidEnemyParts(const platform::Json* parts, double growth,
                          const RaidEnemyModel::PartRows& rows);
  void AddPart(std::unique_ptr<RaidEnemyPartInfo> part);
  void InitExposedPartCount();

  double currentHP_ = 0;
  std::vector<std::unique_ptr<RaidEnemyPartInfo>> ownedParts_;
  std::vector<RaidEnemyPartInfo*> monsterParts_;
  std::vector<RaidEnemyPartInfo*> monsterPartsWithHealth_;
  std::array<RaidEnemyPartInfo*, kRaidEnemyPartCount> partIndex_{};
  std::array<int, 4> exposedPartCount_{};
  std::array<int, kRaidSkillCategoryCount> debuffedCategoryPartCount_{};
  std::array<int, kRaidCardIDCount> debuffedIDPartCount_{};
  std::array<int, kRaidSkillCategoryCount> debuffedStackCount_{};
  int unknownPartEntries_ = 0;
};

// One entry of an attack log's "attacks" list, as a clan raid's history carries it.
struct GorakLordDamageHistory {
  int SequenceId = -1;
  double TotalHpReduced = 0;
  std::map<RaidEnemyPart, double> PartDamageDict;

  static std::optional<GorakLordDamageHistory> TryParse(const platform::Json& dict);
};
