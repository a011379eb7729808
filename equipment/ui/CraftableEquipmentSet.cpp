/*
 * Draws the pieces of one equipment set as a row of slots, lit or locked by whether the player
 * owns each look. Build creates the objects, and Initialize then binds the row to a set, gives
 * each piece the slot of its category and connects the taps. Taps leave through
 * onEquipmentIconClickedDelegate with the set and the piece. When the model reports a craft from
 * the shown set, the row repaints its slots.
 */
#include "equipment/ui/CraftableEquipmentSet.h"

#include <algorithm>

#include "equipment/EquipmentModel.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "player/screens/ScreenKit.h"

// The id is stored first because UpdateIcons looks up ownership by it.
void EquipmentSetPieceSlot::Init(EquipmentID id) {
  equipmentID = id;
  if (platform::Sprite* icon = equipmentIcon.Get()) {
    icon->SetSprite(platform::SpriteCollection::Get("EquipmentCollection"), EnumName(id));
  }
  UpdateIcons();
}

// Without a model the piece counts as not owned. Widget references may be empty, so each is tested
// before use.
void EquipmentSetPieceSlot::UpdateIcons() {
  const EquipmentModel* model = EquipmentModel::instance();
  const bool owned = model != nullptr && model->OwnedLookID(equipmentID);
  // Only the alpha changes, which keeps the icon's own tint.
  if (platform::Sprite* icon = equipmentIcon.Get()) icon->color.a = owned ? 1.0f : lockedIconAlpha;
  if (platform::Sprite* back = equipmentBackground.Get()) {
    back->color = owned ? backgroundUnlockedColor : backgroundLockedColor;
  }
  if (platform::Sprite* border = equipmentBorder.Get()) {
    border->color = owned ? borderUnlockedColor : borderLockedColor;
  }
  if (platform::Sprite* lock = equipmentLockIcon.Get()) lock->gameObject()->SetActive(!owned);
}

EquipmentSetPieceSlot* EquipmentSetPieceSlot::Build(platform::GameObject* parent,
                                                    platform::Vector3 at) {
  platform::GameObject* go = ScreenKit::Child(parent, "PieceSlot", at);
  auto* slot = go->AddComponent<EquipmentSetPieceSlot>();
  // Each layer sits a little further along negative z, from the border at 0 to the lock at -0.03.
  // The 0.9 border behind the 0.8 background leaves a rim of 0.05 on each side.
  platform::GameObject* border = ScreenKit::Child(go, "Border", {0, 0, 0});
  slot->equipmentBorder = ScreenKit::Sliced(border, "UICollection", "white", {0.9f, 0.9f},
                                            {0.5f, 0.5f});
  platform::GameObject* back = ScreenKit::Child(go, "Background", {0, 0, -0.01f});
  slot->equipmentBackground =
      ScreenKit::Sliced(back, "UICollection", "white", {0.8f, 0.8f}, {0.5f, 0.5f});
  platform::GameObject* icon = ScreenKit::Child(go, "Icon", {0, 0, -0.02f});
  slot->equipmentIcon = ScreenKit::Box(icon, "EquipmentCollection", "None", {0.7f, 0.7f},
                                       platform::Color::White());
  platform::GameObject* lock = ScreenKit::Child(go, "Lock", {0.25f, -0.25f, -0.03f});
  slot->equipmentLockIcon =
      ScreenKit::Box(lock, "HUDCollection", "EquipmentInfoLock", {0.3f, 0.3f},
                     platform::Color::White());
  slot->equipmentSlotButton = ScreenKit::HitArea(go, {0.9f, 0.9f}, {0, 0});
  return slot;
}

// The connection is made only here, so the model has to exist by now for the row to follow crafts.
void CraftableEquipmentSetUIScript::Awake() {
  if (EquipmentModel* model = EquipmentModel::instance()) {
    connections_.push_back(
        model->EquipmentCraftedDelegate.Connect([this](EquipmentSet set, EquipmentID) {
          if (set == setID_ && set != EquipmentSet::None) UpdateSetIcons();
        }));
  }
}

