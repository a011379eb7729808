/*
 * Shows the challenge tournament's state on a side-bar button and opens its panel on a tap.
 * UpdateButton reads the model once a second and redraws icon, countdown and notification;
 * RefreshUpdatingButton restarts that beat when the tournament, a prize, the language or the end
 * of a raid fight calls for it. A tap starts a chain of replies: refresh the info, report a newer
 * score if in a run, refresh the leaderboard, open the panel. Screen blockers cover the waits, and
 * the replies hold a handle to the button because it may be gone by then.
 */
#include "events/challenge/ui/ChallengeTournamentButton.h"

#include "data/LocalizationModel.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/Log.h"
#include "raid/ClanDungeonScript.h"
#include "server/ServerLoadState.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/ui/ChallengeTournamentScreens.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"
#include "ui/TooltipButton.h"

namespace {

using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::Show;

// Invoke and CancelInvoke find each other by these names, so both sides must use the same
// constant.
constexpr const char* kUpdate = "UpdateButton";
constexpr const char* kOpenCheck = "OpenMenuCheck";

ChallengeTournamentModel* Model() {
  return ChallengeTournamentModel::instance();
}

// Both ends are exclusive, and a missing record is never between.
bool Between(DateTime now, const std::optional<ChallengeTournamentInfo>& info) {
  return info && now > info->StartDate && now < info->JoinEndDate;
}

// The seconds the countdown shows now; none when it shows nothing.
std::optional<double> CountdownSeconds() {
  ChallengeTournamentModel* m = Model();
  // A waiting prize or a lock hides the countdown, whatever the clock says.
  if (!m || m->UncollectedInfo || ChallengeTournamentButton::IsTournamentLocked()) return std::nullopt;
  // The order sets what is counted: the end of an ongoing tournament first, then the end of
  // joining, then the start of the next one. The records are read unchecked, so the model's
  // answers must imply that they exist.
  if (m->IsTournamentOngoing()) return m->CurrentInfo->TimeLeft().TotalSeconds();
  if (m->IsJoinable()) return m->CurrentInfo->JoinTimeLeft().TotalSeconds();
  if (m->IsPreview() && !m->HasJoinedTournament()) {
    return (m->NextInfo->StartDate - ZVTime::currentTimeUTC()).TotalSeconds();
  }
  return std::nullopt;
}

}  // namespace

void ChallengeTournamentButton::Awake() {
  if (platform::Button* b = button.Get()) {
    connections_.push_back(b->onClick.Connect([this] { ButtonHandler(); }));
  }
  if (ChallengeTournamentModel* m = Model()) {
    connections_.push_back(m->InfoUpdatedDelegate.Connect([this](const ChallengeTournamentInfo*) {
      OpenMenuTournamentAvailable();
      RefreshUpdatingButton();
    }));
    connections_.push_back(m->PrizeAwardedDelegate.Connect([this] { RefreshUpdatingButton(); }));
  }
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] {
    // A second load within the delay restarts it, leaving one check pending.
    CancelInvoke(kOpenCheck);
    Invoke(kOpenCheck, 1, [this] {
      // With nothing to join yet, the flag makes the later updates keep trying;
      // OpenMenuTournamentAvailable clears it once the menu has been asked to open.
      if (!IsTournamentLocked() && !IsNewTournament()) checkForOpenMenuFlag = true;
      OpenMenuTournamentAvailable();
    });
  }));
  if (LocalizationModel* loc = LocalizationModel::instance) {
    connections_.push_back(loc->LanguageChangedDelegate.Connect([this](Language) { RefreshUpdatingButton(); }));
  }
  // A raid fight covers the screen: the button rests until it is over.
  connections_.push_back(ClanDungeonModel::ClanDungeonExistenceChangedDelegate().Connect(
      [this](bool exists, const RaidDeckCards&, RaidType) {
        if (exists) {
          CancelInvoke(kUpdate);
        } else {
          RefreshUpdatingButton();
        }
      }));
}

void ChallengeTournamentButton::Start() {
  RefreshUpdatingButton();
}

void ChallengeTournamentButton::OnDestroy() {
  connections_.clear();
  // A leaderboard reply that comes later finds no button and removes no blocker, so one still up
  // has to be taken down here.
  if (leaderboardBlockerID != -1) ScreenBlocker::Remove(leaderboardBlockerID);
  leaderboardBlockerID = -1;
}

// ---- state ----

bool ChallengeTournamentButton::IsTournamentLocked() {
  ChallengeTournamentModel* m = Model();
  // No model counts as locked, which also keeps taps and notifications quiet.
  return !m || m->IsATLocked();
}

