/*
 * Builds the alchemy event's two currency stickers under a given parent: an icon with an amount on
 * a background, and a lone icon that can be darkened. Both builders return null, and add nothing,
 * without a parent or when CanMakeSticker refuses. A sticker's parts share one sorting order and
 * are layered by depth, the smaller z in front.
 */
#include "events/holiday/alchemy/ui/AlchemyStickers.h"

#include <algorithm>

#include "events/holiday/alchemy/AlchemyEventModel.h"
#include "foundation/GameFacts.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"

namespace {

constexpr const char* kCollection = "AlchemyCollection";
constexpr const char* kIcon = "iconAlchemyIngredient";
// The amount's width per character and the background's extra and least width.
constexpr float kCharWidth = 0.09f, kExtraWidth = 0.85f, kMinWidth = 0.8f;

// A sticker's parts stand on the panels' order, in front of its background by depth alone: a
// panel opened over the one it is on covers it.
platform::Sprite* AddIcon(platform::GameObject* parent, platform::Vector3 at, float size) {
  auto* icon = PanelKit::AddGroup(parent, "Icon", at)->AddComponent<platform::Sprite>();
  icon->SetSprite(platform::SpriteCollection::Get(kCollection), kIcon);
  icon->size = {size, size};
  icon->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return icon;
}

}  // namespace

void AlchemyEventCurrencySticker::SetAmountText(const std::string& amount) {
  // The base class takes the text, then the background is fitted to its length: "125" gives 0.09 *
  // 3 + 0.85 = 1.12. Without a background only the text changes.
  HolidayEventCurrencySticker::SetAmountText(amount);
  if (platform::Sprite* back = background.Get()) {
    back->size.x =
        std::max(kMinWidth, kCharWidth * static_cast<float>(amount.size()) + kExtraWidth);
  }
}

bool AlchemyStickers::CanMakeSticker() {
  return GameFacts::Get().prestigeCount() >= 1 && AlchemyEventModel::IsEventRunning();
}

AlchemyEventCurrencySticker* AlchemyStickers::TryInitCurrencySticker(platform::GameObject* parent) {
  // Checked before the group is added, so a refusal leaves no empty object under the parent.
  if (parent == nullptr || !CanMakeSticker()) return nullptr;
  platform::GameObject* go = PanelKit::AddGroup(parent, "AlchemyEventCurrencySticker");
  auto* sticker = go->AddComponent<AlchemyEventCurrencySticker>();
  auto* back = PanelKit::AddGroup(go, "Background")->AddComponent<platform::Sprite>();
  back->size = {kMinWidth, 0.4f};
  back->color = {0.16f, 0.12f, 0.22f, 0.85f};
  back->showName = false;
  back->sortingOrder = PanelTemplates::kPanelSortingOrder;
  // Must be set before the SetAmountText call below, which widens the background through this
  // handle, to 0.85 for the blank text.
  sticker->background = back;
  AddIcon(go, {-0.2f, 0, -0.05f}, 0.34f);
  sticker->amountText = PanelKit::AddText(go, "Amount", {0.14f, 0, -0.1f}, {0.6f, 0.3f}, 0.16f);
  sticker->SetAmountText("");
  return sticker;
}

HolidayEventCurrencyStickerSingle* AlchemyStickers::TryInitSingleCurrencySticker(
    platform::GameObject* parent) {
  if (parent == nullptr || !CanMakeSticker()) return nullptr;
  platform::GameObject* go = PanelKit::AddGroup(parent, "AlchemyEventCurrencyStickerSingle");
  auto* sticker = go->AddComponent<HolidayEventCurrencyStickerSingle>();
  AddIcon(go, {0, 0, -0.05f}, 0.42f);
  // The shade has the icon's own picture and size and lies in front of it, so only the icon's
  // shape darkens.
  platform::GameObject* dark = PanelKit::AddGroup(go, "DarkLayer", {0, 0, -0.1f});
  auto* shade = dark->AddComponent<platform::Sprite>();
  shade->SetSprite(platform::SpriteCollection::Get(kCollection), kIcon);
  shade->size = {0.42f, 0.42f};
  shade->color = {0, 0, 0, 0.55f};
  shade->sortingOrder = PanelTemplates::kPanelSortingOrder;
  // Starts hidden; the sticker's darkLayer handle is the way to switch it on.
  dark->SetActive(false);
  sticker->darkLayer = dark;
  return sticker;
}
