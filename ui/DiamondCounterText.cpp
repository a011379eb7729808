/*
 * Fills the label in Start and again whenever the currency hook reports a change, both through
 * UpdateText. The callback holds `this`, so the connection made in Awake is cut in OnDestroy.
 */
#include "ui/DiamondCounterText.h"

#include <string>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "ui/CurrencyHooks.h"

void DiamondCounterText::Awake() {
  diamondText = GetComponent<RichTextLabel>();
  diamonds_ =
      CurrencyHooks::Get().connectDiamondsChanged([this](int amount) { UpdateText(amount); });
}

void DiamondCounterText::Start() {
  UpdateText(CurrencyHooks::Get().diamonds());
}

void DiamondCounterText::OnDestroy() {
  diamonds_.Disconnect();
}

void DiamondCounterText::UpdateText(int diamonds) {
  RichTextLabel* label = diamondText.Get();
  if (label == nullptr) return;
  std::string text = showCurrencyIcon ? ZVConst::TEXT_SPRITE_DIAMOND() : "";
  text += std::to_string(diamonds);
  // Without a localization model the text goes straight to the label, so the count still shows.
  if (LocalizationModel::instance != nullptr) {
    LocalizationModel::instance->SetFontAndText(label, text, false);
  } else {
    label->SetText(text);
  }
}
