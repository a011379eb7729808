/*
 * Runs the side-bar buttons of the scheduled event, the tournament and the endgame season, and the
 * scheduled event's two panels with their factories. Signals from the models lead to an update
 * method that reads the model's state afresh, so it doesn't matter which signal came first.
 * Countdowns are named one-second repeats that are cancelled before they are started again. A
 * click on the scheduled event's button opens the event panel or the preview panel, and the
 * preview panel opens the event panel itself when its countdown reaches zero. Signal handlers
 * capture this, so their connections are cleared in OnDestroy.
 */
#include "events/seasons/ui/SeasonScreens.h"

#include <algorithm>

#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "events/seasons/EndgameModel.h"
#include "events/seasons/ScheduledEventModel.h"
#include "events/seasons/ui/EndgameScreens.h"
#include "foundation/FormatArg.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/Log.h"
#include "platform/ui/RichText.h"
#include "prestige/PrestigePanelType.h"
#include "prestige/ui/PrestigePanelScript.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerLoadState.h"
#include "server/ServerVarsModel.h"
#include "tournaments/TournamentModel.h"
#include "tournaments/ui/TournamentScreens.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/UiAudio.h"

namespace {

using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;

constexpr const char* kLog = "scheduled_event";
// These names tie a scheduled call to its CancelInvoke, so both sides must use the same constant
// or the old call keeps running.
constexpr const char* kTimer = "UpdateTimer";
constexpr const char* kAfterPreview = "UpdateButtonAfterPreview";

ScheduledEventModel* Model() {
  return ScheduledEventModel::instance();
}

void EventEndedAlert() {
  if (PanelModel* panels = PanelModel::instance()) {
    panels->CreateAlertPanel("SCHEDULED_EVENT_ENDED_TITLE", "SCHEDULED_EVENT_ENDED");
  }
}

// A description formatted with the event's bonus texts, one argument per bonus.
std::string WithBonuses(const std::string& id) {
  // Without a model the text is formatted with no arguments.
  ScheduledEventModel* m = Model();
  // The arguments view the texts, which must outlive the formatting.
  const std::vector<std::string> texts = m ? m->GetAllBonusDisplayString() : std::vector<std::string>();
  std::vector<FormatArg> args;
  for (const std::string& text : texts) args.emplace_back(text);
  return LocalizationModel::GetLocalizedStringFormat(id, args);
}

bool InChallenge() {
  return GameFacts::Get().isInChallengeMode();
}

}  // namespace

// ---- the scheduled event's side-bar button ----

void ScheduledEventButtonScript::Awake() {
  if (ScheduledEventModel* m = Model()) {
    connections_.push_back(m->ScheduledEventUpdatedDelegate.Connect([this](bool) { UpdateButton(); }));
    connections_.push_back(m->NotificationChangedDelegate.Connect([this] { UpdateButton(); }));
  }
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] { UpdateButton(); }));
  if (platform::Button* b = button.Get()) {
    connections_.push_back(b->onClick.Connect([this] { ButtonClickHandler(); }));
  }
  // Sets the first state at once, in case the event was known before the connections were made.
  UpdateButton();
}

void ScheduledEventButtonScript::OnDestroy() {
  connections_.clear();
}

// Needs a valid event with visual data that is either running or in preview, and hides the button
// in challenge mode or while the feature is locked. It is evaluated when UpdateButton runs, not
// continuously.
bool ScheduledEventButtonScript::CanShowButton() {
  ScheduledEventModel* m = Model();
  if (!m || !m->GetCurrentEventInfo().HasValidInfo() || !m->LoadVisualData(false)) return false;
  return (m->IsEventActiveAndRunning() || m->IsInPreview()) && !InChallenge() &&
         ScheduledEventModel::IsFeatureUnlocked();
}

