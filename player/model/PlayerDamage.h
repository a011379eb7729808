/*
 * Works out tap damage from level, bonuses and heroes, and keeps the results until the next
 * refresh. RefreshCurrentDamage and RefreshCriticalValues fill the stored figures, which the
 * average and crit getters then combine, so both must run after a bonus changes.
 * UpdateTapDamageSum and SampleTapDPS form a separate path that turns the damage dealt into a
 * measured rate.
 */
#pragma once
// The sword master's damage figures, critical values and the measured tap damage per second.
// Part of the player model, which owns it. Main thread only.
#include "foundation/DateTime.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "player/model/PlayerHooks.h"

class PlayerModel;

class PlayerDamage {
 public:
  explicit PlayerDamage(PlayerModel& player);
  PlayerDamage(const PlayerDamage&) = delete;
  PlayerDamage& operator=(const PlayerDamage&) = delete;

  ZVDouble GetZezadEvudizDamage(int playerLevel) const;
  ZVDouble GetTapFromHelpers(HelperDamageConversion conversion) const;
  ZVDouble GetTapDamage(int atLevel,
                        HelperDamageConversion conversion = HelperDamageConversion::ZezadEvudiz) const;
  // Passing false updates the figures silently; the refresh itself is the same.
  void RefreshCurrentDamage(bool broadcastDelegate = true);
  ZVDouble GetCurrentDamage(bool useCachedDamage = true) const;
  void RefreshCriticalValues(bool broadcastDelegate = true);
  // r1, r2: uniform draws in [0, 1); the overload without them uses the engine's generator.
  int GetTapDamageType(float r1, float r2) const;
  int GetTapDamageType() const;
  ZVDouble GetCriticalDamage(int damageType) const;
  ZVDouble GetAverageCritDamage(double critChanceExpo = 1.0) const;
  ZVDouble GetAverageDeadlyStrike(double bonusExpo = 1.0) const;
  ZVDouble GetAverageTapDamage() const;
  ZVDouble GetBaseTapDPS() const;
  ZVDouble GetAverageTapDPS() const;
  ZVDouble GetAverageDeadlyTapDPS() const;
  ZVDouble GetBaseCloneDamage() const;
  ZVDouble GetBaseHeavenlyStrikeDamage() const;
  ZVDouble GetDaggerBaseDamage() const;
  ZVDouble GetGoldGunBaseDamage() const;
  void UpdateTapDamageSum(const ZVDouble& amount = ZVDouble());
  void SampleTapDPS(DateTime now);

  platform::Event<ZVDouble> TapDamageChangedDelegate;
  platform::Event<ZVDouble> BoostedTapDamageChangedDelegate;
  platform::Event<> CriticalValuesChangedDelegate;

  // The first three are as old as the last RefreshCurrentDamage; currentDPS changes only in
  // SampleTapDPS.
  ZVDouble currentDamage, currentCloneDamage, currentZezadEvudizDamage, currentDPS;
  ZVDouble tapDamageAccumulated;
  DateTime lastTapDamageAccumulatedUpdateTime;
  float critChance = 0;
  ZVDouble critDamage = ZVDouble(1);

 private:
  int Level() const;

  PlayerModel& player_;
};
