#pragma once
// One record of gameplay telemetry for the game server's data warehouse: the fields every kind
// shares, the dictionary that is sent, the unique key, the player-state snapshot, and the save
// form. Saved records come back only through the closed table of kinds below, so a save that
// names anything else gives no record.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/DateTime.h"
#include "platform/net/Json.h"
#include "telemetry/datawarehouse/FairyNeuralNetActionType.h"
#include "ui/AdsPlacement.h"
#include "ui/LocalNotificationSwitches.h"

class DataWarehouseEvent {
 public:
  DataWarehouseEvent();
  virtual ~DataWarehouseEvent() = default;
  DataWarehouseEvent(const DataWarehouseEvent&) = default;
  DataWarehouseEvent& operator=(const DataWarehouseEvent&) = default;

  std::string Id;
  std::string VendorId;
  std::string SessionId;
  DateTime Timestamp;
  int CurrentStage = 0;
  std::optional<std::string> SupportCode;

  // The class name, which the save keeps beside the fields.
  virtual std::string_view Kind() const = 0;
  virtual std::string DataWarehouseEventName() const = 0;
  virtual platform::Json GetAsDict() const;
  virtual platform::Json GetPlayerStateDictionary() const;
  virtual std::string UniqueKey() const { return Id; }

  void UpdateSupportCode();

  platform::Json ToSave() const;
  // Null, with an error logged, for anything but a saved record of a known kind.
  static std::unique_ptr<DataWarehouseEvent> FromSave(const platform::Json& saved);

  // "yyyy-MM-ddTHH:mm:ss.ffffff", or the empty string for the smallest date-time.
  static std::string FormatTimestamp(DateTime time);
  // The empty string for the smallest date-time; else `format` applied, or the default text.
  static std::string GetDictReadyTimestamp(DateTime time, std::string_view format);
  static std::string GetDictReadyTimestamp(const std::optional<DateTime>& time,
                                           std::string_view format);
  static platform::Json GetPlayerStateDict();
  // A random version-4 UUID in its 36-character form.
  static std::string NewUuid();

 protected:
  virtual void WriteFields(platform::Json& out) const;
  virtual void ReadFields(const platform::Json& in);
};

// ---- the level-up family ----
class LevelUpDataWarehouseEvent : public DataWarehouseEvent {
 public:
  int StartLevel = 0;
  int EndLevel = 0;
  platform::Json GetAsDict() const override;

 protected:
  void WriteFields(platform::Json& out) const override;
  void ReadFields(const platform::Json& in) override;
};

class ZezadEvudizLevelUpDataWarehouseEvent final : public LevelUpDataWarehouseEvent {
 public:
  ZezadEvudizLevelUpDataWarehouseEvent() = default;
  ZezadEvudizLevelUpDataWarehouseEvent(int start, int end);
  std::string_view Kind() const override { return "ZezadEvudizLevelUpDataWarehouseEvent"; }
  std::string DataWarehouseEventName() const override { return "FTUE_ZEZADEVUDIZ_LEVELUP"; }
};

class HelperLevelUpDataWarehouseEvent final : public LevelUpDataWarehouseEvent {
 public:
  HelperLevelUpDataWarehouseEvent() = default;
  HelperLevelUpDataWarehouseEvent(std::string helperId, int start, int end);
  std::string HelperId;
  std::string_view Kind() const override { return "HelperLevelUpDataWarehouseEvent"; }
  std::string DataWarehouseEventName() const override { return "FTUE_HEROES"; }
  platform::Json GetAsDict() const override;

 protected:
  void WriteFields(platform::Json& out) const override;
  void ReadFields(const platform::Json& in) override;
};

class ActiveSkillLevelUpDataWarehouseEvent final : public LevelUpDataWarehouseEvent {
 public:
  ActiveSkillLevelUpDataWarehouseEvent() = default;
  ActiveSkillLevelUpDataWarehouseEvent(std::string skillId, int start, int end);
  std::string ActiveSkillId;
  std::string_view Kind() const override { return "ActiveSkillLevelUpDataWarehouseEvent"; }
  std::string DataWarehouseEventName() const override { return "FTUE_ACTIVE_SKILLS_LEVELUP"; }
  platform::Json GetAsDict() const override;

