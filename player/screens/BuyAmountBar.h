#pragma once
// The buy-amount selector of a list tab: a toggle whose caption names the stored amount and a
// bar that slides out beside it with the x1, x10, x100 and MAX choices. A choice is stored in
// the options for the bar's upgrade type; the bar slides back by itself after a few seconds.
// The sword master's tab and the heroes' tab each own one. Main thread only.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Button.h"
#include "ui/OptionsController.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform
class RichTextLabel;

class BuyAmountBar : public platform::Component {
 public:
  static constexpr int kUpgradeMax = 100000000;
  static constexpr const char* kShowTag = "ShowMultiplierBar";
  static constexpr const char* kHideTag = "HideMultiplierBar";
  static constexpr const char* kCooldownTag = "MultiplierBarCooldown";

  // Whose amount the bar chooses; set before the bar wakes.
  UpgradeType upgradeType = UpgradeType::Player;
  // The heroes' toggle answers a press during a slide with its sound; the sword master's stays
  // silent.
  bool tapSoundWhileMoving = false;

  platform::Handle<platform::GameObject> multiplierBar;
  platform::Vector3 multiplierBarShowPosition;
  platform::Vector3 multiplierBarHidePosition;
  float timeToMoveMultiplierBar = 0.2f;
  float multiplierBarCooldown = 5;
  bool isMultiplierShowing = false;
  bool isMultiplierMoving = false;
  platform::Handle<platform::Button> x1Button, x10Button, x100Button, maxButton, multiplierButton;
  platform::Handle<platform::Sprite> x1ButtonSprite, x10ButtonSprite, x100ButtonSprite,
      maxButtonSprite;
  platform::Handle<RichTextLabel> x1ButtonText, x10ButtonText, x100ButtonText, maxButtonText,
      mulitplierText;

  // Shows the stored amount.
  void SetMultiplierBar();
  // Selects `amount`, names it on the toggle, stores it, and slides the bar in.
  void pressNumUpgradesButton(int amount);
  void pressMultiplierButton();
  void pressX1Button();
  void pressX10Button();
  void pressX100Button();
  void pressMaxButton();
  void InstantHideMultiplierBar();
  void RunShowMultiplierBar();
  void RunHideMultiplierBar();
  // Fonts and the choices' texts, then the toggle's caption for the stored amount.
  void LanguageChanged();

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  platform::Routine ShowMultiplierBar();
  platform::Routine HideMultiplierBar();
  platform::Routine MultiplierBarCooldown();
  platform::Routine Slide(platform::Vector3 from, platform::Vector3 to, bool endShowing);
  void SelectChoice(int amount);
  void ToggleText(int amount);
  void PressAmount(int amount);
  int StoredAmount() const;
  std::vector<platform::Connection> connections_;
};

// The toggle at `toggleAt` in `header` and, behind it, the bar that slides out to its left over
// the header. The bar's hidden place is off the list's right edge.
BuyAmountBar* BuildBuyAmountBar(platform::GameObject* header, UpgradeType type,
                                platform::Vector3 toggleAt);
