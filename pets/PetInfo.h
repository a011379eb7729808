#pragma once
// One catalogue pet (ParsedPetInfo, a row of "PetInfo" or "EndgamePetInfo") and the player's copy
// of it (PetInfo) with its experience and every formula that turns the pet's level into its
// damage share and its bonus. The formulas ask the pet model which pets are equipped and the
// bonus engine for the totals they use. Main thread only.
#include <map>
#include <string>

#include "data/InfoDoc.h"
#include "foundation/ZVDouble.h"
#include "pets/PetID.h"
#include "platform/gfx/Color.h"
#include "player/bonus/BonusType.h"

struct ParsedPetInfo {
  PetID ID = PetID::None;
  PetType type = PetType::None;
  double damageBase = 0;
  double damageInc1 = 0;
  double damageInc2 = 0;
  double damageInc3 = 0;
  BonusType bonusType = BonusType::None;
  PetEquipType equipType = PetEquipType::None;
  double bonusBase = 0;
  double bonusInc = 0;
  double improvementBonus = 0;
  int maxImprovementLevels = 0;
  int unlockStage = 0;
  platform::Color nameColor{1, 1, 1, 1};
  bool isActive = true;

  // Reads one data row; false (the row skipped) when its "PetID" is no pet name.
  static bool TryParse(const InfoDoc& doc, int row, ParsedPetInfo& out);
};

// The catalogue in catalogue order: the later row of an id replaces the earlier one in place.
class PetCatalogue {
 public:
  void Add(const ParsedPetInfo& info);
  const std::vector<ParsedPetInfo>& Rows() const { return rows_; }
  void Clear() { rows_.clear(); }

 private:
  std::vector<ParsedPetInfo> rows_;
};

class PetInfo : public ParsedPetInfo {
 public:
  PetInfo() = default;
  explicit PetInfo(const ParsedPetInfo& row) : ParsedPetInfo(row) {}

  // Experience per level and the passive step, each at least 1 (a server value of 0 would
  // divide by zero).
  static int XpPerLevel();
  static int PassiveLevelGap();

  int Level() const { return TotalXp / XpPerLevel(); }
  int LevelXp() const { return TotalXp % XpPerLevel(); }
  bool IsUnlocked() const { return Level() > 0; }

  void AddXp(int xp, bool refreshBonus);
  void AddLevels(int levels, bool refreshBonus);
  void SetXp(int xp, bool refreshBonus);
  void MarkAsSeen() { isNew = false; }
  void RefreshBonus();

  ZVDouble GetActiveLevelBonus() const;
  float GetPassivePercentage() const { return GetPassivePercentage(Level()); }
  static float GetPassivePercentage(int level);
  void GetNextLevelPassiveBonusMilestone(int& nextLevel, float& passivePercent) const;
  void GetImprovementBonus(const ZVDouble& petLevel, ZVDouble& improvementLevel,
                           ZVDouble& improvementBonusOut) const;
  ZVDouble GetActiveDamage() const { return GetActiveDamage(EffectiveLevel()); }
  ZVDouble GetActiveDamage(const ZVDouble& level) const;
  ZVDouble GetActiveBonus() const { return GetActiveBonus(EffectiveLevel()); }
  ZVDouble GetActiveBonus(const ZVDouble& level) const;
  ZVDouble GetPassiveDamage() const { return GetPassiveDamage(EffectiveLevel()); }
  ZVDouble GetPassiveDamage(const ZVDouble& level) const;
  ZVDouble GetPassiveBonus() const { return GetPassiveBonus(Level()); }
  ZVDouble GetPassiveBonus(int level) const;

  // The bonus-engine total that multiplies this pet's bonus, by its kind and bonus type.
  ZVDouble KindMultiplier() const;
  // The level from which improvements count, and the levels per step (at least 1).
  int ImprovementStart() const;
  int ImprovementDelta() const;

  // The bonus sources this pet posts under.
  std::string DamageSourceId() const { return "PetDamage" + std::string(EnumName(ID)); }
  std::string BonusSourceId() const { return "PetBonus" + std::string(EnumName(ID)); }

  int TotalXp = 0;
  ZVDouble statsDamage;
  ZVDouble statsBonus;
  bool isNew = false;

 private:
  ZVDouble EffectiveLevel() const { return ZVDouble(Level()) + GetActiveLevelBonus(); }
};
