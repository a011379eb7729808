#pragma once
// One hero of the roster: what the documents say about it, its progress, and the derived
// amounts the screens and the battle read (damage, share of all hero damage, buy amount and
// price). The shared tables (improvement curves, powers of the upgrade base, the cost reduction,
// the maximum level) belong to the roster, HelperModel.
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/ZVDouble.h"
#include "heroes/HelperTypes.h"
#include "player/bonus/BonusType.h"

class HelperSkillInfo;
class LevelCurve;

struct ParsedHelperInfo {
  HelperID ID = HelperID::None;
  int unlockOrder = 0;
  HelperType type = HelperType::None;
  std::vector<ZVDouble> ascensionCosts;
  std::vector<ZVDouble> ascensionDamage;
  bool isFlying = false;
};

class HelperInfo : public ParsedHelperInfo {
 public:
  explicit HelperInfo(const ParsedHelperInfo& parsed);
  virtual ~HelperInfo() = default;

  std::vector<ZVDouble> ascensionCostsReduced;
  int level = 0;
  bool isEnhanced = false;
  std::vector<HelperSkillInfo*> helperSkills;
  ZVDouble currentDPS;
  ZVDouble currentBoostedDPS;
  ZVDouble dpsPercent;
  int evolvedLevel = 0;
  int improvementIndex = 0;
  ZVDouble improvementBonus = ZVDouble::One;
  int upgradeLevel = 0;
  ZVDouble upgradeCost;
  ZVDouble upgradeDamage;
  ZVDouble nextSingleUpgradeCost;
  int ascensionLevel = 0;
  ZVDouble weaponIndividualDamage = ZVDouble::One;
  ZVDouble helperBonusMult = ZVDouble::One;
  BonusType ClassBonusType = BonusType::None;
  BonusType SpatialBonusType = BonusType::None;
  std::map<int, std::map<int, ZVDouble>> evolveCosts;
  double helperUpgradeBaseLog = 0;
  ZVDouble helperUpgradeBaseMinusOne;

  bool isUnlocked() const { return level > 0; }

  // Costs.
  ZVDouble GetPurchaseCost(int ascension) const;
  ZVDouble GetBaseDamage(int ascension) const;
  ZVDouble GetLevelCost(int currentLevel, int levelsToBuy, int ascension) const;
  ZVDouble GetFullUpgradeCost(int levelsToBuy, int helperLevel, int ascension);
  ZVDouble GetFullUpgradeCost(int levelsToBuy, int ascension);
  ZVDouble GetEvolveAdditionalCost(int helperLevel, int ascension);
  void SetEvolveCosts();
  void CacheEvolveCost(int ascension);
  void CacheEvolveCost(int helperLevel, int ascension);
  // The surcharge before any cost reduction; the reduction is applied once, where it is read.
  ZVDouble InitEvolveCost(int helperLevel, int ascension) const;
  int LevelsToEvolve(int currentLevel) const;
  void UpdateCostReductions(const ZVDouble& reduction);

  // Damage.
  bool UpdateHelperBonusMult();
  ZVDouble GetDPS(int atLevel, int ascension, bool includeEnhancement) const;
  ZVDouble GetRawDPS(int atLevel, int ascension) const;
  bool RefreshInfo();
  bool RefreshDPSPercentage();

  // Weapons.
  int GetWeaponLevel() const;
  ZVDouble GetWeaponDamage() const { return GetWeaponDamage(GetWeaponLevel(), 0); }
  ZVDouble GetWeaponDamage(int weaponLevel, int additionalSets) const;
  static ZVDouble GetWeaponIndividualDamage(int weaponLevel);
  void SetWeaponIndividualDamage();

  // Improvements.
  const LevelCurve& GetLevellingCurve() const;
  void CheckImprovements();
  int GetHelperImprovementLevelRequirement() const;
  int GetHelperPreviousImprovementLevelRequirement() const;

  // Buy amounts.
  int GetLevel(bool crossAscension) const { return crossAscension ? 0 : level; }
  int GetMaxNumUpgrades(int currentLevel, const ZVDouble& gold, bool crossAscension) const;
  int GetMaxNumUpgradesWithEvolves(bool crossAscension);
  void RefreshUpgradeUIAmounts(bool crossAscension);
  void SetNextSingleUpgradeCost() { nextSingleUpgradeCost = GetFullUpgradeCost(1, ascensionLevel); }

  // Level and ascension.
  void SetLevel(int newLevel);
  void AscendHelper();
  void SetAscensionLevelFromSave(int ascension) { ascensionLevel = ascension; }

  // Skills.
  std::vector<HelperSkillInfo*> GetListOfBuyableSkills() const;
  // The first of that list (null when it is empty), found without making the list: the row's
  // button asks several times a second.
  HelperSkillInfo* GetFirstBuyableSkill() const;
  std::vector<HelperSkillInfo*> GetUnlockedSkills() const;
  HelperSkillInfo* GetLastUnlockedSkill() const;

  virtual std::string ToString() const;
  std::string GetUpgradeButtonString() const;

 private:
  // Every input the buy amount's price and damage gain read; while they are the same the kept
  // answer stands (a change of gold reprices nothing when the amount stays).
  struct UpgradeInputs {
    const void* roster = nullptr;
    std::uint64_t tables = 0;
    std::uint64_t evolveCostsVersion = 0;
    int amount = 0, level = 0, ascension = 0, cross = 0, evolve1 = 0, evolve2 = 0;
    // The amounts' bits (significand, exponent): a -0 or a NaN is an input like any other.
    std::array<std::uint64_t, 2> baseMinusOne{}, purchase{}, reduction{}, bonusMult{},
        improvement{}, weapon{}, baseNext{}, baseNow{}, powFrom{}, powAmount{};
    // One comparison of the whole record (it has no padding): a refresh at each change of gold
    // compares every hero's record.
    bool operator==(const UpgradeInputs& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
  };
  static_assert(std::has_unique_object_representations_v<UpgradeInputs>);
  UpgradeInputs ReadUpgradeInputs(int amount, int cross);
  bool upgradeKept_ = false;
  UpgradeInputs upgradeInputs_;
  ZVDouble keptUpgradeCost_, keptUpgradeDamage_;
  std::uint64_t evolveCostsVersion_ = 0;
};
