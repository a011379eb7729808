#pragma once
// A single on/off button that names its setting and its state ("Notifications: ON") and is
// tinted by the state. The notifications panel uses choice rows instead; this one serves
// screens that want one button per switch.
#include <string>

#include "data/Language.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/RichTextLabel.h"

class NotificationOptionButton : public platform::Component {
 public:
  static inline const platform::Color enabledColor{58 / 255.0f, 58 / 255.0f, 76 / 255.0f, 1};
  static inline const platform::Color disabledColor{34 / 255.0f, 34 / 255.0f, 44 / 255.0f, 1};

  platform::Handle<platform::Button> button;
  std::string localizationKey;
  platform::Handle<RichTextLabel> buttonText;
  platform::Handle<platform::Sprite> background;
  // Raised on every click, for handlers subscribed before or after the button woke.
  platform::Event<> OnClick;

  platform::Button* Button() const { return button.Get(); }
  void UpdateInfo(bool enabled);
  static std::string GetOnOffString(bool on);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection click_;
};
