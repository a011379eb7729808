#pragma once
// The equipped spells in the player's list: a header with a short explanation and the button
// that opens the spell selection (it says why selection is not possible yet), shown once the
// player has prestiged, and below it one skill row per equipped spell, rebuilt whenever the
// equipped list changes. Main thread only.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "skills/active/ActiveSkillTypes.h"

namespace platform {
class Button;
class GameObject;
class RectTransform;
class Sprite;
}  // namespace platform
class RichTextLabel;
class ActiveSkillListItemScript;

class SelectSpellListItemScript : public platform::Component {
 public:
  platform::Handle<platform::GameObject> header;
  platform::Handle<platform::GameObject> listHolder;
  platform::Handle<RichTextLabel> spellSelectButtonText, spellSelectDescrText;
  platform::Handle<platform::Button> button;
  platform::Handle<platform::Sprite> buttonSprite;
  platform::Handle<platform::GameObject> newIcon;
  // The tab's scroll content; its height follows the section's.
  platform::Handle<platform::RectTransform> content;
  float top = 0;
  SpellSelectState spellSelectButtonState = SpellSelectState::None;
  std::vector<platform::Handle<ActiveSkillListItemScript>> rows;

  void UpdateVisibility();
  void RebuildRows();
  void UpdateTexts();
  void SetSpellSelectButtonState(SpellSelectState state);
  void OnSelectSpellsClick();
  float Height() const { return height_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Relayout();
  std::vector<platform::Connection> connections_;
  float height_ = 0;
};

// Hangs the section under the tab's content, below what is already there.
SelectSpellListItemScript* BuildSelectSpellListItem(platform::RectTransform* content);