bool ChallengeTournamentButton::IsNewTournament() {
  ChallengeTournamentModel* m = Model();
  if (!m || m->HasJoinedTournament()) return false;
  const DateTime now = ZVTime::currentTimeUTC();
  // The next record is checked too, so a window that has opened by the clock counts even while the
  // model still lists it as next.
  return Between(now, m->CurrentInfo) || Between(now, m->NextInfo);
}

std::string ChallengeTournamentButton::IconFor() {
  // Being in a run outranks everything else, the lock and a waiting prize included.
  if (ChallengeTournamentModel::IsInChallengeMode) return ICON_NAME_ACTIVE;
  ChallengeTournamentModel* m = Model();
  if (!m || IsTournamentLocked()) return ICON_NAME_DISABLED;
  if (m->UncollectedInfo) return ICON_NAME_ENDED;
  const DateTime now = ZVTime::currentTimeUTC();
  const std::optional<ChallengeTournamentInfo>& current = m->CurrentInfo;
  const bool joined = current && current->HasJoinedTournament();
  const bool over = current && current->IsTournamentOver();
  const bool started = current && now >= current->StartDate;
  const bool joinClosed = current && current->JoinTimeLeft().TotalSeconds() <= 0;
  // The current record decides unless it is finished for this player: joined and over, or joining
  // closed without them. A record not yet started or joined also gives way when a next one is
  // known.
  if (!(joined && over) && !(joinClosed && !joined) && (started || joined || !m->NextInfo)) {
    return joined ? ICON_NAME_ACTIVE : ICON_NAME_AVAILABLE;
  }
  const DateTime nextStart = m->NextInfo ? m->NextInfo->StartDate : DateTime::MinValue;
  // With a start at 12:00 and a preview of two hours, this holds between 10:00 and 12:00, both
  // ends excluded.
  const bool preview = m->NextInfo && nextStart.Ticks() != DateTime::MinValue.Ticks() &&
                       now > nextStart - ServerVarsModel::challengeTournamentPreviewDuration() &&
                       now < nextStart;
  // Tested before the joined-and-over case, so a coming tournament's preview replaces the ended
  // icon.
  if (preview) return ICON_NAME_DISABLED;
  if (joined && over) return ICON_NAME_ENDED;
  if (now > nextStart) return ICON_NAME_AVAILABLE;
  return ICON_NAME_DISABLED;
}

double ChallengeTournamentButton::GetTimerSecs() const {
  // Zero stands both for a countdown that has run out and for none shown.
  return CountdownSeconds().value_or(0);
}

bool ChallengeTournamentButton::IsPreviewTimer() const {
  ChallengeTournamentModel* m = Model();
  return m && m->IsPreview() && !IsTournamentLocked() && !m->HasJoinedTournament();
}

void ChallengeTournamentButton::UpdateCollapsed(bool collapsed) {
  PrescheduledSideBarButtonScript::UpdateCollapsed(collapsed);
  // Redrawn at once, so the countdown does not linger until the next one-second update.
  UpdateTimer();
}

// ---- the once-a-second update ----

void ChallengeTournamentButton::RefreshUpdatingButton() {
  // Cancelling first keeps a single repeat running however often this is called. The repeat waits
  // a second before its first run, hence the direct update.
  CancelInvoke(kUpdate);
  UpdateButton();
  InvokeRepeating(kUpdate, 1, 1, [this] { UpdateButton(); });
}

void ChallengeTournamentButton::UpdateButton() {
  ChallengeTournamentModel* m = Model();
  const bool super = m && m->IsSuper();
  Show(regularDisplay, !super);
  Show(superDisplay, super);
  Show(superFlames, super && m->IsTournamentOngoing());
  Show(lockGroup, !ChallengeTournamentModel::IsInChallengeMode && IsTournamentLocked());
  iconName = IconFor();
  // The icon's text is made again only when the icon changes: this runs every second.
  RichTextLabel* label = icon.Get();
  // The label is compared as well as the name, so a newly assigned label gets its text even when
  // the icon is unchanged.
  if (label != nullptr && (!(icon == iconLabel_) || iconName != labelIcon_)) {
    label->SetText("<sprite name=" + iconName + ">");
    iconLabel_ = icon;
    labelIcon_ = iconName;
  }
  UpdateTimer();
  UpdateNotification();
  if (checkForOpenMenuFlag) OpenMenuTournamentAvailable();
}

void ChallengeTournamentButton::UpdateTimer() {
  RichTextLabel* label = timerText.Get();
  if (!label) return;
  const std::optional<double> seconds = Collapsed ? std::nullopt : CountdownSeconds();
  // The label is hidden rather than emptied when there is no time to show.
  label->gameObject()->SetActive(seconds.has_value());
  if (seconds) label->SetText(ZVTool::ShowTimeSpanShortWithSimpleDays(TimeSpan::FromSeconds(*seconds), 2));
}