 protected:
  void WriteFields(platform::Json& out) const override;
  void ReadFields(const platform::Json& in) override;
};

// ---- the ad family ----

class AdVideoDataWarehouseEvent : public DataWarehouseEvent {
 public:
  AdsPlacement AdPlacement = AdsPlacement::None;
  std::optional<DateTime> VideoClickTimestamp;
  std::optional<int> VideoAccept;
  int VideoErrorCount = 0;
  std::string VideoErrorMessages;
  std::optional<DateTime> VideoShownTimestamp;
  std::optional<DateTime> VideoCompletedTimestamp;
  int RewardReceived = 0;
  std::optional<std::string> RewardType;
  double RewardValue = 0;
  std::string RewardText;
  std::string Precision;
  std::optional<double> AdValDouble;
  std::string CurrencyCode;
  std::string MediationName;
  std::string Placement;
  int AdSkipped = 0;
  int AdEarlyClose = 0;
  int TimeoutError = 0;
  std::string AdResponseInfo;

  void SetTappedTimestamp();
  void SetAccept(bool accepted) { VideoAccept = accepted ? 1 : 0; }
  void AddVideoError(const std::string& message);
  void AddVideoErrorMsg(const std::string& message);
  void SetRewardReceived(bool received) { RewardReceived = received ? 1 : 0; }
  void SetAdSkipped(bool skipped) { AdSkipped = skipped ? 1 : 0; }
  void SetVideoShownTimestamp();
  void SetVideoCompletedTimestamp();
  void IncrementAdEarlyClose() { ++AdEarlyClose; }
  void IncrementTimeoutError() { ++TimeoutError; }
  // The ad service's revenue report of the impression, in US dollars.
  void SetPaidImpressionInfo(const std::string& precision, std::optional<double> value,
                             const std::string& mediationName, const std::string& placement);
  static std::string GetAdType(AdsPlacement placement);
  platform::Json GetAsDict() const override;

 protected:
  void WriteFields(platform::Json& out) const override;
  void ReadFields(const platform::Json& in) override;
};

class AdDisplayDataWarehouseEvent final : public AdVideoDataWarehouseEvent {
 public:
  AdDisplayDataWarehouseEvent() = default;
  explicit AdDisplayDataWarehouseEvent(AdsPlacement placement);
  void SetWelcomeBackReward(int stages) { RewardValue = stages; }
  std::string_view Kind() const override { return "AdDisplayDataWarehouseEvent"; }
  std::string DataWarehouseEventName() const override { return "AD_DISPLAY"; }
  platform::Json GetAsDict() const override;
};

class AdImpressionDataWarehouseEvent final : public AdVideoDataWarehouseEvent {
 public:
  AdImpressionDataWarehouseEvent() = default;
  explicit AdImpressionDataWarehouseEvent(const AdVideoDataWarehouseEvent& source);
  std::string_view Kind() const override { return "AdImpressionDataWarehouseEvent"; }
  std::string DataWarehouseEventName() const override { return "ADS_REVENUE"; }
  platform::Json GetAsDict() const override;
};

class FairyShowDataWarehouseEvent final : public AdVideoDataWarehouseEvent {
 public:
  FairyShowDataWarehouseEvent();
  std::string FairyType;
  int FairyDiamondCollectedAmount = 0;
  int FairyDiamondHasAdditionalReward = 0;
  int NNGeneratedReward = 0;
  std::string NNTestGroup;
  std::map<std::string, int> ShownRewards;
  std::map<std::string, int> AcceptedRewards;
  // How the chooser picked the reward; sent by its lower-cased name, none as null.
  FairyNeuralNetActionType NNActionType = FairyNeuralNetActionType::None;
  std::map<std::string, float> NNInputDictSnapShot;
  // Read back by the fairies' own counts; not part of the sent dictionary.
  bool FairyPanelShown = false;
  bool FairyPanelUsedCloseButton = false;
  int FairyRewardType = 0;

