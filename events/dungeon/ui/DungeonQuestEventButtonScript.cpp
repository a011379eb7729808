/*
 * Decides whether the side-bar button shows, runs its countdown and lights its dot. Signals from
 * the holiday, dungeon, shop and server-load models arrive through connections made in Awake and
 * lead to the update methods, which read the models afresh. The dot has two sources:
 * CheckNotifications looks at what can be done now, while CheckNotificationForTimedTile polls for
 * a tile that opens later. UpdateNotificationIcon runs them in that order, since the other way
 * round a lit dot would cancel the poll just started.
 */
#include "events/dungeon/ui/DungeonQuestEventButtonScript.h"

#include "events/dungeon/DungeonQuestModel.h"
#include "events/holiday/HolidayEventModel.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolTime.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerLoadState.h"
#include "server/ServerVarsModel.h"
#include "shop/EventShopModel.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"

namespace {
constexpr const char* kTimer = "RunTimer";
constexpr const char* kTimedTile = "TimedTileNotificationTimer";

DungeonQuestModel* Model() {
  return DungeonQuestModel::instance();
}
}  // namespace

void DungeonQuestEventButtonScript::Awake() {
  if (platform::Button* b = button.Get()) {
    connections_.push_back(b->onClick.Connect([this] { ButtonHandler(); }));
  }
  if (HolidayEventModel* holiday = HolidayEventModel::instance()) {
    connections_.push_back(holiday->EventInfoUpdatedDelegate.Connect([this] { UpdateButton(); }));
  }
  if (DungeonQuestModel* dq = Model()) {
    connections_.push_back(
        dq->ResourceChangedDelegate.Connect([this](const DungeonQuestResource&) { CheckNotifications(); }));
    connections_.push_back(
        dq->EventPanelVisibilityChangedDelegate.Connect([this](bool) { UpdateNotificationIcon(); }));
    connections_.push_back(
        dq->TimedTileNotificationChangedDelegate.Connect([this](int, bool) { UpdateNotificationIcon(); }));
  }
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] { UpdateNotificationIcon(); }));
  // A free bundle in the holiday event's shop is something to do too.
  if (EventShopModel* shops = EventShopModel::instance()) {
    connections_.push_back(shops->StoreRefreshed.Connect([this](const EventShopModel::Key& key) {
      if (key == EventShopModel::GetHolidayEventKey()) CheckNotifications();
    }));
  }
}

void DungeonQuestEventButtonScript::Start() {
  ToggleButton(ShouldShowButton());
  UpdateNotificationIcon();
}

void DungeonQuestEventButtonScript::OnDestroy() {
  // The connected handlers and the repeating calls capture this, so both have to end before the
  // object goes.
  connections_.clear();
  CancelInvoke();
}

bool DungeonQuestEventButtonScript::ShouldShowButton() {
  HolidayEventModel* holiday = HolidayEventModel::instance();
  PrestigeModel* prestige = PrestigeModel::instance();
  return holiday && holiday->IsEventRunning() &&
         holiday->EventTypeID == HolidayEventType::DungeonQuest && prestige &&
         prestige->HasPrestigedBefore() && !GameFacts::Get().isInChallengeMode();
}

void DungeonQuestEventButtonScript::UpdateButton() {
  ToggleButton(ShouldShowButton());
  UpdateTimerText();
  UpdateNotificationIcon();
}

// A missing model gives -1, which hides the label just as an ended event does. With a display
// limit of 3600, 3599 seconds left shows the label and 3601 hides it. The old repeat is cancelled
// before a new one starts, so calls from UpdateButton don't stack timers.
void DungeonQuestEventButtonScript::UpdateTimerText() {
  DungeonQuestModel* dq = Model();
  const double remaining = dq ? (dq->EndDate() - ZVTime::currentTimeUTC()).TotalSeconds() : -1;
  const bool shown = remaining >= 0 && remaining <= ServerVarsModel::eventTimerDisplayMin;
  CancelInvoke(kTimer);
  if (RichTextLabel* text = timerText.Get()) text->gameObject()->SetActive(shown);
  if (shown) InvokeRepeating(kTimer, 0, 1, [this] { RunTimer(); });
}

