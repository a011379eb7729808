#pragma once
// Bonuses that grow with what the player does: sources post a per-unit rate (for example
// PetDamagePerPrestigeTap), this model counts the events since the last prestige or in the
// current endgame season, and posts rate and count combined onto the type the formulas read
// (PetDamage) under a fixed identifier. The counters live in the save; the season counters are
// also exchanged with the server.
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "player/bonus/BonusHooks.h"
#include "player/bonus/BonusType.h"

class StatsTrackedBonusModel : public Singleton<StatsTrackedBonusModel>,
                               public ISavableGlobal,
                               public IServerSave {
 public:
  static constexpr const char* PET_DAMAGE_PER_PRESTIGE_TAP_ID = "PetDamagePerPrestigeTapModID";
  static constexpr const char* GOLD_ALL_PER_PRESTIGE_RADEDUVOZE_ID =
      "GoldAllPerPrestigeRadeduvozeModID";
  static constexpr const char* JACKPOT_GOLD_PER_PRESTIGE_FAIRY_ID =
      "JackpotGoldPerPrestigeFairyModID";
  static constexpr const char* GOLD_ALL_PER_PRESTIGE_SECOND_ID = "GoldAllPerPrestigeSecondModID";
  static constexpr const char* CLANSHIP_DAMAGE_PER_SEASON_GORAK_ID =
      "ClanshipDamagePerSeasonGorakModID";
  static constexpr const char* CANNON_DAMAGE_PER_SEASON_GORAK_ID =
      "CannonDamagePerSeasonGorakModID";
  static constexpr const char* GOLD_ALL_PER_SEASON_RADEDUVOZE_ID =
      "GoldAllPerSeasonRadeduvozeModID";
  static constexpr const char* TAP_DAMAGE_PER_SEASON_PRESTIGE_ID =
      "TapDamagePerSeasonPrestigeModID";
  static constexpr const char* TWILIGHT_BOOST_PER_SEASON_FAIRY_ID =
      "TwilightBoostPerSeasonFairyModID";
  static constexpr const char* GOLD_ALL_PER_SEASON_PRESTIGE_ID = "GoldAllPerSeasonPrestigeModID";
  static constexpr const char* DAMAGE_PER_SEASON_MAX_STAGE_ID = "DamagePerSeasonMaxStageModID";
  static constexpr const char* ULTRA_DAGGER_DAMAGE_PER_SEASON_DAY_ID =
      "UltraDaggerDamagePerSeasonDayModID";
  static constexpr const char* ALL_DAMAGE_PER_SEASON_DAY_ID = "AllDamagePerSeasonDayModID";
  static constexpr const char* JACK_POT_GOLD_PER_SEASON_DAY_ID = "JackpotGoldPerSeasonDayModID";
  static constexpr const char* CRIT_DAMAGE_PER_SEASON_DAY_ID = "CritDamagePerSeasonDayModID";

  // The counts as the bonuses use them, each capped by its server variable.
  int NumberOfTapsPerPrestige() const;
  int NumberOfRadeduvozePerPrestige() const;
  int NumberOfFairyTappedPerPrestige() const;
  long long SecondsSincePrestige() const;
  int NumberOfGoraksDefeatedPerSeason() const;
  int NumberOfRadeduvozeDefeatedPerSeason() const;
  int NumberOfPrestigePerSeason() const;
  int NumberOfFairyTappedPerSeason() const;
  // Whole days since the season began; negative before it.
  int NumberOfSeasonDays() const;
  int MaxStageSeason() const;

  // The prestige model hands over the server's season prestige count.
  void UpdatePrestigePerSeason(int count);

  void UpdatePetDamagePerPrestigeTapBonus();
  void UpdateGoldAllPerPrestigeRadeduvozeBonus();
  void UpdateJackpotGoldPerPrestigeFairyBonus();
  void UpdateGoldAllPerPrestigeSecondBonus();
  void UpdateClanshipDamagePerSeasonGorakBonus();
  void UpdateCannonDamagePerSeasonGorakBonus();
  void UpdateGoldAllPerSeasonRadeduvoze();
  void UpdateTapDamagePerSeasonPrestigeBonus();
  void UpdateTwilightBoostPerSeasonFairyBonus();
  void UpdateGoldAllPerSeasonPrestige();
  void UpdateDamagePerMaxStageBonus();
  void UpdateUltraDaggerDamagePerSeasonDayBonus();
  void UpdateAllDamagePerSeasonDayBonus();
  void UpdateJackpotGoldPerSeasonDayBonus();
  void UpdateCritDamagePerSeasonDayBonus();
  void ManagePrestigeTimeBonus();
  void ManageSeasonTimeBonus();

  void OnGameLoaded();
  void OnPrestige();
  void OnPlayerTapped();
  void OnMonsterDeathMoment(const BonusMonsterDeath& monster);
  void OnFairyTapped();
  void OnEndgameSeasonChanged();
  void OnEndgameSeasonMaxStageChanged();
  void OnBonusUpdated(BonusType bonusType, const ZVDouble& amount);

  // Counters alone, no bonus refresh.
  void IncrementTapsPerPrestige();
  void IncrementRadeduvozeMonsterCount();
  void IncrementNumGoraksDefeatedPerSeason();
  void IncrementNumRadeduvozeDefeatedPerSeason();
  void IncrementFairyTaps();
  void IncrementFairyTapsPerSeason();
  void ResetSeasonStats();

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& saveDict) override;
  void SaveToServer(platform::Json& saveDict) override;
  void LoadFromServer(const platform::Json& saveDict) override;

  int numberOfTapsPerPrestige = 0;
  int numberOfRadeduvozePerPrestige = 0;
  int numberOfFairyTappedPerPrestige = 0;
  // The moment of the last prestige; the minimum date-time while unknown.
  DateTime timeSinceLastPrestige = DateTime::MinValue;
  int numberOfGoraksDefeatedPerSeason = 0;
  int numberOfRadeduvozeDefeatedPerSeason = 0;
  int numberOfPrestigePerSeason = 0;
  int numberOfFairyTappedPerSeason = 0;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void PerformAndScheduleNextUpdate();
  int SeasonDayExponent() const;

  std::vector<platform::Connection> connections_;
};
