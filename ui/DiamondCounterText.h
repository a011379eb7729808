#pragma once
// A text that always shows the player's diamonds, after the diamond icon unless told not to.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "ui/RichTextLabel.h"

class DiamondCounterText : public platform::Component {
 public:
  // Taken from the same object when created.
  platform::Handle<RichTextLabel> diamondText;
  bool showCurrencyIcon = true;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void UpdateText(int diamonds);

  platform::Connection diamonds_;
};