void ScheduledEventButtonScript::UpdateButton() {
  // Comes before the visibility test so that a hidden button stops ticking, and so that a visible
  // one doesn't get a second repeat on top of the first.
  CancelInvoke(kTimer);
  if (!CanShowButton()) {
    ToggleButton(false);
    return;
  }
  ScheduledEventModel* m = Model();
  const ScheduledEventVisualData* data = m->LoadVisualData(true);
  if (!data) return;
  const bool preview = m->IsInPreview();
  SetText(icon, "<sprite name=" +
                (preview ? data->eventPreviewButtonIcoName : data->eventActiveButtonIconName) + ">");
  // The zero delay fills the timer text without waiting out the first second.
  InvokeRepeating(kTimer, 0, 1, [this] { UpdateTimer(); });
  CancelInvoke(kAfterPreview);
  if (preview) {
    // In preview GetTimerSecs is the time until the start, so with 90 seconds left this method
    // runs again after 90 seconds and can switch to the active icon with no signal from the model.
    // The cancel above keeps a repeated update from leaving several such calls behind.
    Invoke(kAfterPreview, static_cast<float>(GetTimerSecs()), [this] { UpdateButton(); });
  }
  ToggleButton(true);
  UpdateNotification();
}

// Counts to the start first and, once that span is exactly zero, to the end. With zero until the
// start and two hours until the end it returns 7200.
double ScheduledEventButtonScript::GetTimerSecs() const {
  ScheduledEventModel* m = Model();
  if (!m) return 0;
  TimeSpan span = m->GetTimeUntilEventStart();
  if (span.Ticks() == 0) span = m->GetTimeUntilEventEnd();
  return span.TotalSeconds();
}

void ScheduledEventButtonScript::UpdateTimer() {
  // Goes from seconds back to ticks because the formatter takes a TimeSpan; the cast drops any
  // part of a tick.
  const auto ticks = static_cast<std::int64_t>(GetTimerSecs() * TimeSpan::TicksPerSecond);
  SetText(timerText, ZVTool::ShowTimeSpanShortWithSimpleDays(TimeSpan(ticks), 2));
}

void ScheduledEventButtonScript::UpdateNotification() {
  ScheduledEventModel* m = Model();
  const bool shown = m && m->HasNotification && !m->IsInPreview();
  // The delegate is fired just when SetNotification returns true, so listeners aren't called on
  // each refresh. An event in preview shows no marker even if the model has a notification.
  if (SetNotification(shown)) UpdatedNotificationDelegate.Invoke();
}

void ScheduledEventButtonScript::ButtonClickHandler() {
  // A collapsed button ignores the tap, including its sound.
  if (Collapsed) return;
  PlayTap();
  ScheduledEventModel* m = Model();
  // The state is read again at the tap because the event may have moved on since the button was
  // last drawn. A running event is tried first, then the preview; if neither opens a panel, the
  // player gets the alert that the event has ended.
  if (m && m->IsEventActiveAndRunning()) {
    if (const ScheduledEventVisualData* data = m->LoadVisualData(true)) {
      PanelFactory::CreateScheduledBonusEventPanel(data->bonusEventPanelResourceRef);
      return;
    }
  }
  if (m && m->IsInPreview()) {
    PanelFactory::CreateScheduledBonusEventPreviewPanel();
    return;
  }
  EventEndedAlert();
}

// ---- the endgame side-bar button ----

// ---- the tournament's entry ----

bool TournamentSideBarButton::ShouldShow() {
  TournamentModel* m = TournamentModel::instance();
  // These conditions hide the entry whatever the tournament's status is. After them a preview or
  // one of the four listed statuses is enough.
  if (!m || GameFacts::Get().isInChallengeMode() || !TournamentButton::IsFeatureUnlocked()) return false;
  const TournamentStatus status = m->tournamentStatus;
  return m->IsTournamentPreview() || status == TournamentStatus::Available ||
         status == TournamentStatus::Active || status == TournamentStatus::Retired ||
         status == TournamentStatus::Ended;
}

// Doesn't set the state itself; the first UpdateButton comes from a status change, the loaded game
// or a new maximum stage.
void TournamentSideBarButton::Awake() {
  if (TournamentModel* m = TournamentModel::instance()) {
    connections_.push_back(m->onStatusUpdate.Connect([this](TournamentStatus) { UpdateButton(); }));
  }
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] { UpdateButton(); }));
  if (StageLogicController* stage = StageLogicController::instance()) {
    connections_.push_back(stage->MaxStageChangedDelegate.Connect([this](int) { UpdateButton(); }));
  }
}

void TournamentSideBarButton::OnDestroy() {
  connections_.clear();
}

