#pragma once
// The perks, their table rows and the timed record of a running perk's stacks.
#include <array>
#include <string>

#include "foundation/EnumNames.h"
#include "player/SkillIds.h"
#include "player/bonus/BonusType.h"

#define PERK_STATUS_MEMBERS(X) X(None, -1) X(Disabled, 0) X(Enabled, 1)
ZV_ENUM(PerkStatus, PERK_STATUS_MEMBERS)

// The id the server knows the perk by; empty for None and unknown values.
std::string GetPerkServerID(PerkID id);

// One row of "PerkInfo".
struct ParsedPerkInfo {
  PerkID ID = PerkID::None;
  double baseCost = 0;
  BonusType bonusTypeA = BonusType::None;
  std::array<double, 4> bonusAmountA{};
  BonusType bonusTypeB = BonusType::None;
  std::array<double, 4> bonusAmountB{};
  float duration = 0;
  std::string ToString() const;
};

struct PerkInfo : ParsedPerkInfo {};

// A perk's running stacks: each stack has its own timer; the running ones sit at the front.
struct ActivePerkInfo {
  PerkID ID = PerkID::None;
  PerkStatus status = PerkStatus::None;
  BonusType bonusTypeA = BonusType::None;
  BonusType bonusTypeB = BonusType::None;
  std::array<double, 4> bonusAmountA{};
  std::array<double, 4> bonusAmountB{};
  std::array<double, 4> timers{};
  float duration = 0;
  int stackCount = 0;

  void Init(const ParsedPerkInfo& row);
  double GetBonusAmountA(int stackPos) const;
  double GetBonusAmountA() const { return GetBonusAmountA(stackCount); }
  double GetBonusAmountB(int stackPos) const;
  double GetBonusAmountB() const { return GetBonusAmountB(stackCount); }
  double GetNextBonusAmountA() const { return GetBonusAmountA(stackCount + 1); }
  double GetNextBonusAmountB() const { return GetBonusAmountB(stackCount + 1); }
  double GetTimer(int stackPos) const;
  // The amounts as the perk screens show them, at a stack count (or the current one).
  std::string GetFormattedBonusA(int stackPos) const;
  std::string GetFormattedBonusA() const { return GetFormattedBonusA(stackCount); }
  std::string GetFormattedBonusB(int stackPos) const;
  std::string GetFormattedBonusB() const { return GetFormattedBonusB(stackCount); }
  std::string GetFormattedNextBonusA() const { return GetFormattedBonusA(stackCount + 1); }
  std::string GetFormattedNextBonusB() const { return GetFormattedBonusB(stackCount + 1); }
  float GetDuration() const { return duration; }
  bool IsMaxStack() const;
  void ShiftTimersAndCountStack();
  void RemoveOldestStack();
};
