#pragma once
// The first row of the player tab: the sword master's portrait, name, damage and level, the bar
// toward the next improvement, a badge for unseen cosmetics and the button that buys levels with
// gold. It shows what the player model keeps and reacts to its events; the purchase itself is
// the model's. Main thread only.
#include <string>
#include <vector>

#include "data/KeptLocalizedString.h"
#include "foundation/ZVDouble.h"
#include "foundation/KeptShortText.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Button.h"

namespace platform {
class GameObject;
class RectTransform;
class Sprite;
}  // namespace platform
class IncrementCounter;
class RichTextLabel;

class ZezadEvudizListItemScript : public platform::Component {
 public:
  static constexpr const char* kAffordableSprite = "buttonOrangeBig";
  static constexpr const char* kUnaffordableSprite = "grayButtonBig";

  // ---- scene objects ----
  platform::Handle<RichTextLabel> nameDisplay;
  platform::Handle<RichTextLabel> damageText;
  platform::Handle<RichTextLabel> levelText;
  platform::Handle<RichTextLabel> buttonCostText;
  platform::Handle<RichTextLabel> buttonPromptText;
  platform::Handle<RichTextLabel> improvementAmountText;
  platform::Handle<RichTextLabel> improvementDPSLabel;
  // The portrait: its holder is drawn smaller inside a frame.
  platform::Handle<platform::GameObject> avatarHolder;
  platform::Vector3 noFrameAvatarHolderScale{1, 1, 1};
  platform::Vector3 withFrameAvatarHolderScale{0.8f, 0.8f, 1};
  platform::Handle<platform::Sprite> avatarSprite;
  platform::Handle<platform::Sprite> avatarFrameSprite;
  // The avatar's increment badge; may be missing.
  platform::Handle<IncrementCounter> incrementCounter;
  platform::Handle<platform::Sprite> blinkSprite;
  platform::Handle<platform::Sprite> arrowSprite;
  platform::Handle<platform::Sprite> buttonSprite;
  platform::Handle<platform::Button> listItemButton;
  platform::Handle<platform::Button> buyButton;
  // The improvement progress bar; its width grows with the share to the next improvement.
  platform::Handle<platform::Sprite> slicedSprite;
  platform::Handle<platform::GameObject> newIcon;
  platform::Handle<platform::GameObject> improvementContainer;

  // ---- what the row shows ----
  // Gold covers the offered purchase, also when the two agree once rounded to 2 digits.
  static bool IsAffordable(const ZVDouble& gold, const ZVDouble& cost);
  bool IsAffordable() const;
  void SetDamageText(const ZVDouble& damage);
  void SetDamageText();
  void SetLevelText();
  void FormatBuyButton();
  void SetNameText();
  void UpdateImprovement();
  void UpdateNewIcon();
  // The portrait of an avatar (its AvatarID as a number), its counter and its frame.
  void SetAvatar(int avatar);
  void SetIncrementCounter(int avatar, int count);
  void SetAvatarFrame(int frame);
  void FullInit();
  void LanguageChanged();

  // ---- handlers ----
  void OnButtonClick();
  void OnListItemClick();
  void PlayerLevelUpgradeHandler(int levelsBought);
  void ImprovementChangedHandler(double total);
  void TabSwitchStartHandler(int tab);

  bool IsBlinking() const { return IsRoutineRunning(blinkBGAnim); }
  bool IsImprovementAnimating() const { return IsRoutineRunning(improvementAnim); }

  platform::RoutineHandle blinkBGAnim;
  platform::RoutineHandle improvementAnim;

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  platform::Routine Blink();
  platform::Routine ImprovementAnimation(double total);
  std::vector<platform::Connection> connections_;
  // The button's texts are built in kept storage: they are rewritten on every level refresh.
  std::string promptText_;
  // The buy button's fixed texts, looked up once per language: the button is written again at
  // every change of gold.
  KeptLocalizedString levelUpText_{"LEVEL_UP"}, levelUpMultipleText_{"LEVEL_UP_MULTIPLE"},
      dpsText_{"DPS"};
  ZVTool::KeptShortText costShort_, damageShort_;
  std::string costText_;
};

// Builds the row's objects under `parent` (the tab's content) at `top` (its top edge, in the
// content's local units) and gives its height.
ZezadEvudizListItemScript* BuildZezadEvudizListItem(platform::GameObject* parent, float top,
                                                    float* height);