// Both lists belong to callbacks that capture this, so they are dropped with the row.
void CraftableEquipmentSetUIScript::OnDestroy() {
  taps_.clear();
  connections_.clear();
}

void CraftableEquipmentSetUIScript::Initialize(EquipmentSet setID) {
  setID_ = setID;
  // Old taps go before anything can return early; otherwise a second Initialize would report each
  // tap twice, once with the former piece.
  taps_.clear();
  const EquipmentModel* model = EquipmentModel::instance();
  if (model == nullptr || setID == EquipmentSet::None) return;
  const EquipmentSetInfo* info = model->GetEquipmentSetInfo(setID);
  const auto* pieces = model->GetEquipmentsFromSet(setID);
  if (info == nullptr || pieces == nullptr || pieces->empty()) return;
  for (const EquipmentMetaData* piece : *pieces) {
    // The category picks the slot. Values outside the range are pulled to the first or last slot,
    // so the index is valid as long as the array is not empty.
    const int index = std::clamp(static_cast<int>(piece->Category), 0,
                                 static_cast<int>(equipmentSetPieces.size()) - 1);
    EquipmentSetPieceSlot* slot = equipmentSetPieces[static_cast<size_t>(index)].Get();
    if (slot == nullptr) continue;
    slot->Init(piece->EquipmentId);
    if (platform::Button* button = slot->equipmentSlotButton.Get()) {
      button->interactable = true;
      // The lambda keeps raw info and piece pointers, so both must stay valid until taps_ is
      // cleared.
      taps_.push_back(button->onClick.Connect(
          [this, info, piece] { onEquipmentIconClickedDelegate.Invoke(info, piece); }));
    }
  }
  // May be -1 when there is no price for the next craft. UpdateSetIcons does not touch it, so a
  // repaint after a craft leaves this value as it was.
  CraftCost = info->GetCurrentCraftCost();
  UpdateSetIcons();
}

void CraftableEquipmentSetUIScript::UpdateSetIcons() {
  const EquipmentModel* model = EquipmentModel::instance();
  const auto* pieces = model ? model->GetEquipmentsFromSet(setID_) : nullptr;
  if (pieces == nullptr) return;
  for (const EquipmentMetaData* piece : *pieces) {
    // Must match the slot choice in Initialize, or the repaint would miss the slots that hold the
    // pieces.
    const int index = std::clamp(static_cast<int>(piece->Category), 0,
                                 static_cast<int>(equipmentSetPieces.size()) - 1);
    if (EquipmentSetPieceSlot* slot = equipmentSetPieces[static_cast<size_t>(index)].Get()) {
      slot->UpdateIcons();
    }
  }
}

// Null also for a valid index whose slot reference is empty, so callers have to check.
EquipmentSetPieceSlot* CraftableEquipmentSetUIScript::GetEquipmentSlot(int index) const {
  if (index < 0 || index >= static_cast<int>(equipmentSetPieces.size())) return nullptr;
  return equipmentSetPieces[static_cast<size_t>(index)].Get();
}

CraftableEquipmentSetUIScript* CraftableEquipmentSetUIScript::Build(platform::GameObject* parent,
                                                                    platform::Vector3 at) {
  platform::GameObject* go = ScreenKit::Child(parent, "SetPieces", at);
  auto* row = go->AddComponent<CraftableEquipmentSetUIScript>();
  for (size_t i = 0; i < row->equipmentSetPieces.size(); ++i) {
    // Slots stand one unit apart with index 2 at the row's centre: index 0 is at x = -2 and index
    // 4 at x = 2.
    row->equipmentSetPieces[i] =
        EquipmentSetPieceSlot::Build(go, {(static_cast<float>(i) - 2.0f) * 1.0f, 0, 0});
  }
  return row;
}
