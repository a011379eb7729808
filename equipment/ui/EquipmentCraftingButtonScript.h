#pragma once
// The way into crafting on the equipment tab: locked, with the stage it opens at, until the
// highest stage reaches it; then a tap opens the set screen. A dot shows while a completed set
// is still to be seen.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

class RichTextLabel;
class TooltipButton;
namespace platform {
class Button;
class Sprite;
}  // namespace platform

class EquipmentCraftingButtonScript : public platform::Component {
 public:
  platform::Handle<platform::Button> button;
  platform::Handle<platform::Sprite> buttonIcon, notificationIcon;
  platform::Handle<platform::GameObject> lockGroup;
  platform::Handle<RichTextLabel> lockText;
  // Says, while crafting is locked, the stage it opens at.
  platform::Handle<TooltipButton> tooltipButton;

  void UpdateButton();
  void UpdateNotificationIcon();
  void OnTap();
  // Hears the model, the language and, while locked, the stage changes; built ones listen at once,
  // as the tab's page may stay hidden.
  void Listen();

  static EquipmentCraftingButtonScript* Build(platform::GameObject* parent, platform::Vector3 at,
                                              platform::Vector2 size);

 protected:
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
  platform::Connection stageChanged_;
};