void DungeonQuestEventButtonScript::RunTimer() {
  DungeonQuestModel* dq = Model();
  const TimeSpan left = dq ? dq->EndDate() - ZVTime::currentTimeUTC() : TimeSpan();
  // No model gives an empty span of 0 ticks, so it ends the countdown too. UpdateButton then asks
  // ShouldShowButton again, which hides the button once the event is no longer running.
  if (left.Ticks() <= 0) {
    CancelInvoke(kTimer);
    UpdateButton();
    return;
  }
  PanelKit::SetText(timerText, ZVTool::ShowTimeSpanShortWithSimpleDays(left, 2));
}

bool DungeonQuestEventButtonScript::HasDQResourcesNotification() {
  DungeonQuestModel* dq = Model();
  return dq && dq->HasExplorableTiles() && dq->GetResourceAmount(DungeonQuestResourceType::Torches, 0) > 0;
}

void DungeonQuestEventButtonScript::CheckNotifications() {
  DungeonQuestModel* dq = Model();
  EventShopModel* shops = EventShopModel::instance();
  // A free shop bundle lights the dot even with no torch left; an open dungeon panel keeps it dark
  // in both cases.
  const bool free = shops && shops->IsHolidayFreeAvailable();
  ShowNotification((HasDQResourcesNotification() || free) && dq && !dq->IsDungeonEventPanelOpened);
}

void DungeonQuestEventButtonScript::ShowNotification(bool show) {
  DungeonQuestModel* dq = Model();
  if (show) CancelInvoke(kTimedTile);
  // A finished dungeon turns a request to show into a hide, whichever source asked.
  if (SetNotification(show && dq && !dq->IsDungeonComplete())) UpdatedNotificationDelegate.Invoke();
}

void DungeonQuestEventButtonScript::CheckNotificationForTimedTile() {
  CancelInvoke(kTimedTile);
  DungeonQuestModel* dq = Model();
  timeTileNotificationDate = dq ? dq->GetMinTimedTileNotificationDate() : DateTime::MaxValue;
  // MaxValue stands for no timed tile to wait for, so no poll is started.
  if (dq && !dq->IsDungeonEventPanelOpened && timeTileNotificationDate < DateTime::MaxValue) {
    InvokeRepeating(kTimedTile, 0, 1, [this] { TimedTileNotificationTimer(); });
  }
}

void DungeonQuestEventButtonScript::TimedTileNotificationTimer() {
  DungeonQuestModel* dq = Model();
  const bool open = dq && dq->IsDungeonEventPanelOpened;
  const bool reached = ZVTime::currentTimeUTC() >= timeTileNotificationDate;
  // The poll goes on each second until the panel opens or the date is reached. Opening clears the
  // dot, reaching the date lights it, and either one ends the poll.
  if (!open && !reached) return;
  ShowNotification(reached && !open);
  CancelInvoke(kTimedTile);
}

void DungeonQuestEventButtonScript::UpdateNotificationIcon() {
  const bool before = HasNotification();
  CheckNotifications();
  CheckNotificationForTimedTile();
  if (HasNotification() != before) UpdatedNotificationDelegate.Invoke();
}

void DungeonQuestEventButtonScript::ButtonHandler() {
  if (Collapsed) return;
  PanelKit::PlayTap();
  DungeonQuestModel* dq = Model();
  if (!dq) return;
  // Asked for before the running check, so that the check follows the refresh request.
  dq->UpdateHolidayEventInfo();
  if (dq->IsEventRunning()) {
    dq->OpenDungeonQuestMapPanel();
  } else if (PanelModel* panels = PanelModel::instance()) {
    panels->CreateAlertPanel("ERROR", "DQ_EVENT_ENDED");
  }
}
