#pragma once
// The relic balance on screen: the HUD counter the prestige relics fly to (it slides in while
// they fly and pulses as each lands), and a plain label.
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "ui/CurrencyDisplay.h"
#include "ui/RichTextLabel.h"

class RelicsCurrencyDisplay : public CurrencyDisplay {
 public:
  // The counter slides out again this long after the last icon took off.
  static constexpr float kHideSeconds = 5;

  void InitAmount() override;
  void RelicsChangedHandler(const ZVDouble& amount);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection relics_, launched_, landed_;
};

// The relic tag and the balance rounded down, in the short number format.
class RelicsText : public platform::Component {
 public:
  platform::Handle<RichTextLabel> relicsText;
  void UpdateText(const ZVDouble& relics);
  void SaveFileLoadedHandler();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Connection relics_, saveLoaded_;
};