void TournamentSideBarButton::UpdateButton() {
  ToggleButton(ShouldShow());
  // The tournament button sets its marker on the same update; the bar reads it after.
  UpdatedNotificationDelegate.Invoke();
  // Both delegates are fired on each update, whether or not something changed, because the marker
  // and timer belong to the tournament button and aren't compared here.
  UpdatedTimerStatusDelegate.Invoke();
}

// Asks the linked tournament button so that both show the same time, and falls back to the base
// class when none is linked.
double TournamentSideBarButton::GetTimerSecs() const {
  const TournamentButton* b = tournament.Get();
  return b ? b->GetTimerSecs() : PrescheduledSideBarButtonScript::GetTimerSecs();
}

bool TournamentSideBarButton::IsPreviewTimer() const {
  const TournamentButton* b = tournament.Get();
  return b && b->IsPreviewTimer();
}

bool TournamentSideBarButton::IsGray() const {
  const TournamentButton* b = tournament.Get();
  return b && b->IsGray();
}

// Makes the connections only; the first state is set in Start.
void EndgameButtonScript::Awake() {
  if (EndgameModel* m = EndgameModel::instance()) {
    connections_.push_back(m->InfoUpdatedDelegate.Connect([this] { UpdateButton(); }));
    connections_.push_back(m->EndgameSeasonJoinDelegate.Connect([this] { UpdateButton(); }));
  }
  if (StageLogicController* stage = StageLogicController::instance()) {
    // This signal carries the old and the new stage, which are both needed to tell whether a
    // threshold was crossed.
    connections_.push_back(stage->MaxStageChangedWithPrevAndNewMaxStagesDelegate.Connect(
        [this](int prev, int next) { UpdateButtonAtCertainStages(prev, next); }));
  }
  if (platform::Button* b = button.Get()) {
    connections_.push_back(b->onClick.Connect([this] { ButtonHandler(); }));
  }
}

void EndgameButtonScript::Start() {
  UpdateButton();
}

void EndgameButtonScript::OnDestroy() {
  connections_.clear();
}

// Visibility, icon, timer and marker are refreshed together. The timer and marker are updated even
// when the button is off, so their listeners don't keep an old state.
void EndgameButtonScript::UpdateButton() {
  EndgameModel* m = EndgameModel::instance();
  const bool enabled = m && m->CanSeePanel();
  ToggleButton(enabled);
  if (enabled) UpdateButtonIcon();
  UpdateTimerText();
  RefreshNotificationIcon();
}

// The order of the tests is the priority: a player who is eligible gets the active icon even if
// one of the later conditions holds too. When none applies, the inactive icon stays.
void EndgameButtonScript::UpdateButtonIcon() {
  EndgameModel* m = EndgameModel::instance();
  if (!m) return;
  std::string name = "IconEndgameSeasonInactive";
  if (m->IsPlayerEligible()) {
    name = "IconEndgameSeasonActive";
  } else if (m->IsPlayerSeasonActive()) {
    name = "IconEndgameSeasonJoined";
  } else if (m->IsSeasonClosing()) {
    name = "IconEndgameSeasonClosed";
  }
  // iconName remembers what the label shows, so an unchanged icon isn't written again.
  if (name == iconName) return;
  iconName = name;
  SetText(buttonIcon, "<sprite name=" + name + ">");
}

void EndgameButtonScript::RefreshNotificationIcon() {
  EndgameModel* m = EndgameModel::instance();
  if (SetNotification(m && m->IsPlayerEligible())) UpdatedNotificationDelegate.Invoke();
}

// Restarts the one-second countdown, which RunTimer may have stopped after the last date passed.
// Cancelling first keeps a single repeat alive.
void EndgameButtonScript::UpdateTimerText() {
  CancelInvoke(kTimer);
  InvokeRepeating(kTimer, 0, 1, [this] { RunTimer(); });
}

