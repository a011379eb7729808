#pragma once
// The spell selection: a row of equipped slots, a grid of every selectable spell, the
// highlighted slot's details and a confirm button that sends the new choice to the game server.
// Nothing reaches the model until the server has accepted the list; closing drops the changes.
// Main thread only.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "skills/active/ActiveSkillTypes.h"
#include "ui/PanelScript.h"

namespace platform {
class Button;
class GameObject;
class Sprite;
}  // namespace platform

#define SPELL_SELECTION_TYPE_MEMBERS(X) X(Highlighted, 0) X(Equipped, 1)
ZV_ENUM(SpellSelectionType, SPELL_SELECTION_TYPE_MEMBERS)

class SpellSelectSlotScript : public platform::Component {
 public:
  platform::Handle<platform::Sprite> icon;
  platform::Handle<platform::Button> button;
  platform::Handle<platform::GameObject> checkboxBorder, highlightBorder, defaultBorder, newIcon;
  SpellSelectionType selectionType = SpellSelectionType::Highlighted;
  bool Selected = false;
  int Index = -1;
  ActiveSkillID DisplaySkillID = ActiveSkillID::None;
  std::function<void(SpellSelectSlotScript*)> OnSpellPressed;

  void Init(ActiveSkillID id, SpellSelectionType type, bool select, int index);
  void UpdateDisplayID(ActiveSkillID id);
  void UpdateSelection();
  void SetSelected(bool selected);
  void ToggleSelected() { SetSelected(!Selected); }
  void SetShowNewIcon(bool shown);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection click_;
};

class SpellSelectPanelScript : public PanelScript {
 public:
  platform::Handle<platform::GameObject> equippedSpellsGridGroup, allSpellsGridGroup;
  platform::Handle<platform::Sprite> confirmButtonBackground;
  platform::Handle<RichTextLabel> equippedSpellsText, allSpellsText, confirmButtonText;
  platform::Handle<RichTextLabel> infoTitle, infoDescr, levelText, manaText;
  platform::Handle<platform::Sprite> infoIcon;
  int currentEquippedSelectIndex = 0;
  std::vector<SpellSelectSlotScript*> equippedSlots;
  std::vector<SpellSelectSlotScript*> allSpellSlots;
  std::vector<ActiveSkillID> originalSelection;

  void Init();
  SpellSelectSlotScript* GetCurrentSelectedSlot() const;
  SpellSelectSlotScript* GetEquippedSlot(ActiveSkillID id) const;
  SpellSelectSlotScript* GetAllSlot(ActiveSkillID id) const;
  void OnEquippedSpellsSelectionPressed(SpellSelectSlotScript* slot);
  void OnAllSpellsSelectionPressed(SpellSelectSlotScript* slot);
  void FormatConfirmButton();
  void UpdateSkillInfo();
  void UpdateText();
  std::vector<ActiveSkillID> Selection() const;
  bool IsSelectionChanged() const;
  bool CanConfirm() const;
  void YesButtonHandler() override;
  void UpdateLanguage(Language language) override;
  // Sends the slots' list; `done` hears whether the server took it.
  void ApplySelectionToModel(std::function<void(bool)> done);

 protected:
  void OnDestroy() override;

 private:
  SpellSelectSlotScript* MakeSlot(platform::GameObject* parent, int position, float x, float y);
};

namespace PanelFactory {
SpellSelectPanelScript* CreateActiveSkillSelectPanel();
}
