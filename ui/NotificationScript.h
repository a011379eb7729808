#pragma once
// A speech-bubble hint on a button: after a short wait it shows a localised text, holds it,
// fades it out, and bobs its box meanwhile. A new call restarts it from the wait.
#include <string>

#include "data/Language.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/gfx/Sprite.h"
#include "ui/RichTextLabel.h"

class NotificationScript : public platform::Component {
 public:
  platform::Handle<platform::GameObject> NotificationSpriteTip;
  platform::Handle<platform::Sprite> NotificationSpriteBox;
  platform::Handle<RichTextLabel> NotificationText;
  float NotificationFadeTime = 3;
  float NotificationStayTime = 4;
  float NotificationDelay = 0.75f;
  float NotificationAmplitude = 0.06f;
  float NotificationPeriod = 1.9f;
  platform::Color NotificationTextColor;
  std::string currentLocalizationString;
  platform::RoutineHandle bobRoutine;
  platform::RoutineHandle fadeRoutine;

  void ShowNotification(const std::string& localizationString);
  bool IsShown() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnLanguageChanged(Language language);
  void SetShown(bool shown);
  void SetAlpha(float alpha);
  platform::Routine FadeNotification();
  platform::Routine BobNotification();

  platform::Connection language_;
};
