#pragma once
// The generic alert: title, description and a row of yes and no buttons, with an optional
// header icon.
#include <string>

#include "platform/gfx/SpriteCollection.h"
#include "ui/PanelScript.h"

class AlertPanelScript : public PanelScript {
 public:
  platform::Handle<platform::GameObject> bottomButtons;
  platform::Handle<platform::Sprite> noButtonSprite;
  platform::Handle<platform::Sprite> badgeSprite;
  platform::Handle<platform::GameObject> badgeGO;
  platform::Handle<platform::GameObject> badgeBG;

  void ToggleButtons(bool setActive);
  void SetNoButtonSprite(const std::string& spriteName);
  void ChangeHeaderIcon(platform::SpriteCollection* collection, const std::string& spriteName);
  void ChangeHeaderIcon(const std::string& spriteName);
  void EnableHeaderIcon();
};
