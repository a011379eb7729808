#pragma once
// The one holiday event the server runs at a time: its id, type, dates and phases, the player's
// collected currency, the reward path, bonus bank and clan tiers with what is collected, the
// season pass owned, the daily limit on prestige currency and the clan's contribution list.
// Fetched from the server, kept in the save file and the server save; the claims send each
// reward to the server, which decides. Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "events/holiday/HolidayClanLeaderboardData.h"
#include "events/holiday/HolidayEventCurrencyAmountInfo.h"
#include "events/holiday/HolidayEventRewardInfo.h"
#include "events/holiday/HolidayEventTypeInfo.h"
#include "events/holiday/HolidayEventTypes.h"
#include "events/holiday/HolidayEventVisualData.h"
#include "events/holiday/SeasonRankingInfo.h"
#include "formulas/ShopFormulas.h"
#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerInit.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "foundation/TimeSpan.h"
#include "platform/core/Event.h"
#include "platform/net/JsonFwd.h"

class ServerResponse;

class HolidayEventModel final : public Singleton<HolidayEventModel>,
                                public ISavableGlobal,
                                public IServerSave,
                                public IServerInit {
 public:
  using BoolCallback = std::function<void(bool)>;

  HolidayEventModel();
  ~HolidayEventModel() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  DateTime EndCollectionDate = DateTime::MinValue;
  DateTime EndDate = DateTime::MinValue;
  DateTime StartDate = DateTime::MinValue;
  DateTime NextEventStartDate = DateTime::MinValue;
  std::optional<std::string> PreviousEventId;
  std::optional<std::string> CurrentEventId;
  bool OwnsSeasonPass = false;
  SeasonPassType PassType = SeasonPassType::Free;
  DateTime VIPEndDate = DateTime::MinValue;
  std::vector<HolidayEventRewardInfo> rewardInfos;
  std::vector<HolidayEventRewardInfo> bonusBankRewardInfos;
  std::vector<HolidayEventRewardInfo> clanRewardInfos;
  int CollectedCurrency = 0;
  int DailyRewardedPrestigeCount = 0;
  DateTime dailyPrestigeResetDate = DateTime::MinValue;
  std::vector<HolidayClanLeaderboardData> HolidayClanLeaderboardList;
  HolidayEventType EventTypeID = HolidayEventType::None;
  HolidayEventTypeInfo EventTypeInfo;
  HolidayEventCurrencyAmountInfo EventCurrencyAmountInfo;
  int DailyPrestigeRewardLimit = 0;
  int PrestigeRewardAmount = 0;
  float TournamentRewardMultiplier = 0;
  float ChallengeTournamentRewardMultiplier = 0;
  bool awaitingEventStart = false;
  bool awaitingEventEnd = false;
  bool awaitingEventCollectionEnd = false;
  DateTime lastPrestigeCountUpdatedTime = DateTime::MinValue;
  std::string lastSeenEventId;

  const std::vector<HolidayEventRewardInfo>& RewardInfoList() const { return rewardInfos; }
  const std::vector<HolidayEventRewardInfo>& BonusBankRewardInfoList() const {
    return bonusBankRewardInfos;
  }
  const std::vector<HolidayEventRewardInfo>& ClanRewardInfoList() const { return clanRewardInfos; }
  bool IsUpdatingEventInfo() const { return isUpdatingEventInfo_; }
  DateTime LastSyncTime() const { return lastSyncTime_; }

  platform::Event<> EventInfoUpdatedDelegate;
  platform::Event<> EventStartedDelegate;
  platform::Event<> EventProgressUpdatedDelegate;
  platform::Event<int> RewardCollectedDelegate;
  platform::Event<> BonusRewardCollectedDelegate;
  platform::Event<> AllRewardsCollectedDelegate;
  // The season pass offer to open: the product, the body text id (empty for none) and whether
  // the small panel is meant. The pass panel listens.
  platform::Event<IAPItem, const std::string&, bool> SeasonPassPanelRequestedDelegate;
  // A finished event in which the player was ranked; the season-complete panel listens.
  platform::Event<const SeasonRankingInfo::PositionInfo&> SeasonCompleteDelegate;

  // Phases, on the server-corrected UTC clock.
  bool HasEventId() const { return CurrentEventId && !CurrentEventId->empty(); }
  bool IsEventRunning() const;
  bool IsEventInCollectPhase() const;
  TimeSpan GetRemainingPreviewPeriodTime() const;
  bool IsEventInPreviewPhase() const;
  DateTime GetFinalizationEndTime() const;
  bool IsFinalizing() const;
  TimeSpan GetTimeTillNextEvent() const;
  bool DoesPrestigeGrantCurrency() const;
  // A stable per-player draw in [0, holidayEventFinalizationJitter).
  static int FinalizationJitterSeconds(const std::string& playerId, int jitter);

  // Server exchange.
  void UpdateEventInfo(BoolCallback callback = {}, bool forceUpdate = false);
  void InvalidateEventInfoCache() { lastSyncTime_ = DateTime::MinValue; }
  void ServerInit() override { UpdateEventInfo(); }
  void ParseEventInfoDict(const platform::Json& dict, bool isFromServer);

  // Currency.
  void AddHolidayCurrency(int amount);
  int GetScaledHolidayCurrency(int amount, HolidayEventCurrencySourceType sourceType) const;
  bool HasReachedHolidayCurrencyLimit() const {
    return DailyRewardedPrestigeCount >= DailyPrestigeRewardLimit;
  }
  void SetDailyPrestigeResetDate(const DateTime& date);
  void CheckDailyPrestigeResetDate();

  // Season pass.
  bool OwnsSuperSeasonPass() const { return PassType == SeasonPassType::SuperSeasonPass; }
  bool IsSeasonPassVIPActive() const;
  void SetSeasonPassOwned(IAPItem item);
  static std::string GetSeasonPassValue(int productID);

  // The currency's inline sprite in texts; the event's own look is not built, so the generic one.
  std::string GetTextSpriteName() const { return "<sprite name=generic_holiday_currency>"; }

  // The event's look, loaded once per event id; none without an id or any resource (a later
  // call tries again). Whether the event has a currency at all follows it.
  const HolidayEventVisualData* LoadVisualData();
  bool UsesCurrency() const { return visualData_ && visualData_->usesCurrency; }
  // The currency's name key and sprite of the loaded look; empty without one.
  std::string CurrencyNameKey();
  std::string CurrencySpriteName();

  // Seen event.
  void UpdateSeenEventId() { lastSeenEventId = CurrentEventId.value_or(""); }
  bool CanShowEventInfoOnce() const;

  // Reward lists and claims.
  const HolidayEventRewardInfo* GetRewardInfo(int index) const;
  bool IsRewardPathComplete() const;
  bool CanCollectPathReward() const;
  const HolidayEventRewardInfo* GetCurrentBonusReward() const;
  const HolidayEventRewardInfo* GetNextBonusReward() const;
  bool CanCollectBonusReward() const;
  bool CanCollectReward() const { return CanCollectPathReward() || CanCollectBonusReward(); }
  bool GetNextClanRewardIndex(int& index, int offset, bool clampResults) const;
  const HolidayEventRewardInfo* GetNextClanReward(int offset) const;
  // The clan's event currency; 0 outside a clan.
  int ClanCurrency() const;
  void CollectReward(int rewardIndex, EventRewardCollectionType type, BoolCallback callback = {});
  void CollectAll();
  void CollectBonusReward(BoolCallback callback = {});
  bool NeedShowPopup(int index) const;
  void OnFreeRewardCollected(int index);
  void CreateSeasonPassPanel(IAPItem product);
  std::optional<RewardClass> GetSeassonPaidRewards(bool isSuperSeason) const;

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& dict) override;
  void SaveToServer(platform::Json& dict) override;
  void LoadFromServer(const platform::Json& dict) override;

 private:
  void TryShowSeasonCompletePanel(const platform::Json& previousEvent);
  void ApplyCollectReply(int rewardIndex, EventRewardCollectionType type,
                         const ServerResponse& reply);
  void ApplyBulkReply(const ServerResponse& reply);
  platform::Json EventDict() const;
  void FillHooks();
  void FillDisplayHooks();

  bool isUpdatingEventInfo_ = false;
  DateTime lastSyncTime_ = DateTime::MinValue;
  std::optional<HolidayEventVisualData> visualData_;
  std::string visualDataId_;
  std::vector<SlotFill> hookFills_;
  std::vector<platform::Connection> connections_;
};