  static constexpr const char* ACTIVE_SKILL_REWARD_TYPE = "active_skill";
  static constexpr const char* GOLD_REWARD_TYPE = "gold";
  static constexpr const char* MANA_REWARD_TYPE = "mana";
  static constexpr const char* REDUCE_GOLD_COSTS_REWARD_TYPE = "reduce_gold_costs";
  static constexpr const char* ALL_GOLD_REWARD_TYPE = "all_gold";
  static constexpr const char* ALL_DAMAGE_REWARD_TYPE = "all_damage";
  static constexpr const char* EQUIPMENT_REWARD_TYPE = "equipment";
  static constexpr const char* DIAMONDS_REWARD_TYPE = "diamonds";
  static constexpr const char* PERK_REWARD_TYPE = "perk";

  // The fairy reward by its number (the fairies own the names). `equipmentId` is the offered
  // item's name, none before an offer was made; `timedSkillAmount` is the level-0 amount of the
  // timed skill a timed reward casts.
  void SetRewardInfo(int fairyReward, const std::optional<std::string>& equipmentId,
                     double timedSkillAmount);
  void UpdateDiamondFairyInfo(int collectedToday, bool hasAdditionalEventReward);
  void SetNNTestGroup(const std::string& group) { NNTestGroup = group; }
  void SetNNGeneratedReward(bool generated) { NNGeneratedReward = generated ? 1 : 0; }
  void SetNNActionType(FairyNeuralNetActionType action) { NNActionType = action; }
  // The counts per reward number, in the fairies' order; rewards sharing a text keep the last.
  void SetShownAndAcceptedRewardsDict(const std::vector<std::pair<int, int>>& shown,
                                      const std::vector<std::pair<int, int>>& accepted);
  void SetFairyPanelShown(bool shown) { FairyPanelShown = shown; }
  void SetFairyPanelUsedCloseButton(bool used) { FairyPanelUsedCloseButton = used; }
  static std::string MapFairyRewardToRewardType(int fairyReward);

  std::string_view Kind() const override { return "FairyShowDataWarehouseEvent"; }
  std::string DataWarehouseEventName() const override { return "FAIRY_SHOW"; }
  platform::Json GetAsDict() const override;
  platform::Json GetPlayerStateDictionary() const override;

 protected:
  void WriteFields(platform::Json& out) const override;
  void ReadFields(const platform::Json& in) override;

 private:
  platform::Json FairyBlock() const;
};

// ---- the stage kinds ----
class StageDataWarehouseEvent final : public DataWarehouseEvent {
 public:
  StageDataWarehouseEvent();
  // The season the stage was logged in, beyond the season cap (-1: none).
  int SeasonId = -1;
  static int GetHighestStageToLog(int stage, int maxStage);
  std::string_view Kind() const override { return "StageDataWarehouseEvent"; }
  std::string DataWarehouseEventName() const override { return "STAGE"; }
  std::string UniqueKey() const override;

 protected:
  void WriteFields(platform::Json& out) const override;
  void ReadFields(const platform::Json& in) override;
};

class CurrentStageDataWarehouseEvent final : public DataWarehouseEvent {
 public:
  std::string_view Kind() const override { return "CurrentStageDataWarehouseEvent"; }
  std::string DataWarehouseEventName() const override { return "CURRENT_STAGE"; }
  std::string UniqueKey() const override;
};

// ---- the tutorial kinds ----
class FTUELoadingDataWarehouseEvent final : public DataWarehouseEvent {
 public:
  static constexpr const char* FIRST_APP_CLICK = "first_appclick";
  static constexpr const char* PRIVACY_POLICY_PANEL = "privacy_policy_panel";
  static constexpr const char* PRIVACY_POLICY_SUCCESS = "privacy_policy_success";
  static constexpr const char* INFODOC_LOADING_START = "infodoc_loading_start";
  static constexpr const char* INFODOC_LOADING_SUCCESS = "infodoc_loading_success";
  static constexpr const char* CINEMATIC_START = "cinematic_start";
  static constexpr const char* CINEMATIC_TAP = "cinematic_tap";
  static constexpr const char* CINEMATIC_COMPLETE = "cinematic_complete";
  static constexpr const char* NAME_PANEL = "name_panel";

