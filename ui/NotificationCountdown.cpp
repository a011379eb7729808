/*
 * Fixes an end time on the game clock when the toast is set up, then rewrites the label each
 * second from what is left, so a shift of the clock shows at the next tick.
 */
#include "ui/NotificationCountdown.h"

#include "data/LocalizationModel.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/GameObject.h"

void NotificationCountdown::InitWithText(const std::string& textID, float seconds) {
  Notification::InitWithText(textID, seconds);
  localizationID = textID;
  endNotification = ZVTime::currentTimeUTC() + TimeSpan::FromSeconds(seconds);
  InvokeRepeating("UpdateCountdown", 0, 1, [this] { UpdateCountdown(); });
}

void NotificationCountdown::UpdateCountdown() {
  TimeSpan remaining = endNotification - ZVTime::currentTimeUTC();
  // Exactly zero is still shown. The base class's timer, started with the same seconds, can also
  // remove the toast.
  if (remaining.Ticks() < 0) {
    DestroySoon();
    return;
  }
  std::string shown = ZVTool::Format(LocalizationModel::GetLocalizedString(localizationID),
                                     ZVTool::ShowTimeSpanShort(remaining, 2));
  RichTextLabel* label = text.Get();
  if (label == nullptr) return;
  if (LocalizationModel::instance != nullptr) {
    LocalizationModel::instance->SetFontAndText(label, shown, false);
  } else {
    label->SetText(shown);
  }
}
