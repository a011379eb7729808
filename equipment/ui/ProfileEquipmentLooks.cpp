/*
 * Keeps five slot icons in step with the looks worn in the equipment model. Build lays out the
 * strip and fills the icon handles while waking is held back. Awake then maps the categories to
 * those handles, paints the icons from what is worn and subscribes to the model's look changes.
 * From then on repaints go through UpdatedLook, which picks the sprite by name.
 */
#include "equipment/ui/ProfileEquipmentLooks.h"

#include <string>

#include "equipment/EquipmentModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "player/screens/ScreenKit.h"

namespace {

// Ids of the bare looks (and None) give the slot's empty icon.
std::string IconName(EquipmentCategory category, EquipmentID look) {
  if (look == EquipmentID::None || EquipmentModel::IsDefaultID(look)) {
    return std::string(EnumName(category)) + "_None";
  }
  return std::string(EnumName(look));
}

}  // namespace

void ProfileEquipmentLooks::Awake() { Init(); }

// The subscription's lambda holds a raw `this`, so it must not outlive the component.
void ProfileEquipmentLooks::OnDestroy() { looks_ = {}; }

void ProfileEquipmentLooks::Init() {
  // The map copies the handles, so one assigned to a field later is not seen until Init runs
  // again.
  equipmentLooksMap = {{EquipmentCategory::Weapon, weapon},
                       {EquipmentCategory::Hat, hat},
                       {EquipmentCategory::Suit, suit},
                       {EquipmentCategory::Aura, aura},
                       {EquipmentCategory::Slash, slash}};
  // The event tells only of changes, so the looks already worn are read once here.
  for (const auto& [category, icon] : equipmentLooksMap) RefreshIcon(category);
  EquipmentModel* model = EquipmentModel::instance();
  looks_ = model ? model->UpdatedLook.Connect(
                       [this](EquipmentCategory c, EquipmentID look) { UpdatedLook(c, look); })
                 : platform::Connection();
}

void ProfileEquipmentLooks::RefreshIcon(EquipmentCategory category) {
  const EquipmentModel* model = EquipmentModel::instance();
  const EquipmentInfo* worn = model ? model->GetEquippedInfo(category) : nullptr;
  UpdatedLook(category, worn ? worn->Look() : EquipmentID::None);
}

void ProfileEquipmentLooks::UpdatedLook(EquipmentCategory category, EquipmentID look) {
  auto it = equipmentLooksMap.find(category);
  // A category missing from the map and a handle with no live sprite both end as null, and the
  // call does nothing.
  platform::Sprite* icon = it == equipmentLooksMap.end() ? nullptr : it->second.Get();
  if (icon == nullptr) return;
  icon->SetSprite(platform::SpriteCollection::Get("EquipmentCollection"),
                  IconName(category, look));
}

ProfileEquipmentLooks* ProfileEquipmentLooks::Build(platform::GameObject* parent,
                                                    platform::Vector3 first,
                                                    platform::Vector3 step, float size) {
  // Awake copies the icon handles into the map, so it has to wait until the loop below has filled
  // them.
  platform::DeferAwakeScope defer;
  platform::GameObject* root = ScreenKit::Child(parent, "EquipmentLooks", {0, 0, 0});
  auto* strip = root->AddComponent<ProfileEquipmentLooks>();
  // Icons are assigned by position, so this order and length must match
  // EquipmentModel::Categories.
  platform::Handle<platform::Sprite>* icons[] = {&strip->weapon, &strip->hat, &strip->suit,
                                                 &strip->aura, &strip->slash};
  float i = 0;
  for (EquipmentCategory category : EquipmentModel::Categories) {
    // With first.x 10 and step.x 50, the third icon (i = 2) sits at x = 110.
    const platform::Vector3 at{first.x + step.x * i, first.y + step.y * i, first.z + step.z * i};
    platform::GameObject* go = ScreenKit::Child(root, std::string(EnumName(category)), at);
    *icons[static_cast<int>(i)] = ScreenKit::Box(go, "EquipmentCollection",
                                                 IconName(category, EquipmentID::None).c_str(),
                                                 {size, size}, platform::Color::White());
    i += 1;
  }
  return strip;
}
