#pragma once
// The player's tiered achievements (lifetime counters with ladders of diamond tiers) and the
// daily achievements (a set that starts over at midnight UTC and is collected through the
// server), with the loose counters other features read. Saved locally and in the server's copy
// under "achievements". Main thread only.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "achievements/AchievementInfo.h"
#include "achievements/DailyAchievement.h"
#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerInit.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"

class ServerResponse;
struct RewardGrant;
struct RewardGrantResult;
enum class PerkID : std::int32_t;

class AchievementModel final : public Singleton<AchievementModel>,
                               public ISavableGlobal,
                               public IServerSave,
                               public IServerInit {
 public:
  static constexpr const char* kResetTimer = "ResetDailyAchievementAtMidnight";
  // A collected tier is paid by the server's next sync, asked for this long after the last of
  // the tiers collected in a row.
  static constexpr const char* kSyncTimer = "SyncCollectedTiers";
  static constexpr float kSyncDelaySeconds = 3;

  AchievementModel();
  ~AchievementModel() override;

  platform::Event<AchievementType> ProgressionAchievementCollectedDelegate;
  platform::Event<AchievementType> UpdatedAchievementDelegate;
  platform::Event<int> DailyRaidTicketsAddedDelegate;
  platform::Event<> ResetDailyAchievementsDelegate;
  platform::Event<DailyAchievementType> DailyAchievementCollectedDelegate;
  platform::Event<DailyAchievementType> UpdatedDailyAchievementDelegate;
  platform::Event<bool> RefreshedDailyAchievementsDelegate;
  platform::Event<bool> HasNewDailyAchievementsChangedDelegate;

  // ---- tiered ----
  void Initialize();
  AchievementInfo* GetAchievmentInfo(AchievementType type);
  const AchievementInfo* FindAchievement(AchievementType type) const;
  void AddProgress(AchievementType type, const ZVDouble& amount);
  void SetProgress(AchievementType type, const ZVDouble& amount, bool forceToSet);
  void UpdateAchievement(AchievementType type);
  void SetStatus(AchievementType type, AchievementStatus status);
  void SetTier(AchievementType type, int tier);
  int CollectAchievement(AchievementType type);
  // Whether tiers were collected that no sync has claimed yet: their diamonds are the device's
  // alone until one does.
  bool HasTiersAwaitingSync() const { return IsInvoking(kSyncTimer); }
  ZVDouble GetCurrentTierRequirement(AchievementType type);
  int GetCurrentTierDiamondReward(AchievementType type);
  std::vector<AchievementType> GetAllTypes() const;
  int GetCollectableProgressionCount() const;
  int GetCollectableAchievementsCount() const;
  void RefreshDiamondsReceivedAchievement();
  bool DidFollowAllSocialMedia() const;
  void IncrementPerkCount(PerkID perk);
  void IncrementRaidTicketsCollected(int count);
  // The raid tickets of a reward join today's count.
  static RewardGrantResult GrantRaidTicketReward(const RewardGrant& grant);
  int TotalTiersCollected() const;
  int TotalDiamondsCollected() const;

  int perkCountDoom = 0;
  int perkCountRain = 0;
  int perkCountMana = 0;
  int raidTicketsCollected = 0;
  bool twitterFollow = false, facebookLike = false, instagramFollow = false,
       redditFollow = false, discordFollow = false;

  // ---- daily ----
  const std::set<DailyAchievementType> dailyCollectables{
      DailyAchievementType::DiamondFairies, DailyAchievementType::PerkFairy,
      DailyAchievementType::DailyEquipment};
  std::map<DailyAchievementType, DailyAchievementInfo> allDailyAchievementInfo;
  std::map<DailyAchievementType, DailyAchievementTracker> currentDailyAchievements;
  bool HasNewDailyAchievements = false;
  DateTime dailyAchievementExpireTime = DateTime::MinValue;
  int dailyAchievementCollectedCount = 0;
  bool resetOnStart = false;
  DateTime startExpireTime = DateTime::MinValue;

  bool HasUnlockedDailyAchievements() const;
  bool IsDailyCollectable(DailyAchievementType type) const { return dailyCollectables.count(type); }
  static bool IsClientTrackedDailyAchievement(DailyAchievementType type);
  void AddToDailyAchievement(DailyAchievementType type, int increment);
  void SetDailyAchievement(DailyAchievementType type, int value);
  void ChangeDailyAchievementProgress(DailyAchievementType type, int value, bool isIncrement);
  void SetDailyAchievementProgressToToBeCollected(DailyAchievementType type);
  int GetCollectableDailyCount() const;
  void MarkNewDailyAchievementsAsSeen();
  void CollectDailyAchievement(DailyAchievementType type, std::function<void(bool)> callback);
  void FetchDailyAchievementProgressFromServer(bool showErrorPanels, bool showScreenBlocker);
  void ResetDailyAchievementAtMidnight();
  void ResetDailyAchievements(DateTime expiry, bool isNew);
  void UpdateAchievementProgressFromServerResponse(const platform::Json& list);
  const DailyAchievementTracker* Tracker(DailyAchievementType type) const;
  // Schedules the reset at the expiry (at once when it has passed).
  void RescheduleReset();

  // ---- persistence ----
  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& dict) override;
  void SaveToServer(platform::Json& dict) override;
  void LoadFromServer(const platform::Json& dict) override;
  void ServerInit() override;
  // The dictionary the save and the server copy share.
  platform::Json SaveJson() const;
  void LoadJson(const platform::Json& dict);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void HandleCollectDailyAchievement(DailyAchievementType type, const ServerResponse& response,
                                     const std::function<void(bool)>& callback);
  void DeserializeDailyAchievements(const platform::Json& dict);
  void PickNewDailyAchievements();
  void GameLoadedHandler();
  void FillHooks();
  void Subscribe();
  // A progress name from the other folders: an achievement type, or one of the few names
  // that feed something else.
  void AddNamedProgress(const std::string& name, double amount);
  void SetNamedProgress(const std::string& name, double amount);
  double NamedProgress(const std::string& name) const;

  std::map<AchievementType, AchievementInfo> allAchievementInfo_;
  // Each type's entry of allAchievementInfo_ by the type's number, or null: the other folders ask
  // for progress many times a frame. Filled where the map is.
  std::vector<AchievementInfo*> infoByType_;
  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> fills_;
  platform::Event<> anyUpdated_;
};
