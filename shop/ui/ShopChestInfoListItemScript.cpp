/*
 * Builds a chest-content row as a registered template and fills it with an icon, a count and a
 * name for one kind of content. The chest panel instantiates the row by its path and then calls
 * Init. The count text comes from ShopChestInfoPanelScript, so the promotion rules live there and
 * not here. The holiday currency takes its picture and name from a shop hook; the other kinds use
 * IconName and a localization key.
 */
#include "shop/ui/ShopChestInfoListItemScript.h"

#include <string>

#include "foundation/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "shop/ShopHooks.h"
#include "shop/ui/ShopChestPanels.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"

namespace {

using platform::GameObject;
using Content = ShopChestContentType;

constexpr const char* kShopCollection = "ShopCollection";

GameObject* BuildRow(GameObject* parent) {
  platform::DeferAwakeScope defer;
  constexpr float kWidth = 4.6f;
  constexpr float kHeight = ShopChestInfoListItemScript::kHeight;
  GameObject* go = GameObject::Create("ShopChestInfoListItem", parent);
  // The layer is copied from the parent by hand, and a missing parent is allowed.
  if (parent != nullptr) go->SetLayer(parent->layer());
  auto* row = go->AddComponent<ShopChestInfoListItemScript>();
  auto* bg = go->AddComponent<platform::Sprite>();
  bg->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  bg->size = {kWidth, kHeight - 0.05f};
  bg->color = {0.2f, 0.22f, 0.3f, 0.8f};
  bg->showName = false;
  row->BG = bg;
  GameObject* icon = GameObject::Create("Icon", go);
  icon->SetLayer(go->layer());
  icon->transform()->SetLocalPosition({-kWidth / 2 + 0.3f, 0, -0.05f});
  auto* sprite = icon->AddComponent<platform::Sprite>();
  sprite->size = {0.4f, 0.4f};
  sprite->showName = false;
  // Only the sheet is set here. SetIconSprite finds it through collection() and picks the picture
  // once the kind is known.
  sprite->SetCollection(platform::SpriteCollection::Get(kShopCollection));
  row->iconSprite = sprite;
  row->countText = PanelKit::AddText(go, "Count", {-kWidth / 2 + 1.25f, 0, -0.05f}, {1.3f, kHeight}, 0.16f);
  // With a width of 4.6 the text is centred at 0.9, and its box of 2.7 ends at 2.25, just inside
  // the right edge at 2.3.
  row->descriptionText =
      PanelKit::AddText(go, "Description", {kWidth / 2 - 1.4f, 0, -0.05f}, {2.7f, kHeight}, 0.15f);
  return go;
}

// Ties the path to the builder during static initialisation, so the row can be instantiated by
// path alone.
const platform::TemplateRegistration kRow(ShopChestInfoListItemScript::kTemplatePath, BuildRow);

}  // namespace

// Gives an empty string, never null, for a kind without a picture here, so the result can go
// straight into a std::string. With no default label, a compiler can warn when a new kind is not
// listed.
const char* ShopChestInfoListItemScript::IconName(ShopChestContentType kind) {
  switch (kind) {
    case Content::equipmentLegendary: return "ChestEquipLegendary";
    case Content::skillPoints: return "ChestSkillPoint";
    case Content::petsLvl5: return "ChestEgg5";
    case Content::seasonalPetsLvl5: return "SeasonalChestEgg5";
    case Content::weapons: return "ChestWeapon";
    case Content::equipmentRare: return "ChestEquipRare";
    case Content::petsLvl1: return "ChestEgg";
    case Content::seasonalPetsLvl1: return "SeasonalChestEgg";
    case Content::relics: return "ChestRelic";
    case Content::mythicShards: return "shard";
    case Content::equipmentCommon: return "ChestEquipCommon";
    case Content::ManaPotion: return "ManaPotion";
    case Content::DoubleDamage: return "DoubleDamage";
    case Content::Doom: return "Doom";
    case Content::PowerOfSwiping: return "PowerOfSwipe";
    case Content::MakeItRain: return "MakeItRain";
    case Content::BasicCard: return "BasicCard";
    case Content::SpecialCard: return "SpecialCard";
    case Content::RandomCard: return "RandomCard";
    case Content::PremiumScroll: return "FortuneScroll";
    case Content::SeasonalRelics: return "ChestSeasonalRelics";
    case Content::Wildcard: return "iconRaidWildcard";
    case Content::HolidayCurrency:
    case Content::None: break;
  }
  return "";
}

void ShopChestInfoListItemScript::SetIconSprite(platform::Sprite* sprite, ShopChestContentType kind) {
  if (sprite == nullptr) return;
  // The holiday currency's picture depends on the event, so both sheet and name come from the
  // hook. With no name given, the sprite keeps what it had.
  if (kind == Content::HolidayCurrency) {
    const ShopHolidayCurrencyLook look = ShopHooks::Get().holidayCurrencyLook();
    if (!look.sprite.empty())
      sprite->SetSprite(platform::SpriteCollection::Get(look.collection), look.sprite);
    return;
  }
  const std::string name = IconName(kind);
  if (name.empty()) return;
  // The row's icon draws from the shop's pictures unless its layout gave it another sheet.
  platform::SpriteCollection* collection =
      sprite->collection() ? sprite->collection() : platform::SpriteCollection::Get(kShopCollection);
  sprite->SetSprite(collection, name);
  // The scale is set, not multiplied, so filling the same row twice still gives 0.6.
  if (kind == Content::Wildcard) sprite->transform()->SetLocalScale({0.6f, 0.6f, 0.6f});
}

// Expects the unpromoted count: ContentCountText applies the promotion, so passing an already
// raised number would count it twice.
void ShopChestInfoListItemScript::Init(ShopChestContentType kind, int count, int chestLevel) {
  SetIconSprite(iconSprite.Get(), kind);
  PanelKit::SetText(countText, ShopChestInfoPanelScript::ContentCountText(kind, count, chestLevel));
  std::string description;
  if (kind == Content::HolidayCurrency) {
    const ShopHolidayCurrencyLook look = ShopHooks::Get().holidayCurrencyLook();
    // Without a name key the description stays empty and clears the label.
    if (!look.nameKey.empty()) description = PanelKit::L(look.nameKey);
  } else {
    // The key follows the enumerator's name, letter case included: a kind named relics looks up
    // "SHOP_relics". Renaming an enumerator therefore changes the key.
    description = PanelKit::L("SHOP_" + std::string(EnumName(kind)));
  }
  PanelKit::SetText(descriptionText, description);
}
