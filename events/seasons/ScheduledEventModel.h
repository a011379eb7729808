#pragma once
// The scheduled bonus event the server announces or runs: at most one at a time, with its
// windows, its bonuses and a prestige cap per spending tier. While it runs and the player is
// under the cap, its bonuses are posted to the bonus engine under "ScheduledBonus.{type}".
// Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ResourceOverrideData.h"
#include "foundation/DateTime.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "foundation/TimeSpan.h"
#include "platform/core/Event.h"
#include "platform/gfx/Color.h"
#include "platform/net/Json.h"
#include "player/bonus/BonusType.h"

class ServerResponse;

struct ParsedScheduledEventInfo {
  std::string EventId;
  ScheduledEventType EventType = ScheduledEventType::None;
  DateTime PreviewStartDate = DateTime::MinValue;
  DateTime StartDate = DateTime::MinValue;
  DateTime EndDate = DateTime::MinValue;
  int MaxPrestigesFree = -1;
  int MaxPrestigesPaid = -1;
  int MaxPrestigesVip = -1;

  bool TryParse(const platform::Json& eventDict);
  void ParsePrestigeEventAdditionalData(const platform::Json& additionalData);
  bool HasValidInfo() const { return !EventId.empty() && EventType != ScheduledEventType::None; }
  // The cap of the player's tier: FREE without VIP points, VIP from VIP level 5 on, else PAID.
  int GetMaxPrestiges() const;
  static int CapFor(bool cheap, int vipLevel, int freeCap, int paidCap, int vipCap);
};
// The model keeps the parsed record as it is: the stored event is this record.
using ScheduledEventInfo = ParsedScheduledEventInfo;

struct ScheduledBonusInfo {
  BonusType Type = BonusType::None;
  float Amount = 0;
  std::string BonusIdentifier() const;
};
// A bonus as parsed is the bonus record kept.
using ParsedScheduledBonusInfo = ScheduledBonusInfo;

// The look of one event type, read from "ScheduledEvents/{Type}/{Type}VisualData.json".
struct ScheduledEventVisualData {
  std::string eventBadgeIconName;
  std::string eventActiveButtonIconName;
  std::string eventPreviewButtonIcoName;
  std::string eventBonusIconName;
  std::string blurbIconName;
  std::string blurbDescription;
  std::string PreviewPanelTitle = "SCHEDULED_EVENT_PREVIEW_PANEL_TITLE";
  std::string PreviewPanelEventTitle = "SCHEDULED_EVENT_PREVIEW_PANEL_EVENT_TITLE";
  std::string PreviewPanelEventDesc = "SCHEDULED_EVENT_PREVIEW_PANEL_EVENT_DESC";
  std::string PreviewPanelTimerText = "SCHEDULED_EVENT_PREVIEW_PANEL_TIMER";
  std::string BonusEventPanelTimerText = "SCHEDULED_EVENT_BONUS_PANEL_TIMER";
  std::string BonusEventPanelTitle = "SCHEDULED_EVENT_BONUS_PANEL_TITLE";
  std::string BonusEventPanelEventTitle = "SCHEDULED_EVENT_BONUS_PANEL_EVENT_TITLE";
  std::string BonusEventPanelEventDesc = "SCHEDULED_EVENT_BONUS_PANEL_EVENT_DESC";
  std::string bonusEventPanelResourceRef = "Prefabs/ScheduledBonusEventPanel";
  std::string prestigePanelSpriteRef;  // the prestige panel's picture during a relic event
  std::string BonusEventPanelProgressBarTitle = "SCHEDULED_EVENT_BONUS_PANEL_PROGRESS_BAR_TITLE";
  std::string prestigeProgressDescFree = "SCHEDULED_EVENT_PROGRESS_DESC_FREE";
  std::string prestigeProgressDescPaid = "SCHEDULED_EVENT_PROGRESS_DESC_PAID";
  std::string prestigeProgressDescVip = "SCHEDULED_EVENT_PROGRESS_DESC_VIP";
  // The HUD's timed overlay of the event's bonus: which bonus, its pictures, colours and tooltip.
  BonusType overlayBonusType = BonusType::None;
  std::string bonusOverlayIconName;
  std::string bonusAmountHolderIconName;
  platform::Color bonusOverlayAmountColor = platform::Color::White();
  platform::Color bonusOverlayTooltipColor = platform::Color::White();
  std::string overlayTooltipTitle;
  std::string overlayTooltipDesc;
  std::shared_ptr<ScheduledEventResourceOverrideData> previewResourceOverrideData;
  std::shared_ptr<ScheduledEventResourceOverrideData> activeResourceOverrideData;

  static std::string PathFor(ScheduledEventType type);
  static std::optional<ScheduledEventVisualData> Load(ScheduledEventType type);
};

class ScheduledEventModel final : public Singleton<ScheduledEventModel>,
                                  public ISavableGlobal,
                                  public IServerSave {
 public:
  platform::Event<bool> ScheduledEventUpdatedDelegate;
  platform::Event<> NotificationChangedDelegate;

  int CurrentEventUses = 0;
  std::string CurrentEventId;
  bool HasNotification = false;
  DateTime lastUpdateTime = DateTime::MinValue;
  float timerUpdateRateSeconds = 1;

  // ---- queries (game clock) ----
  ParsedScheduledEventInfo GetCurrentEventInfo() const;
  bool CanPlayerParticipate() const;
  static bool IsFeatureUnlocked();
  static bool IsWithinTimeWindow(DateTime start, DateTime end);
  bool IsEventActiveAndRunning() const;
  bool IsInPreview() const;
  ScheduledEventType GetActiveEventType() const;
  TimeSpan GetTimeUntilEventStart() const;
  TimeSpan GetTimeUntilEventEnd() const;
  int GetMaxPrestiges() const;
  bool IsUnderMaxPrestiges() const;
  ScheduledBonusInfo GetBonusInfo(BonusType type) const;
  bool IsBonusCurrentlyScheduled(BonusType type) const;
  bool IsBonusActive(BonusType type) const;
  std::string GetBonusDisplayString(BonusType type) const;
  std::vector<std::string> GetAllBonusDisplayString() const;
  const std::vector<ScheduledBonusInfo>& Bonuses() const { return bonuses_; }

  // ---- actions ----
  const ScheduledEventVisualData* LoadVisualData(bool logErrors);
  void UnloadVisualData();
  void ClearNotification();
  void CheckEventTimer();
  void UpdateScheduledEvent();
  void ParseEventInfo(const platform::Json& infoDict);
  void RefreshBonuses();
  void ClearBonuses();
  bool IsUpdating() const { return isUpdatingEventInfo_; }
  // Seconds a failed fetch waits before the next: doubles from one up to a minute.
  double FetchBackoffSeconds() const { return backoffSeconds_; }

  // ---- persistence ----
  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& dict) override { LoadFromServer(dict); }
  void SaveToServer(platform::Json& dict) override;
  void LoadFromServer(const platform::Json& dict) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void HandleReply(const ServerResponse& response);
  void StartCheckTimer();
  platform::Json SaveEntry() const;

  std::map<std::string, ParsedScheduledEventInfo> events_;
  std::vector<ScheduledBonusInfo> bonuses_;  // one per type, in the reply's order
  std::optional<ScheduledEventVisualData> visualData_;
  bool overridesAdded_ = false;
  bool isUpdatingEventInfo_ = false;
  bool forceInfoUpdate_ = false;
  DateTime retryAfter_ = DateTime::MinValue;
  double backoffSeconds_ = 0;
  int generation_ = 0;
  std::vector<platform::Connection> connections_;
};
