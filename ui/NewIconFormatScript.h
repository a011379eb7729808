#pragma once
// The "NEW" label on buttons, in the current language; English text stands at full scale.
#include "data/Language.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "ui/RichTextLabel.h"

class NewIconFormatScript : public platform::Component {
 public:
  platform::Handle<RichTextLabel> text;

  void SetLanguage(Language l);

 protected:
  void Awake() override;

 private:
  platform::Connection language_, gameLoaded_;
};
