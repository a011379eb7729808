/*
 * Runs a hint bubble with two routines started together: one waits, shows, holds and fades the
 * bubble, the other moves its box up and down for the same total time. ShowNotification stops both
 * before starting them again, and keeps the string's key so that a language change can reread the
 * text without touching the schedule.
 */
#include "ui/NotificationScript.h"

#include <cmath>
#include <numbers>

#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void NotificationScript::Awake() {
  SetShown(false);
  // SetAlpha rebuilds the label's colour from this copy, so it has to be taken before the first
  // fade.
  if (RichTextLabel* label = NotificationText.Get()) NotificationTextColor = label->label()->color;
  if (LocalizationModel::instance != nullptr) {
    language_ = LocalizationModel::instance->LanguageChangedDelegate.Connect(
        [this](Language language) { OnLanguageChanged(language); });
  }
}

void NotificationScript::Start() {
  OnLanguageChanged(LocalizationModel::currentLanguage);
}

void NotificationScript::OnLanguageChanged(Language) {
  RichTextLabel* label = NotificationText.Get();
  if (label == nullptr) return;
  label->SetText(LocalizationModel::GetLocalizedString(currentLocalizationString));
  if (LocalizationModel::instance != nullptr) {
    LocalizationModel::instance->SetFont(label, false, true);
  }
}

void NotificationScript::ShowNotification(const std::string& localizationString) {
  // An older fade left running would hide the new hint partway through its stay.
  StopRoutine(fadeRoutine);
  StopRoutine(bobRoutine);
  currentLocalizationString = localizationString;
  if (RichTextLabel* label = NotificationText.Get()) {
    // The text changes at once, even in a bubble still visible from an earlier call; only showing
    // it at full strength waits for the delay.
    label->SetText(LocalizationModel::GetLocalizedString(localizationString));
  }
  fadeRoutine = StartRoutine("FadeNotification", FadeNotification());
  bobRoutine = StartRoutine("BobNotification", BobNotification());
}

bool NotificationScript::IsShown() const {
  const platform::Sprite* box = NotificationSpriteBox.Get();
  return box != nullptr && box->gameObject()->activeSelf();
}

void NotificationScript::SetShown(bool shown) {
  if (platform::GameObject* tip = NotificationSpriteTip.Get()) tip->SetActive(shown);
  if (platform::Sprite* box = NotificationSpriteBox.Get()) box->gameObject()->SetActive(shown);
  if (RichTextLabel* label = NotificationText.Get()) label->gameObject()->SetActive(shown);
}

void NotificationScript::SetAlpha(float alpha) {
  if (RichTextLabel* label = NotificationText.Get()) {
    label->label()->SetColor(NotificationTextColor.WithAlpha(alpha));
  }
  platform::Color white = platform::Color::White().WithAlpha(alpha);
  if (platform::GameObject* tip = NotificationSpriteTip.Get()) {
    for (platform::Sprite* sprite : tip->GetComponentsInChildren<platform::Sprite>(true)) {
      sprite->SetColor(white);
    }
  }
  if (platform::Sprite* box = NotificationSpriteBox.Get()) box->SetColor(white);
}

platform::Routine NotificationScript::FadeNotification() {
  co_await platform::WaitForSeconds{NotificationDelay};
  SetShown(true);
  // A fade cut short by a new call leaves the parts half transparent.
  SetAlpha(1);
  co_await platform::WaitForSeconds{NotificationStayTime};
  // The wait sits in the loop's step, so the first fading step runs straight after the hold. At
  // 0.03 seconds a frame and a fade time of 3, each frame takes off 0.01; the bubble is hidden one
  // frame after the fraction reaches 1.
  for (float fraction = 0;; co_await platform::NextFrame{}) {
    if (fraction >= 1) {
      SetShown(false);
      co_return;
    }
    fraction += platform::Time::deltaTime() / NotificationFadeTime;
    SetAlpha(1 - fraction);
  }
}

platform::Routine NotificationScript::BobNotification() {
  // With the defaults 0.75 + 3 + 4 = 7.75 seconds, the length of the fade routine. The bobbing
  // also runs through the wait, so the box is already in motion when it appears.
  float total = NotificationDelay + NotificationFadeTime + NotificationStayTime;
  for (float elapsed = 0; elapsed < total; co_await platform::NextFrame{}) {
    elapsed += platform::Time::deltaTime();
    if (platform::Sprite* box = NotificationSpriteBox.Get()) {
      // One full wave per period: with 1.9 seconds the box peaks at 0.06 after 0.475 seconds.
      float y = NotificationAmplitude *
                std::sin(2 * std::numbers::pi_v<float> * elapsed / NotificationPeriod);
      box->transform()->SetLocalPosition({0, y, 0});
    }
  }
}
