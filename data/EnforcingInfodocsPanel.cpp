/*
 * Counts down to a fixed UTC end time, one tick a second, and then restarts the game through a
 * replaceable callback. Init sets the end time and the text keys, and each tick either refreshes
 * the shown text or ends the countdown. A button press takes the same restart path early.
 */
#include "data/EnforcingInfodocsPanel.h"

#include "data/LocalizationModel.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolTime.h"
#include "server/ServerVarsModel.h"

namespace {
constexpr const char* kCountdown = "RunCountdownTimer";
}

// Starts as a do-nothing lambda, because calling an empty std::function would throw.
std::function<void(bool, bool)>& EnforcingInfodocsPanel::restartGame() {
  static std::function<void(bool, bool)> restart = [](bool, bool) {};
  return restart;
}

void EnforcingInfodocsPanel::Awake() {
  InvokeRepeating(kCountdown, 0.0f, 1.0f, [this] { RunCountdownTimer(); });
}

void EnforcingInfodocsPanel::Init() {
  accountDeletionEndTime =
      ZVTime::currentTimeUTC().AddSeconds(ServerVarsModel::updateInfodocsPanelDuration);
  titleKey = "ENFORCE_INFODOC_TITLE";
  confirmButtonKey = "ENFORCE_INFODOC_RESTART";
}

void EnforcingInfodocsPanel::RunCountdownTimer() {
  DateTime now = ZVTime::currentTimeUTC();
  // The remainder is taken from the clock each time, so a late tick does not lengthen the
  // countdown.
  if (accountDeletionEndTime > now) {
    countdownText = ZVTool::Format(LocalizationModel::GetLocalizedString("ENFORCE_INFODOC_DESC"),
                                   ZVTool::ShowTimeSpanShort(accountDeletionEndTime - now, 2));
    return;
  }
  CancelInvoke(kCountdown);
  Restart();
}

void EnforcingInfodocsPanel::OnRestartButtonPressed(EnforcingInfodocsPanel*) {
  Restart();
}

// The button and the countdown can both fire before the scene reloads; restart once.
void EnforcingInfodocsPanel::Restart() {
  if (restarting_) return;
  restarting_ = true;
  restartGame()(true, true);
}

void EnforcingInfodocsPanel::OnDestroy() {
  CancelInvoke(kCountdown);
}