void EndgameButtonScript::RunTimer() {
  EndgameModel* m = EndgameModel::instance();
  if (!m) return;
  const DateTime now = ZVTime::currentTimeUTC();
  const DateTime start = m->EventStart();
  // Before the start the target is the start, afterwards the end date. Once the end has passed
  // too, the remaining time is negative, which hides the label and stops the repeat.
  timerDate = now < start ? start : m->EndDate;
  const TimeSpan remaining = timerDate - now;
  const double seconds = remaining.TotalSeconds();
  // The label is shown just for the last stretch. With a limit of 3600 seconds, 3000 left is
  // shown, while 4000 left and -1 are not.
  const bool shown = seconds >= 0 && seconds <= ServerVarsModel::eventTimerDisplayMin;
  if (RichTextLabel* t = timerText.Get()) {
    t->gameObject()->SetActive(shown);
    if (shown) t->SetText(ZVTool::ShowTimeSpanShortWithSimpleDays(remaining, 2));
  }
  // Past both dates the countdown stops; the next info update starts it again, instead of
  // running again at once on every frame.
  if (seconds < 0) CancelInvoke(kTimer);
  // Listeners hear about the timer when it appears or disappears, not on each tick.
  if (shown != timerShown_) {
    timerShown_ = shown;
    UpdatedTimerStatusDelegate.Invoke();
  }
}

void EndgameButtonScript::UpdateButtonAtCertainStages(int prevMaxStage, int newMaxStage) {
  const int panel = ServerVarsModel::minimumEndgamePanelStage;
  const int join = ServerVarsModel::endgameSeasonJoinStage;
  // The first test is a crossing, not an exact hit: with a panel stage of 100, going from 98 to
  // 101 passes it, while going from 100 to 101 does not because the stage had been reached before.
  if ((prevMaxStage < panel && panel <= newMaxStage) ||
      (prevMaxStage < join && newMaxStage == join)) {
    // The model is told to update before the button reads it.
    if (EndgameModel* m = EndgameModel::instance()) m->UpdateSeasonInfo();
    UpdateButton();
  }
}

void EndgameButtonScript::ButtonHandler() {
  if (Collapsed) return;
  PlayTap();
  if (EndgameModel* m = EndgameModel::instance()) m->OpenEndGamePanel();
}

// ---- the bonus event panel ----

void ScheduledBonusEventPanel::Awake() {
  PanelScript::Awake();
  if (ScheduledEventModel* m = Model()) {
    connections_.push_back(m->ScheduledEventUpdatedDelegate.Connect([this](bool changed) {
      ScheduledEventModel* model = Model();
      // A changed event or an empty id means that the event this panel was opened for is gone, so
      // the panel closes with the alert. Otherwise the same event is drawn again.
      if (!model || model->CurrentEventId.empty() || changed) {
        DestroyPanelWithEventEnded();
      } else {
        Init();
      }
    }));
  }
}

void ScheduledBonusEventPanel::Start() {
  PanelScript::Start();
  ScheduledEventModel* m = Model();
  // Opening the panel of a running event counts as having seen it. In preview the notification is
  // left for the start.
  if (m && !m->IsInPreview()) m->ClearNotification();
  Init();
}

void ScheduledBonusEventPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

// Runs from Start and again on each unchanged event update, so it must be repeatable. An empty id
// is logged and closes the panel quietly, while missing visual data closes it with the alert.
void ScheduledBonusEventPanel::Init() {
  ScheduledEventModel* m = Model();
  if (!m || m->CurrentEventId.empty()) {
    platform::LogError(kLog, "Schedule event id is null or empty");
    DestroyPanel();
    return;
  }
  if (!m->LoadVisualData(true)) {
    DestroyPanelWithEventEnded();
    return;
  }
  UpdateText();
  // Init can run many times in the panel's life; without this cancel the repeats would add up.
  CancelInvoke(kTimer);
  InvokeRepeating(kTimer, 0, 1, [this] { UpdateTimer(); });
}

void ScheduledBonusEventPanel::UpdateText() {
  ScheduledEventModel* m = Model();
  const ScheduledEventVisualData* data = m ? m->LoadVisualData(false) : nullptr;
  if (!data) return;
  SetTitle(data->BonusEventPanelTitle);
  if (RichTextLabel* d = description.Get()) d->SetText(WithBonuses(data->BonusEventPanelEventDesc));
  SetText(eventTitle, L(data->BonusEventPanelEventTitle));
}

