/*
 * Init stores the bonus, draws its amount and tooltip, and runs the first tick at once, so the
 * time shows without a second's wait. A tick either redraws the time left or, past the end, hides
 * the bonus and raises the completion event. HideBonus clears counting_, which is how Init learns
 * that the first tick ended the bonus and no repeat is wanted.
 */
#include "ui/UITimedBonus.h"

#include <cstdio>

#include "data/LocalizationModel.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "ui/BonusTextHooks.h"

namespace {

constexpr const char kCountdown[] = "CountdownTick";

// "<color=#RRGGBBAA>"
std::string ColourTag(const platform::Color& colour) {
  // Eight hex digits and the terminating zero: {1, 0.5, 0, 1} gives FF8000FF.
  char hex[9];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", colour.R8(), colour.G8(), colour.B8(),
                colour.A8());
  return std::string("<color=#") + hex + ">";
}

}  // namespace

void UITimedBonus::Awake() {
  if (LocalizationModel::instance != nullptr) {
    // The handler captures this, so OnDestroy has to drop the connection.
    language_ = LocalizationModel::instance->LanguageChangedDelegate.Connect([this](Language) {
      if (RichTextLabel* text = bonusAmountText.Get()) {
        if (LocalizationModel::instance != nullptr) LocalizationModel::instance->SetFont(text);
      }
      UpdateToolTip();
    });
  }
}

void UITimedBonus::OnDestroy() {
  language_.Disconnect();
  CancelInvoke(kCountdown);
  counting_ = false;
}

void UITimedBonus::Init(const ZVDouble& amount, int type, DateTime expirationDate,
                        const std::string& title, const std::string& desc) {
  tooltipTitle = title;
  tooltipDesc = desc;
  // Stopping comes before the type check, so a refused None also ends a running countdown; the
  // earlier type, date and amount stay.
  CancelInvoke(kCountdown);
  counting_ = false;
  if (type == kBonusTypeNone) {
    gameObject()->SetActive(false);
    platform::LogError("UI", "Cannot initialize UITimedBonus with None type.");
    return;
  }
  bonusType = type;
  bonusExpirationDate = expirationDate;
  // BonusText reads bonusType and bonusAmount, so the type is set before this call and the tooltip
  // follows it.
  UpdateBonusAmount(amount);
  UpdateToolTip();
  counting_ = true;
  CountdownTick();
  // The first tick may already have found the bonus over.
  if (counting_) InvokeRepeating(kCountdown, 1, 1, [this] { CountdownTick(); });
}

void UITimedBonus::HideBonus() {
  gameObject()->SetActive(false);
  CancelInvoke(kCountdown);
  counting_ = false;
}

std::string UITimedBonus::BonusText(const std::string& colourPrefix) const {
  return BonusTextHooks::Get().bonusDisplayText(bonusAmount, bonusType, colourPrefix, true);
}

void UITimedBonus::UpdateBonusAmount(const ZVDouble& amount) {
  bonusAmount = amount;
  RichTextLabel* text = bonusAmountText.Get();
  if (text == nullptr) return;
  if (LocalizationModel::instance != nullptr) {
    LocalizationModel::instance->SetFontAndText(text, BonusText(""), false);
  } else {
    text->SetText(BonusText(""));
  }
  if (platform::Label* drawn = text->label()) drawn->SetColor(bonusAmountColor);
}

void UITimedBonus::UpdateToolTip() {
  TooltipButton* tip = toolTip.Get();
  if (tip == nullptr) return;
  // A description that does not take the one argument shows unchanged; Format logs why.
  std::string desc = ZVTool::Format(LocalizationModel::GetLocalizedString(tooltipDesc),
                                    BonusText(ColourTag(bonusTooltipColor)));
  tip->Init(LocalizationModel::GetLocalizedString(tooltipTitle), desc);
}

void UITimedBonus::CountdownTick() {
  DateTime now = ZVTime::currentTimeUTC();
  // The end itself still counts as running: with no time left the label reads 0s, and the next
  // tick hides it.
  if (now <= bonusExpirationDate) {
    gameObject()->SetActive(true);
    if (RichTextLabel* text = timerText.Get()) {
      text->SetText(ZVTool::ShowTimeSpanShort(bonusExpirationDate - now, 2));
    }
    return;
  }
  // Hidden first, so listeners find the bonus inactive and its repeat cancelled.
  HideBonus();
  TimerCompleteDelegate.Invoke();
}
