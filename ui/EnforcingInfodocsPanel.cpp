/*
 * Shows the time left until a deadline, once a second, and asks for a game restart when it passes
 * or the button is pressed. Awake connects the button and arms the timer, Init then sets the
 * deadline and the texts, and both paths end in Restart.
 */
#include "ui/EnforcingInfodocsPanel.h"

#include "data/LocalizationModel.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolTime.h"
#include "server/ServerVarsModel.h"
#include "ui/UiGameState.h"

namespace {
constexpr const char* kCountdown = "RunCountdownTimer";
}

EnforcingInfodocsPanel* PanelFactory::CreateEnforcingInfodocWarning() {
  return Open<EnforcingInfodocsPanel>(
      {.path = "Prefabs/EnforcingInfodocsPanel", .notClosable = true},
      [](EnforcingInfodocsPanel& panel) { panel.Init(); });
}

void EnforcingInfodocsPanel::Awake() {
  PanelScript::Awake();
  restartButton_ =
      yesButtonDelegate.Connect([this](PanelScript* panel) { OnRestartButtonPressed(panel); });
  // The first tick comes with the next frame, after the factory's Init.
  InvokeRepeating(kCountdown, 0.0f, 1.0f, [this] { RunCountdownTimer(); });
}

// Has to run before the first tick, which compares the clock with the deadline set here.
void EnforcingInfodocsPanel::Init() {
  accountDeletionEndTime =
      ZVTime::currentTimeUTC().AddSeconds(ServerVarsModel::updateInfodocsPanelDuration);
  SetTitle("ENFORCE_INFODOC_TITLE");
  SetYesButtonText("ENFORCE_INFODOC_RESTART");
}

void EnforcingInfodocsPanel::RunCountdownTimer() {
  DateTime now = ZVTime::currentTimeUTC();
  // The time left is worked out from the clock, not by counting ticks, so a late tick corrects
  // itself: with a deadline of 12:00:05, a tick at 12:00:03 shows two seconds.
  if (accountDeletionEndTime > now) {
    if (RichTextLabel* label = countdownText.Get()) {
      label->SetText(ZVTool::Format(LocalizationModel::GetLocalizedString("ENFORCE_INFODOC_DESC"),
                                    ZVTool::ShowTimeSpanShort(accountDeletionEndTime - now, 2)));
    }
    return;
  }
  CancelInvoke(kCountdown);
  Restart();
}

void EnforcingInfodocsPanel::OnRestartButtonPressed(PanelScript*) {
  Restart();
}

// The button and the end of the countdown can both come before the scene reloads; restart once.
void EnforcingInfodocsPanel::Restart() {
  if (restarting_) return;
  restarting_ = true;
  UiGameState::Get().restartGame(true, true);
}

void EnforcingInfodocsPanel::OnDestroy() {
  PanelScript::OnDestroy();
  restartButton_.Disconnect();
  CancelInvoke(kCountdown);
}
