#pragma once
// One artifact as the game knows it: its document row, the player's state of it (level, relics
// spent, enchantment, favourite) beside the copies the server last confirmed, and the figures
// derived from both. The models own the records and hand them out by reference.
#include <string>

#include "artifacts/ArtifactID.h"
#include "foundation/DateTime.h"
#include "foundation/ZVDouble.h"
#include "platform/net/JsonFwd.h"
#include "player/bonus/BonusType.h"
#include "ui/OptionsController.h"

// One row of an artifact document. A missing or unreadable cell leaves its zero value.
struct ParsedArtifactInfo {
  ArtifactID artifactID = ArtifactID::None;
  double maxLevel = 0;
  BonusType bonusType = BonusType::None;
  double effectPerLevel = 0;
  double growthExpo = 0;
  double damageBonus = 0;
  double costCoef = 0;
  double costExpo = 0;
  int discoveryPool = 0;
  int enchantmentPool = 0;
  double enchantmentMult = 0;
  ArtifactBonusIcon bonusIcon = ArtifactBonusIcon::Gold;
  int Tier = 0;
  bool isSeasonalArtifact = false;
  bool isActive = false;
  double damageExpo = 0;
  SeasonalArtifactCategory categoryID = SeasonalArtifactCategory::None;

  std::string ToString() const;
};

class ArtifactInfo {
 public:
  explicit ArtifactInfo(const ParsedArtifactInfo& parsed);
  // A bare record of a saved id that the document no longer has: every parameter is 0.
  explicit ArtifactInfo(ArtifactID id);

  ArtifactID artifactID = ArtifactID::None;
  ZVDouble level;
  ZVDouble savedLevel;
  double maxLevel = 0;
  BonusType bonusType = BonusType::None;
  double effectPerLevel = 0;
  double growthExpo = 0;
  ZVDouble totalEffectBonus;
  double baseDamageBonus = 0;
  ZVDouble nextDamageBonus;
  ZVDouble nextBonus;
  ZVDouble totalDamageBonus;
  double costCoef = 0;
  double costExpo = 0;
  ZVDouble multiUpgradeLevels;
  ZVDouble multiUpgradeCost;
  ZVDouble minUpgradeLevel;
  ZVDouble minUpgradeCost;
  ZVDouble favouriteUpgradeLevel;
  ZVDouble favouriteUpgradeCost;
  bool enforceMinUpgrade = false;
  bool enforceMinUpgradeFav = false;
  ZVDouble relicsSpent;
  ZVDouble savedRelicsSpent;
  std::string damageBonusID;
  std::string effectBonusID;
  double enchantmentMult = 0;
  double enchantmentLevel = 0;
  double savedEnchantmentLevel = 0;
  DateTime disenchantmentDate = DateTime::MinValue;
  DateTime savedDisenchantmentDate = DateTime::MinValue;
  int discoveryPool = 0;
  int enchantmentPool = 0;
  ArtifactBonusIcon bonusIcon = ArtifactBonusIcon::Gold;
  int Tier = 0;
  bool Favourite = false;
  bool IsSeasonalArtifact = false;
  bool IsActive = true;
  double DamageExpo = 0;
  SeasonalArtifactCategory CategoryID = SeasonalArtifactCategory::None;
  const std::string ARTIFACT_DAMAGE_BONUS_ID = "Damage";
  const std::string ARTIFACT_EFFECT_BONUS_ID = "Effect";

  bool isUnlocked() const { return level > ZVDouble::Zero; }
  bool isMaxed() const { return maxLevel > 0 && level >= ZVDouble(maxLevel); }
  char TierLetter() const { return Tier == 3 ? 'S' : static_cast<char>(67 - Tier); }
  bool IsDisenchanted() const { return disenchantmentDate != DateTime::MinValue; }
  bool IsEnchanted() const { return enchantmentLevel > 0 && !IsDisenchanted(); }
  bool CanEnchant() const { return !IsEnchanted() && enchantmentPool != -1; }
  bool CanMinUpgradeLevel() const { return multiUpgradeLevels >= minUpgradeLevel; }
  bool IsFavouriteUpgradable() const;
  bool OptionPercentageUpgrade() const;
  UpgradeAmount OptionAmountUpgrade() const;
  int GetDiscoveryPool() const;

  ZVDouble BonusAmount(const ZVDouble& atLevel) const;
  ZVDouble GetEffectBonus(const ZVDouble& atLevel) const;
  ZVDouble GetEffectBonus(const ZVDouble& atLevel, bool enchanted) const;
  ZVDouble GetArtifactBonusMultipier() const;
  ZVDouble GetDamageBonus(const ZVDouble& atLevel) const;

  ZVDouble GetUpgradeCost(const ZVDouble& numUpgrades) const;
  // The price of numUpgrades levels bought from the level `from`.
  ZVDouble GetUpgradeCostFrom(const ZVDouble& from, const ZVDouble& numUpgrades) const;
  ZVDouble GetUpgradeCostRegularArtifact(const ZVDouble& numUpgrades) const;
  ZVDouble GetUpgradeCostSeasonalArtifact(const ZVDouble& numUpgrades) const;
  ZVDouble GetSeasonalRelicsAtLevel(const ZVDouble& atLevel) const;
  ZVDouble GetTotalLevelsForSeasonalRelics(const ZVDouble& relics) const;
  ZVDouble GetUpgradesForSeasonalRelics(const ZVDouble& relics) const;
  ZVDouble GetMinNumUpgrades() const;
  ZVDouble GetMaxNumUpgrades(int favouriteDivisor) const;
  ZVDouble ProcessUpgradeAmount(const ZVDouble& numUpgrades) const;

  std::string GetLocalizedName() const;
  std::string GetLevelString(const ZVDouble& atLevel) const;
  std::string GetLevelString() const { return GetLevelString(level); }
  platform::Json GetSaveDict() const;
  void LoadSaveDict(const platform::Json& dict);
  std::string ToString() const;

  void RefreshBonusInfo();
  void RefreshCostInfo();
  void RefreshInfo();
  void RefreshFavouriteCost(int numFavUpgradable);
  void ResetArtifact();

 private:
  // The balance of this record's currency.
  ZVDouble Balance() const;
};
