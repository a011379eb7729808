/*
 * Passes the button's clicks on to OnClick and, when told the state, writes it into the label and
 * tints the background.
 */
#include "ui/NotificationOptionButton.h"

#include "data/LocalizationModel.h"

void NotificationOptionButton::Awake() {
  if (platform::Button* b = button.Get()) click_ = b->onClick.Connect([this] { OnClick.Invoke(); });
}

void NotificationOptionButton::OnDestroy() {
  click_.Disconnect();
}

// A click alone changes nothing here: the state isn't stored, so the owner must call this after
// each change.
void NotificationOptionButton::UpdateInfo(bool enabled) {
  if (RichTextLabel* text = buttonText.Get()) {
    if (LocalizationModel::instance != nullptr) {
      LocalizationModel::instance->SetFont(text, false, true);
    }
    text->SetText(LocalizationModel::GetLocalizedString(localizationKey) + ": " +
                  GetOnOffString(enabled));
  }
  if (platform::Sprite* sprite = background.Get()) {
    sprite->SetColor(enabled ? enabledColor : disabledColor);
  }
}

std::string NotificationOptionButton::GetOnOffString(bool on) {
  return LocalizationModel::GetLocalizedString(on ? "ON" : "OFF");
}
