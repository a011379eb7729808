/*
 * Each setter looks its part up through a handle and quietly does nothing when that is empty.
 * Picking the header icon's sprite and showing the badge are separate steps: ChangeHeaderIcon
 * leaves badgeGO as it is, and EnableHeaderIcon turns it on.
 */
#include "ui/AlertPanelScript.h"

#include "ui/ZVToolTransform.h"

void AlertPanelScript::ToggleButtons(bool setActive) {
  if (platform::GameObject* row = bottomButtons.Get()) row->SetActive(setActive);
}

void AlertPanelScript::SetNoButtonSprite(const std::string& spriteName) {
  if (platform::Sprite* sprite = noButtonSprite.Get()) ZVTool::ChangeSprite(sprite, spriteName);
}

void AlertPanelScript::ChangeHeaderIcon(platform::SpriteCollection* collection,
                                        const std::string& spriteName) {
  platform::Sprite* sprite = badgeSprite.Get();
  if (sprite == nullptr) return;
  // The background comes on only when ChangeSprite returns true; otherwise it keeps its state.
  if (ZVTool::ChangeSprite(sprite, collection, spriteName)) {
    if (platform::GameObject* bg = badgeBG.Get()) bg->SetActive(true);
  }
}

void AlertPanelScript::ChangeHeaderIcon(const std::string& spriteName) {
  if (platform::Sprite* sprite = badgeSprite.Get()) {
    ChangeHeaderIcon(sprite->collection(), spriteName);
  }
}

void AlertPanelScript::EnableHeaderIcon() {
  if (platform::GameObject* badge = badgeGO.Get()) badge->SetActive(true);
}
