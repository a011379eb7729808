#pragma once
// Everything the player has of pets: the catalogue, one record per catalogue pet with its
// experience, the active pets, the level and experience totals, the egg timers and collections,
// the pet's attack values, the saves and the server's pet list. The server is the truth for
// experience and eggs: its list replaces the local pets whenever the player sync reports another
// experience sum, and egg levels are applied from the collection reply itself. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/ISaveExport.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "foundation/TimeSpan.h"
#include "foundation/ZVDouble.h"
#include "pets/PetInfo.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"
#include "rewards/RewardAnimationInfo.h"

class ServerResponse;
struct RewardGrant;
struct RewardGrantResult;

class PetModel final : public Singleton<PetModel>,
                       public ISavableGlobal,
                       public IServerSave,
                       public ISaveExport {
 public:
  static constexpr const char* VIP_MAX_EGG_ADDITIVE_BONUS_MOD = "VIPMaxEggAdditiveBonusMod";
  static constexpr const char* PET_DAMAGE_FROM_BURST_SKILL_MOD_ID =
      "PetDamageFromBurstSkillAmountModID";

  PetModel();
  ~PetModel() override;

  void Awake() override;
  void OnDestroy() override;

  platform::Event<PetID, int> PetLevelChangedDelegate;
  platform::Event<PetID, int> PetXpChangedDelegate;
  platform::Event<int> TotalPetLevelsChangedDelegate;
  platform::Event<PetID> ReceivedNewPetDelegate;
  platform::Event<PetID, PetID> CurrentPetChangedDelegate;
  platform::Event<> NumberOfEggsChangedDelegate;
  platform::Event<> NumberOfAdEggsChangedDelegate;
  platform::Event<> NumberOfEndgameEggsChangedDelegate;
  platform::Event<ZVDouble> PetDamageChangedDelegate;
  platform::Event<> PetsSyncedDelegate;
  platform::Event<> AdEggCountSyncedDelegate;
  // Eggs were hatched by the server: the grants as applied (pet, levels).
  platform::Event<const std::vector<std::pair<PetID, int>>&> EggsHatchedDelegate;
  // The attack speed changed: the battle pet restarts its automatic-attack timer.
  platform::Event<> AttackRateChangedDelegate;

  PetID ActiveVisiblePet = PetID::None;
  PetID ActiveDamagePet = PetID::None;
  PetID ActiveSupportPet = PetID::None;

  // ---- the catalogue and the records ----
  void ParsePetInfo();
  void ParseInfo(std::string_view infoDocName, PetCatalogue& allPetInfo);
  const PetCatalogue& Catalogue() const { return allParsedPetInfos_; }
  // The records in catalogue order.
  const std::vector<PetInfo>& AllPetInfos() const { return allPetInfos_; }
  PetInfo* GetPetInfo(PetID id);
  const PetInfo* FindPetInfo(PetID id) const;
  bool IsPetUnlocked(PetID id) const;
  bool IsEquippedPet(PetID id) const;
  // Whether the pet posts its full values (Part of the bonus refresh).
  bool IsActivePet(PetID id) const;
  bool IsTwoPetsUnlocked() const;
  PetID ActiveSecondaryPet() const;
  platform::Color GetPetTitleColour(PetID id);

  // ---- experience and choice ----
  void SetCurrentPet(PetID id);
  void AddPetXp(PetID id, int xp);
  void AddPetLevels(PetID id, int levels);
  bool MarkAllAsSeen();
  void RefreshPetBonuses();
  void PetBonusUpdateHandler(const ZVDouble& damage, const ZVDouble& effect, BonusType bonusType,
                             PetID id);

  std::vector<PetID> GetPetIds(bool isUnlocked) const;
  std::vector<PetID> GetUnlockedPetIds() const { return GetPetIds(true); }
  std::vector<PetID> GetLockedPetIds() const { return GetPetIds(false); }
  bool GetNextPetUnlock(PetID& petID, bool ignoreStarterPets, bool ignoreEndgamePets) const;
  // A random catalogue pet that is not ignored (and unlocked when asked); None when none is left.
  // The caller's list is not changed.
  PetID GetRandomPetID(const std::vector<PetID>& ignoredPets, bool onlyUnlocked) const;
  std::vector<const PetInfo*> GetAvailablePetsInfoListByLevel(bool excludeEndgamePets) const;
  PetID GetHighestLevelPetID() const;

  int totalPetLevels = 0;
  int totalPetXp = 0;
  int totalPetLevelsWithEndGame = 0;
  int totalPetXpWithEndGame = 0;
  int totalEndgamePetLevels() const { return totalPetLevelsWithEndGame - totalPetLevels; }

  // ---- saves and the server ----
  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& dict) override;
  void SaveToServer(platform::Json& dict) override;
  void LoadFromServer(const platform::Json& dict) override;
  void ExportToDict(platform::Json& writeToThis) override;
  void LoadPetList(const platform::Json* dict);
  void LoadAndRefreshPetList(const platform::Json& list);
  void RequestPetList();

  // ---- attack values ----
  ZVDouble GetPetDamage(bool useCachedDamage) const;
  void RefreshCurrentDamage();
  ZVDouble GetNormalAttack(bool useAverageDeadlyStrike) const;
  // One normal attack of either pet: while Crit Boost runs, a draw in [0, 1) under the deadly
  // chance makes it a deadly strike. The averaged attack is for the figures shown, not for hits.
  ZVDouble GetNormalAttackHit(bool critBoostActive, float draw) const;
  ZVDouble GetQTEBigAttack() const;
  ZVDouble GetBossQTEAttackSmallAttack() const { return GetNormalAttack(true); }
  ZVDouble GetBossQTEAttackBigAttack() const { return GetQTEBigAttack(); }
  ZVDouble GetActiveDPS(bool useAverageDeadlyStrike) const;
  bool IsAutoAttackOn() const;
  float GetPetAttackCooldown() const;
  void SetPetSpeedModifier(const ZVDouble& newSpeed);
  void RestorePetSpeedModifier() { SetPetSpeedModifier(ZVDouble::One); }
  void SetTapCountToAttack();
  void RefreshBonusFromOtherBuild(bool broadcastChange);
  void BonusUpdatedHandler(BonusType type, const ZVDouble& amount);
  ZVDouble GetPetHomGold(int stage, bool useVariance, bool forceHandOfMidasBonus) const;

  ZVDouble currentDamage;
  ZVDouble currentDPS;
  ZVDouble petSpeedModifier = ZVDouble::One;
  ZVDouble petExtraSpeedDamage = ZVDouble::One;
  int tapCountToAttack = 20;
  bool petBonusesLoaded = false;

  // ---- eggs ----
  int NumberOfEggs() const { return eggsNum_; }
  void SetNumberOfEggs(int value);
  int NumberOfAdEggs() const { return adEggsNum_; }
  void SetNumberOfAdEggs(int value);
  int NumberOfEndgameEggs() const { return endgameEggsNum_; }
  void SetNumberOfEndgameEggs(int value);
  // Egg periods in hours, each at least a minute so the timers never divide by zero.
  float HoursToCollectEgg() const;
  float HoursToCollectEndgameEgg() const;
  int GetMaxPetEggs() const;
  int GetMaxAdPetEggs() const;
  int GetMaxEndgamePetEggs() const;
  TimeSpan GetTimeLeftForNextEgg() const;
  TimeSpan GetTimeLeftForNextEndgameEgg() const;
  bool StartedGivingPets() const { return eggTimerStarted; }

  void StartGivingPets();
  void CheckTimer();
  void RefreshVIPMaxEggs(bool extraSlotsUnlocked);
  void OnEndgameSeasonJoined(const DateTime& seasonStart);
  void CollectPets();
  void CollectAdPets();
  void CollectEndgamePets();
  void CollectRegularAndEndgamePets();
  void CollectRegularPetsCallback(const ServerResponse& reply);
  void CollectAdPetsCallback(const ServerResponse& reply);
  void CollectEndgamePetsCallback(const ServerResponse& reply);
  void CollectRegularAndEndgamePetsCallback(const ServerResponse& reply);
  bool CollectionInFlight() const { return collectionInFlight_; }

  DateTime lastEggCollectionTime = DateTime::MaxValue;
  DateTime lastAdEggCollectionTime = DateTime::MaxValue;
  DateTime lastEndgameEggCollectionTime = DateTime::MaxValue;
  bool eggTimerStarted = false;
  bool isInABGroup = false;

  // ---- rewards ----
  static RewardGrantResult GrantPetReward(const RewardGrant& grant);
  static RewardGrantResult GrantPetXpReward(const RewardGrant& grant);

  // Counters of the pets' play for the scripted player's summary.
  int eggsOpened = 0;

 private:
  void FillHooks();
  void RecountTotals();
  void AddToTotals(const PetInfo& info);
  bool ParseResponseAndUpdateRegularPet(const platform::Json& part,
                                        std::vector<std::pair<PetID, int>>& grants);
  bool ParseResponseAndUpdateEndgamePet(const platform::Json& part,
                                        std::vector<std::pair<PetID, int>>& grants);
  bool ParseRewardList(const platform::Json& list, bool skipBad,
                       std::vector<std::pair<PetID, int>>& grants);
  void ApplyEggGrants(const std::vector<std::pair<PetID, int>>& grants);
  void ShowToast(const std::string& textId);
  void ShowAlert(const std::string& textId);
  bool TakeEndgameRefusal(const ServerResponse& reply);
  // Counts periods of `hours` since `start` (at least i periods for egg i), up to `cap`, moving
  // `start` forward by each counted period.
  static int RecountEggs(DateTime& start, float hours, int cap);
  void StartCheckTimer();
  void GameLoadedHandler();
  void OnEndgameSeasonLeft();
  void ChooseBestNonEndgamePets();

  PetCatalogue allParsedPetInfos_;
  std::vector<PetInfo> allPetInfos_;
  int eggsNum_ = 0;
  int adEggsNum_ = 0;
  int endgameEggsNum_ = 0;
  bool collectionInFlight_ = false;
  // A reply that arrives after this model reset is dropped.
  int generation_ = 0;
  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> hookFills_;
};