bool ChallengeTournamentButton::ShouldShowNotification() const {
  ChallengeTournamentModel* m = Model();
  // A waiting prize or an open join window raises the dot, but not once the player has joined in
  // this window.
  return m && !IsTournamentLocked() && (m->UncollectedInfo || IsNewTournament()) &&
         !m->HasJoinedTournamentThisWindow;
}

void ChallengeTournamentButton::UpdateNotification() {
  if (SetNotification(ShouldShowNotification())) UpdatedNotificationDelegate.Invoke();
}

void ChallengeTournamentButton::OpenMenuTournamentAvailable() {
  ChallengeTournamentModel* m = Model();
  // Leaving here keeps checkForOpenMenuFlag as it was, so a pending request survives until a
  // tournament can be joined.
  if (!m || m->UncollectedInfo || !IsNewTournament() || IsTournamentLocked()) return;
  UpdateMenuState.Invoke(true);
  checkForOpenMenuFlag = false;
}

void ChallengeTournamentButton::UpdatePopOpenMenu() {
  if (checkForOpenMenuFlag) OpenMenuTournamentAvailable();
}

// ---- the tap ----

void ChallengeTournamentButton::ButtonHandler() {
  if (Collapsed) return;
  PlayTap();
  ChallengeTournamentModel* m = Model();
  if (!m) return;
  TooltipButton* tooltip = tooltipButton.Get();
  // A locked tap only fills the tooltip with the unlock stage; no request goes out.
  if (IsTournamentLocked()) {
    tooltipTitle = "CHALLENGE_TOURNAMENTS";
    tooltipDesc = ZVTool::Format(L("REACH_STAGE_TO_UNLOCK"), ServerVarsModel::challengeTournamentUnlockStage);
    if (tooltip) {
      tooltip->IsEnabled(true);
      tooltip->Init(tooltipTitle, tooltipDesc);
    }
    return;
  }
  // An earlier tap while locked may have left the tooltip on.
  if (tooltip) tooltip->IsEnabled(false);
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<ChallengeTournamentButton> self(this);
  m->UpdateInfo([self, blocker](bool ok) {
    // The blocker's id is captured by value, so it is removed even if the button is gone or the
    // refresh failed.
    ScreenBlocker::Remove(blocker);
    if (!ok) {
      if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("OOPS", "ERROR_GENERIC");
      return;
    }
    ChallengeTournamentButton* button = self.Get();
    ChallengeTournamentModel* model = Model();
    if (!button || !model) return;
    if (model->HasJoinedTournament() && ChallengeTournamentModel::IsInChallengeMode && model->HasNewScore()) {
      // This blocker stays up through the score report. UpdateLeaderboardAndOpenPanel sees the id
      // is set and adds no second one.
      if (button->leaderboardBlockerID == -1) button->leaderboardBlockerID = ScreenBlocker::Add(true, 0.5f);
      auto next = [self] {
        if (ChallengeTournamentButton* b = self.Get()) b->UpdateLeaderboardAndOpenPanel();
      };
      // The same step is passed for both callbacks, so the chain goes on to the leaderboard
      // whichever is called.
      model->TrySubmitScore(true, false, next, next);
      return;
    }
    button->UpdateLeaderboardAndOpenPanel();
  });
}

void ChallengeTournamentButton::UpdateLeaderboardAndOpenPanel() {
  ChallengeTournamentModel* m = Model();
  if (!m) return;
  if (leaderboardBlockerID == -1) leaderboardBlockerID = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<ChallengeTournamentButton> self(this);
  m->UpdateLeaderboard(
      [self](const ServerResponse&) {
        if (ChallengeTournamentButton* b = self.Get()) {
          ScreenBlocker::Remove(b->leaderboardBlockerID);
          b->leaderboardBlockerID = -1;
        }
        // The response is not looked at, and OpenPanel is static, so the panel opens on a failed
        // reply or with the button gone.
        OpenPanel();
      },
      false);
}

void ChallengeTournamentButton::OpenPanel() {
  ChallengeTournamentModel* m = Model();
  // The panel is made only when both the current and the next record are there; otherwise the
  // player gets an alert.
  if (m && m->CurrentInfo && m->NextInfo) {
    PanelFactory::CreateChallengeTournamentPanel();
    return;
  }
  platform::LogError("tournaments", "Challenge Tournament Info was null when trying to open main panel.");
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("ERROR", "ERROR_GENERIC");
}
