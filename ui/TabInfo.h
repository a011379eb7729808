#pragma once
// One tab of a TabbedPanelSwitcher. Every part may be absent and is then skipped.
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/RichTextLabel.h"

struct TabInfo {
  platform::Handle<platform::Button> tabButton;
  platform::Handle<platform::Sprite> buttonSprite;
  platform::Handle<RichTextLabel> buttonText;
  platform::Handle<platform::GameObject> tabContents;
  // The switcher's click handler on tabButton, kept so that it can be removed.
  platform::Connection onClickDelegate;
};