  FTUELoadingDataWarehouseEvent() = default;
  explicit FTUELoadingDataWarehouseEvent(std::string loadingName)
      : LoadingName(std::move(loadingName)) {}
  std::string LoadingName;
  std::string_view Kind() const override { return "FTUELoadingDataWarehouseEvent"; }
  std::string DataWarehouseEventName() const override { return "FTUE_LOADING"; }
  std::string UniqueKey() const override { return "FTUELoadingDataWarehouseEvent." + LoadingName; }
  platform::Json GetAsDict() const override;

 protected:
  void WriteFields(platform::Json& out) const override;
  void ReadFields(const platform::Json& in) override;
};

class TutorialTextDataWarehouseEvent final : public DataWarehouseEvent {
 public:
  TutorialTextDataWarehouseEvent() = default;
  TutorialTextDataWarehouseEvent(std::string tutorialName, int index)
      : TutorialName(std::move(tutorialName)), EventIndex(index) {}
  std::string TutorialName;
  int EventIndex = 0;
  std::string_view Kind() const override { return "TutorialTextDataWarehouseEvent"; }
  std::string DataWarehouseEventName() const override { return "FTUE_TEXT_TUTORIAL"; }
  std::string UniqueKey() const override {
    return "TutorialTextDataWarehouseEvent.Tutorial_" + std::to_string(EventIndex);
  }
  platform::Json GetAsDict() const override;

 protected:
  void WriteFields(platform::Json& out) const override;
  void ReadFields(const platform::Json& in) override;
};

class PetTutorialDataWarehouseEvent final : public DataWarehouseEvent {
 public:
  std::string_view Kind() const override { return "PetTutorialDataWarehouseEvent"; }
  std::string DataWarehouseEventName() const override { return "FTUE_PET_TUTORIAL"; }
  std::string UniqueKey() const override { return "FTUE_PET_TUTORIAL"; }
};

// ---- the notification kinds ----
class LocalNotificationDataWarehouseEvent final : public DataWarehouseEvent {
 public:
  DateTime ScheduledDisplayTimestamp;
  int NotificationId = 0;
  std::string NotificationText;
  DateTime ClickedTimestamp;
  std::string ClickedSessionId;
  DateTime SentTime;
  std::string SentSessionId;

  void UpdateClickedInfo();
  void UpdateSentSessionInfo();
  static std::string GetTextDescription(LocalNotificationType type);
  std::string_view Kind() const override { return "LocalNotificationDataWarehouseEvent"; }
  std::string DataWarehouseEventName() const override { return "LOCAL_NOTIFICATION_EVENT"; }
  platform::Json GetAsDict() const override;

 protected:
  void WriteFields(platform::Json& out) const override;
  void ReadFields(const platform::Json& in) override;
};

class LocalNotificationToggleDataWarehouseEvent final : public DataWarehouseEvent {
 public:
  LocalNotificationToggleDataWarehouseEvent() = default;
  LocalNotificationToggleDataWarehouseEvent(LocalNotificationType type, bool enabled);
  int notificationVal = 0;
  std::string notificationText;
  std::string_view Kind() const override { return "LocalNotificationToggleDataWarehouseEvent"; }
  std::string DataWarehouseEventName() const override { return "LOCAL_NOTIFICATION_TOGGLE_EVENT"; }
  platform::Json GetAsDict() const override;

 protected:
  void WriteFields(platform::Json& out) const override;
  void ReadFields(const platform::Json& in) override;
};

// ---- the simple kinds ----
class AchievementDataWarehouseEvent final : public DataWarehouseEvent {
 public:
  static constexpr const char* PROGRESSION_ACHIEVEMENT_TYPE = "progression";
  AchievementDataWarehouseEvent() = default;
  AchievementDataWarehouseEvent(std::string idName, int tier)
      : IdName(std::move(idName)), TierLevel(tier) {}
  std::string AchievementDataType = PROGRESSION_ACHIEVEMENT_TYPE;
  std::string IdName;
  int TierLevel = 0;
  std::string_view Kind() const override { return "AchievementDataWarehouseEvent"; }
  std::string DataWarehouseEventName() const override { return "ACHIEVEMENTS"; }
  platform::Json GetAsDict() const override;

 protected:
  void WriteFields(platform::Json& out) const override;
  void ReadFields(const platform::Json& in) override;
};

