/*
 * Draws one grid entry and passes its clicks to the owning panel. Init stores the id and then
 * calls two virtual steps, which the weapon and scroll kinds fill in by looking the id up in their
 * own model and choosing a sprite. Both kinds end in FormatLevel for the common look. Start
 * connects the click and the model's events, and OnDestroy drops them, so no event reaches a slot
 * that is gone.
 */
#include "heroes/HelperUpgradePanelSlot.h"

#include <string>

#include "heroes/ClanScrollModel.h"
#include "heroes/HelperModel.h"
#include "heroes/HelperWeaponPanelScript.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/RichTextLabel.h"
#include "ui/UiAudio.h"

void HelperUpgradePanelSlot::Start() {
  if (platform::Button* b = button.Get()) click_ = b->onClick.Connect([this] { MoveCursor(); });
}

void HelperUpgradePanelSlot::OnDestroy() {
  click_.Disconnect();
  levelChanged_.Disconnect();
  setChanged_.Disconnect();
}

// The id must be stored before the two virtual calls, because both read it.
void HelperUpgradePanelSlot::Init(int id, HelperWeaponPanelScript* owner) {
  ID = id;
  panel = owner;
  ChangeSprite();
  FormatIcon();
}

void HelperUpgradePanelSlot::MoveCursor() {
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
  if (HelperWeaponPanelScript* owner = panel.Get()) owner->SlotClicked(this);
}

// With a set count of 2, level 2 shows its number and the ribbon, while level 3 shows the number
// alone. Level 0 fades the icon and hides number and ribbon, whatever the set count.
void HelperUpgradePanelSlot::FormatLevel(int level, int setCount) {
  const bool owned = level >= 1;
  if (platform::Sprite* s = icon.Get())
    s->color = owned ? platform::Color{1, 1, 1, 1} : platform::Color{1, 1, 1, 0.2f};
  if (RichTextLabel* n = numberText.Get()) {
    if (owned) n->SetText(std::to_string(level));
    n->gameObject()->SetActive(owned);
  }
  // A level at or under the set count is one copy of every complete set.
  if (platform::GameObject* ribbon = ribbonObject.Get())
    ribbon->SetActive(owned && setCount >= level);
}

// ---- weapons ----

void HelperWeaponPanelSlot::Start() {
  // The base connects the click, so a kind that left this call out would not react to taps.
  HelperUpgradePanelSlot::Start();
  if (HelperModel* roster = HelperModel::instance()) {
    levelChanged_ =
        roster->HelperWeaponLevelChangedDelegate.Connect([this](HelperID id, int, bool) {
          if (static_cast<int>(id) == ID) FormatIcon();
        });
    // Another hero's weapon can complete a set, and so move this slot's ribbon.
    setChanged_ = roster->HelperWeaponSetChangedDelegate.Connect([this] { FormatIcon(); });
  }
}

void HelperWeaponPanelSlot::OnDestroy() {
  HelperUpgradePanelSlot::OnDestroy();
}

void HelperWeaponPanelSlot::ChangeSprite() {
  if (platform::Sprite* s = icon.Get()) {
    s->SetSprite(std::string(EnumName(HelperWeaponPanelScript::GetHelperIDFromID(ID))));
  }
}

void HelperWeaponPanelSlot::FormatIcon() {
  HelperModel* roster = HelperModel::instance();
  // Without a roster the slot keeps the look it has.
  if (!roster) return;
  FormatLevel(roster->GetHelperWeaponLevel(HelperWeaponPanelScript::GetHelperIDFromID(ID)),
              roster->weaponSetCount());
}

// ---- scrolls ----

void HelperScrollPanelSlot::Start() {
  HelperUpgradePanelSlot::Start();
  if (ClanScrollModel* scrolls = ClanScrollModel::instance()) {
    // Any scroll can move the set count, and with it this slot's ribbon.
    levelChanged_ =
        scrolls->ScrollLevelChangedDelegate.Connect([this](ScrollID, int) { FormatIcon(); });
  }
}

void HelperScrollPanelSlot::OnDestroy() {
  HelperUpgradePanelSlot::OnDestroy();
}

// A scroll's sprite is named after the hero it maps to, with an S added: ScrollId1 maps to H22 and
// shows H22S.
void HelperScrollPanelSlot::ChangeSprite() {
  const HelperID owner = HelperWeaponPanelScript::MapScrollIDToHelperID(
      HelperWeaponPanelScript::GetScrollIDFromID(ID));
  if (platform::Sprite* s = icon.Get()) s->SetSprite(std::string(EnumName(owner)) + "S");
}

void HelperScrollPanelSlot::FormatIcon() {
  ClanScrollModel* scrolls = ClanScrollModel::instance();
  if (!scrolls) return;
  FormatLevel(scrolls->GetScrollLevel(HelperWeaponPanelScript::GetScrollIDFromID(ID)),
              scrolls->GetScrollSetCount());
}