// Only writes the time left until the end. Closing is left to the event update handler, so
// reaching zero here doesn't shut the panel.
void ScheduledBonusEventPanel::UpdateTimer() {
  ScheduledEventModel* m = Model();
  const ScheduledEventVisualData* data = m ? m->LoadVisualData(false) : nullptr;
  if (!data) return;
  SetText(timerText, LocalizationModel::GetLocalizedStringFormat(
                     data->BonusEventPanelTimerText, ZVTool::ShowTimeSpan(m->GetTimeUntilEventEnd())));
}

void ScheduledBonusEventPanel::DestroyPanelWithEventEnded() {
  EventEndedAlert();
  DestroyPanel();
}

// ---- the preview panel ----

void ScheduledBonusEventPreviewPanel::Awake() {
  PanelScript::Awake();
  if (ScheduledEventModel* m = Model()) {
    connections_.push_back(m->ScheduledEventUpdatedDelegate.Connect([this](bool changed) {
      // Unlike the event panel there is no test for an empty id here, because Initialize makes it
      // and closes the panel the same way.
      if (changed) {
        DestroyPanelWithEventEnded();
      } else {
        Initialize();
      }
    }));
  }
}

void ScheduledBonusEventPreviewPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

// Called by the factory when the panel is opened and again on an unchanged update. A missing
// model, an empty id and missing visual data end alike, with the alert and the panel closed.
void ScheduledBonusEventPreviewPanel::Initialize() {
  ScheduledEventModel* m = Model();
  if (!m || m->CurrentEventId.empty() || !m->LoadVisualData(true)) {
    DestroyPanelWithEventEnded();
    return;
  }
  CancelInvoke(kTimer);
  InvokeRepeating(kTimer, 0, 1, [this] { UpdateTimer(); });
  UpdateText();
}

void ScheduledBonusEventPreviewPanel::UpdateText() {
  ScheduledEventModel* m = Model();
  const ScheduledEventVisualData* data = m ? m->LoadVisualData(false) : nullptr;
  if (!data) return;
  SetTitle(data->PreviewPanelTitle);
  SetText(eventTitle, L(data->PreviewPanelEventTitle));
  SetText(eventDescription, WithBonuses(data->PreviewPanelEventDesc));
}

void ScheduledBonusEventPreviewPanel::UpdateTimer() {
  ScheduledEventModel* m = Model();
  if (!m) return;
  const TimeSpan left = m->GetTimeUntilEventStart();
  // One tick left still counts as preview; zero or less hands over. The repeat is cancelled first
  // so that a further tick can't open the event panel twice.
  if (left.Ticks() <= 0) {
    // The event has started: its own panel takes over.
    CancelInvoke(kTimer);
    // Without visual data there is no resource to open, so the preview just closes.
    if (const ScheduledEventVisualData* data = m->LoadVisualData(false)) {
      PanelFactory::CreateScheduledBonusEventPanel(data->bonusEventPanelResourceRef);
    }
    DestroyPanel();
    return;
  }
  const ScheduledEventVisualData* data = m->LoadVisualData(false);
  // Keeps the last text on the label when the data can't be had on this tick.
  if (!data) return;
  SetText(timerText, LocalizationModel::GetLocalizedStringFormat(data->PreviewPanelTimerText,
                                                             ZVTool::ShowTimeSpan(left)));
}

void ScheduledBonusEventPreviewPanel::DestroyPanelWithEventEnded() {
  EventEndedAlert();
  DestroyPanel();
}

// ---- factories ----

ScheduledBonusEventPanel* PanelFactory::CreateScheduledBonusEventPanel(
    const std::string& panelResource) {
  // The path comes from the event's visual data, so an event can bring its own layout. Start then
  // fills the panel in.
  return Open<ScheduledBonusEventPanel>({.path = panelResource, .resourceOverrides = true});
}

// The template path is fixed, and the setup callback runs Initialize, since the preview panel has
// no Start of its own here to do it.
ScheduledBonusEventPreviewPanel* PanelFactory::CreateScheduledBonusEventPreviewPanel() {
  return Open<ScheduledBonusEventPreviewPanel>(
      {.path = ScheduledBonusEventPreviewPanel::kTemplatePath},
      [](ScheduledBonusEventPreviewPanel& panel) { panel.Initialize(); });
}