class ActiveSkillUseDataWarehouseEvent final : public DataWarehouseEvent {
 public:
  ActiveSkillUseDataWarehouseEvent() = default;
  explicit ActiveSkillUseDataWarehouseEvent(std::string idName) : IdName(std::move(idName)) {}
  std::string IdName;
  std::string_view Kind() const override { return "ActiveSkillUseDataWarehouseEvent"; }
  std::string DataWarehouseEventName() const override { return "ACTIVE_SKILLS_USE"; }
  platform::Json GetAsDict() const override;

 protected:
  void WriteFields(platform::Json& out) const override;
  void ReadFields(const platform::Json& in) override;
};

class AdRequestDataWarehouseEvent final : public DataWarehouseEvent {
 public:
  AdRequestDataWarehouseEvent() = default;
  explicit AdRequestDataWarehouseEvent(AdsPlacement type) : adType(type) {}
  AdsPlacement adType = AdsPlacement::None;
  std::string_view Kind() const override { return "AdRequestDataWarehouseEvent"; }
  std::string DataWarehouseEventName() const override { return "AD_REQUEST"; }
  platform::Json GetAsDict() const override;

 protected:
  void WriteFields(platform::Json& out) const override;
  void ReadFields(const platform::Json& in) override;
};

class PerkUsageDataWarehouseEvent final : public DataWarehouseEvent {
 public:
  PerkUsageDataWarehouseEvent() = default;
  PerkUsageDataWarehouseEvent(std::string perkId, int tier)
      : PerkID(std::move(perkId)), PerkTier(tier) {}
  std::string PerkID;
  int PerkTier = 0;
  std::string_view Kind() const override { return "PerkUsageDataWarehouseEvent"; }
  std::string DataWarehouseEventName() const override { return "PERK_USE"; }
  platform::Json GetAsDict() const override;

 protected:
  void WriteFields(platform::Json& out) const override;
  void ReadFields(const platform::Json& in) override;
};

class PlayerInfoDataWarehouseEvent final : public DataWarehouseEvent {
 public:
  PlayerInfoDataWarehouseEvent();
  std::vector<std::string> testGroups;
  std::string_view Kind() const override { return "PlayerInfoDataWarehouseEvent"; }
  std::string DataWarehouseEventName() const override { return "PLAYER_INFO"; }
  platform::Json GetAsDict() const override;
  platform::Json GetPlayerStateDictionary() const override;

 protected:
  void WriteFields(platform::Json& out) const override;
  void ReadFields(const platform::Json& in) override;
};

class SessionStartDataWarehouseEvent final : public DataWarehouseEvent {
 public:
  SessionStartDataWarehouseEvent();
  // Seconds, rounded with halves to the even second.
  double UTCOffsetSeconds = 0;
  std::string Platform = "android";
  std::string OSVersion;
  std::string DeviceModel;
  bool NotificationOptInStatus = false;
  static std::string TimeSpanText(double seconds);
  std::string_view Kind() const override { return "SessionStartDataWarehouseEvent"; }
  std::string DataWarehouseEventName() const override { return "SESSION_START"; }
  platform::Json GetAsDict() const override;

 protected:
  void WriteFields(platform::Json& out) const override;
  void ReadFields(const platform::Json& in) override;
};

class SessionEndDataWarehouseEvent final : public DataWarehouseEvent {
 public:
  SessionEndDataWarehouseEvent() = default;
  explicit SessionEndDataWarehouseEvent(std::string sessionId) { SessionId = std::move(sessionId); }
  std::string_view Kind() const override { return "SessionEndDataWarehouseEvent"; }
  std::string DataWarehouseEventName() const override { return "SESSION_END"; }
};

class ShopTabMenuDataWarehouseEvent final : public DataWarehouseEvent {
 public:
  int OpenTabCount = 0;
  void IncrementOpenCount() { ++OpenTabCount; }
  std::string_view Kind() const override { return "ShopTabMenuDataWarehouseEvent"; }
  std::string DataWarehouseEventName() const override { return "SHOP_TAB_OPEN"; }
  platform::Json GetAsDict() const override;

 protected:
  void WriteFields(platform::Json& out) const override;
  void ReadFields(const platform::Json& in) override;
};
