#pragma once
// A bonus that runs out at a fixed time: its amount in the form of its bonus type, a countdown
// ticking once a second and a tooltip that explains it. At the end it hides and tells its owner.
#include <string>

#include "foundation/DateTime.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"
#include "ui/RichTextLabel.h"
#include "ui/TooltipButton.h"

class UITimedBonus : public platform::Component {
 public:
  // The bonus type is the player module's BonusType as its number (that module sits above the
  // interface); 0 is None, which no bonus may have.
  static constexpr int kBonusTypeNone = 0;

  platform::Handle<RichTextLabel> timerText;
  platform::Handle<RichTextLabel> bonusAmountText;
  platform::Handle<TooltipButton> toolTip;
  platform::Color bonusTooltipColor = platform::Color::White();
  platform::Color bonusAmountColor = platform::Color::White();
  platform::Handle<platform::Sprite> icon;
  platform::Handle<platform::Sprite> bonusHolderIcon;

  // Raised once when the bonus runs out.
  platform::Event<> TimerCompleteDelegate;

  DateTime bonusExpirationDate = DateTime::MinValue;
  int bonusType = kBonusTypeNone;
  ZVDouble bonusAmount;
  // Localisation ids.
  std::string tooltipTitle;
  std::string tooltipDesc;

  // Shows the bonus and starts its countdown, replacing a running one.
  void Init(const ZVDouble& amount, int type, DateTime expirationDate,
            const std::string& tooltipTitle, const std::string& tooltipDesc);
  void HideBonus();
  void UpdateBonusAmount(const ZVDouble& amount);
  void UpdateToolTip();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void CountdownTick();
  std::string BonusText(const std::string& colourPrefix) const;

  bool counting_ = false;
  platform::Connection language_;
};
