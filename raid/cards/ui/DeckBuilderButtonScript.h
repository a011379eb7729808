#pragma once
// The player tab's deck button: opens the deck builder; until the first raid card it looks
// locked and shows a tooltip instead. It shows a "new" icon when the first cards arrive, else a
// notification icon while some card's own copies pay for a level; a shown icon counts one on the
// player tab's badge.
#include <vector>

#include "foundation/HookSlots.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace platform {
class Button;
class GameObject;
class Sprite;
}  // namespace platform
class RichTextLabel;
class TooltipButton;

class DeckBuilderButtonScript final : public platform::Component {
 public:
  platform::Handle<platform::Button> button;
  platform::Handle<platform::Sprite> buttonSprite;
  platform::Handle<TooltipButton> tooltipButton;
  platform::Handle<platform::GameObject> newIcon, notificationIcon, lockGroup;
  platform::Handle<RichTextLabel> buttonText;

  DeckBuilderButtonScript();
  static DeckBuilderButtonScript* instance();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  bool HasNotification() const;
  void UpdateButton();
  void ToggleNewIcon(bool on);
  void ToggleNotificationIcon(bool on);
  void ButtonHandler();
  bool IsLocked() const;

 private:
  void FeatureUnlockedHandler();
  void SubscribeCardsAdded(bool plain);
  void BadgeChanged();
  std::vector<platform::Connection> connections_;
  platform::Connection cardsAdded_;
  std::vector<SlotFill> hookFills_;
};
