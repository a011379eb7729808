#pragma once
// The sword master's level, its upgrade costs and the improvement table's multipliers.
// Part of the player model, which owns it and saves it. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"

class InfoDoc;
class PlayerModel;

class PlayerLevels {
 public:
  explicit PlayerLevels(PlayerModel& player) : player_(player) {}
  PlayerLevels(const PlayerLevels&) = delete;
  PlayerLevels& operator=(const PlayerLevels&) = delete;

  ZVDouble GetUpgradeCost(int currentLevel, int deltaLevels) const;
  ZVDouble GetUpgradeCost(int deltaLevels) const { return GetUpgradeCost(level, deltaLevels); }
  int GetMaxNumUpgrades(int currentLevel, const ZVDouble& goldAmount) const;
  int GetMaxNumUpgrades(float percentageLimit = 1.0f) const;
  void RefreshUpgradeUIAmounts(const std::function<void()>& callback = {});
  void Upgrade() { Upgrade(upgradeLevel); }
  void Upgrade(int numLevels);
  void TryAutoBuyMaxPlayerLevel();
  void UpgradeToLevel(int newLevel);
  void CheckImprovements();
  ZVDouble GetImprovementBonus(int atLevel) const;
  float GetPercentageTilNextImprovement() const;
  float NextImprovementAmount() const;
  int NextLevelImprovement() const;
  int GetMaxImprovementLevel() const;
  void ModifyBaseDamage(const ZVDouble& multiplier);
  void SetBaseDamage(const ZVDouble& value);
  // Replaces the improvement table; ReadImprovementTable takes the game's document.
  void LoadImprovements(const InfoDoc& doc);
  void ReadImprovementTable();

  platform::Event<int> LevelChangedDelegate;
  platform::Event<int> LevelUpgradeDelegate;
  platform::Event<double> ImprovementChangedDelegate;
  platform::Event<> ZezadEvudizUpgradeAmountDelegate;

  int level = 0;
  ZVDouble baseDamage;
  int upgradeLevel = 0;
  ZVDouble upgradeCost, upgradeDamage;
  std::vector<int> improvementLevels;
  std::vector<float> improvementAmounts;
  std::vector<ZVDouble> improvementTotals;
  int improvementIndex = 0;
  double improvementBonus = 1;

 private:
  // What the offered purchase's price was worked out from.
  struct PriceInputs {
    int level = 0, amount = 0;
    std::uint32_t base = 0, growth = 0;
    bool bonuses = false;
    std::array<std::uint64_t, 2> multiplier{};
    bool operator==(const PriceInputs&) const = default;
  };
  PlayerModel& player_;
  bool priceKept_ = false;
  PriceInputs priceInputs_;
  ZVDouble keptPrice_;
};
