/*
 * Fills one crate tile of the shop and keeps it current. Init has InitChest copy the chest's
 * record into chestInfo, lets the base tile do its share, then writes the name and the stickers.
 * hasChestInfo tells whether that record was found; the record-based updates and the press do
 * nothing without it. Signals connected in Awake for promotions, events and seasons run the same
 * update methods again, so these must give the right result however often they run.
 */
#include "shop/ui/ShopProductChestScript.h"

#include <algorithm>

#include "foundation/GameFacts.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "prestige/ui/welcome/WelcomeBackHooks.h"
#include "shop/PromotionModel.h"
#include "shop/ShopHooks.h"
#include "shop/ShopModel.h"
#include "shop/ui/ShopChestPanels.h"
#include "shop/ui/ShopCostScript.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"

namespace {
using PanelKit::L;

void SetSprite(const platform::Handle<platform::Sprite>& sprite, const char* name) {
  if (platform::Sprite* s = sprite.Get()) s->SetSprite(name);
}

// A crate shows its lid over its body; the tile's own look (no lid) is the mystery chest's.
void ShowCrate(const platform::Handle<platform::Sprite>& lid,
               const platform::Handle<platform::Sprite>& body) {
  // Nothing in InitChest switches the lid off again, so this look lasts once a kind with a case
  // has been applied.
  if (platform::Sprite* top = lid.Get()) top->gameObject()->SetActive(true);
  if (platform::Sprite* bottom = body.Get()) {
    bottom->size = {0.7f, 0.45f};
    bottom->transform()->SetLocalPosition({0, -0.1f, 0});
  }
}
}  // namespace

void ShopProductChestScript::Awake() {
  ShopProductScript::Awake();
  if (PromotionModel* promotions = PromotionModel::instance()) {
    // The special badge and the pet sticker both read the gold chest promotion, so one signal
    // refreshes both. Without a promotion model at this point the tile follows Init and the season
    // signal alone.
    promotion_ = promotions->PromotionInfoUpdated.Connect([this] {
      UpdatePromotionInfo();
      UpdateSeasonalPetsSticker();
    });
  }
  eventInfo_ = ShopHooks::Get().connectEventInfoUpdated([this] { EventInfoUpdatedHandler(); });
  // This hook hands back several connections, which is why season_ is a vector and the other two
  // are single.
  season_ = ShopHooks::Get().connectEndgameSeasonChanged([this] { EndgameSeasonChangedHandler(); });
}

void ShopProductChestScript::EndgameSeasonChangedHandler() {
  UpdateSeasonalRelicsSticker();
  UpdateSeasonalPetsSticker();
}

void ShopProductChestScript::OnDestroy() {
  ShopProductScript::OnDestroy();
  // The handlers capture this, so their connections must end with the tile.
  promotion_.Disconnect();
  eventInfo_.Disconnect();
  season_.clear();
}

void ShopProductChestScript::Init(const ShopProductInfo& info) {
  // The record has to be in place before the sticker updates below, which return early without it.
  InitChest(info.itemID());
  // The base sets the price again from info and applies the product's own styles, so these come
  // after what InitChest wrote. The title is the exception, as it is written once more right
  // after.
  ShopProductScript::Init(info);
  // The crates of every stage band share their kind's name.
  PanelKit::SetText(title, StandInName(info));
  EventInfoUpdatedHandler();
  UpdateSeasonalRelicsSticker();
  UpdateSeasonalPetsSticker();
}

void ShopProductChestScript::EventInfoUpdatedHandler() {
  PanelKit::Show(holidayEventCurrencyStickerHolder,
                 WelcomeBackHooks::Get().isHolidayEventRunning());
  // Runs whether or not an event is on: the holder's visibility decides what is seen, and the
  // sticker inside is made once.
  InstantiateHolidayCurrencySticker();
}

void ShopProductChestScript::InstantiateHolidayCurrencySticker() {
  platform::GameObject* holder = holidayEventCurrencyStickerHolder.Get();
  if (holder == nullptr || hasHolidayEventCurrencySticker) return;
  // The hook's answer becomes the flag, so a refusal is tried again at the next signal while a
  // success stops further stickers from piling up in the holder.
  hasHolidayEventCurrencySticker = ShopHooks::Get().createHolidayCurrencySticker(holder);
}

void ShopProductChestScript::UpdateSeasonalRelicsSticker() {
  platform::GameObject* sticker = seasonalRelicCurrencyStickerHolder.Get();
  if (sticker == nullptr || !hasChestInfo) return;
  const bool season = GameFacts::Get().isInEndgame() && GameFacts::Get().isPlayerSeasonActive();
  const auto& kinds = chestInfo.topChestContentTypes;
  // Sets both states, so the sticker also goes away when the season ends or the chest holds no
  // seasonal relics.
  sticker->SetActive(season && std::find(kinds.begin(), kinds.end(),
                                         ShopChestContentType::SeasonalRelics) != kinds.end());
}

void ShopProductChestScript::UpdateSeasonalPetsSticker() {
  platform::GameObject* sticker = seasonalPetStickerHolder.Get();
  if (sticker == nullptr || !hasChestInfo) return;
  const PromotionModel* promotions = PromotionModel::instance();
  // No promotion model and no such promotion both end as an empty optional, and both hide the
  // sticker.
  const auto promotion =
      promotions ? promotions->GetPromotionInfo(PromoTypes::GoldChest) : std::nullopt;
  if (!promotion || !promotion->IsCurrentlyRunning()) {
    sticker->SetActive(false);
    return;
  }
  const RewardID reward = promotion->Reward;
  const bool seasonalPet = reward == RewardID::SeasonalPet ||
                           reward == RewardID::SeasonalPetsLvl1 ||
                           reward == RewardID::SeasonalPetsLvl5;
  // Three things must hold at once: an active player season, a crate of type 3, and a running
  // promotion whose reward is one of the three seasonal pet rewards.
  sticker->SetActive(GameFacts::Get().isPlayerSeasonActive() && chestInfo.chestType == 3 &&
                     seasonalPet);
}

void ShopProductChestScript::InitChest(const std::string& chestID) {
  const ShopModel* shop = ShopModel::instance();
  const ShopChestInfo* record = shop ? shop->GetShopChestInfo(chestID) : nullptr;
  // Cleared before the early return, so a failed lookup also disarms whatever an earlier chest
  // left in chestInfo.
  hasChestInfo = record != nullptr;
  if (record == nullptr) return;
  chestInfo = *record;
  // The mystery chest has no tier: it says none.
  const std::string tierText =
      chestInfo.tier > 0 ? ZVTool::Format(L("TIER"), std::to_string(chestInfo.tier)) : std::string();
  platform::GameObject* body = chestTransform.Get();
  // Scales evenly and moves the crate in height only; x and z stay as the template has them.
  auto place = [body](float scale, float y) {
    if (body == nullptr) return;
    body->transform()->SetLocalScale({scale, scale, scale});
    platform::Vector3 at = body->transform()->localPosition();
    at.y = y;
    body->transform()->SetLocalPosition(at);
  };
  switch (chestInfo.chestType) {
    case 3:
      ShowCrate(chestTopSprite, chestBotSprite);
      SetSprite(chestTopSprite, "GoldChestTop");
      SetSprite(chestBotSprite, "GoldChestBot");
      PanelKit::SetText(title, L("SHOP_GORAK_CHEST"));
      UpdatePromotionInfo();
      break;
    case 2:
      ShowCrate(chestTopSprite, chestBotSprite);
      SetSprite(chestTopSprite, "SilverChestTop");
      SetSprite(chestBotSprite, "SilverChestBot");
      place(0.9f, -0.03f);
      PanelKit::SetText(title, L("SHOP_SILVER_CHEST"));
      break;
    case 1:
      ShowCrate(chestTopSprite, chestBotSprite);
      SetSprite(chestTopSprite, "WoodChestTop");
      SetSprite(chestBotSprite, "WoodChestBot");
      place(0.8f, -0.14f);
      PanelKit::SetText(title, L("SHOP_WOOD_CHEST"));
      break;
    // Other kinds keep the tile's pictures, but the tier and price below are still set for them.
    default: break;
  }
  PanelKit::SetText(iconTextBottom, tierText);
  if (ShopCostScript* cost = costScript.Get()) cost->SetDiamondCost(chestInfo.cost);
}

void ShopProductChestScript::UpdatePromotionInfo() {
  // The promotion signal reaches crates of every kind; this keeps the special badge to type 3.
  if (!hasChestInfo || chestInfo.chestType != 3) return;
  if (platform::GameObject* special = specialObject.Get())
    special->SetActive(PromotionModel::GoldChestEnabled());
  PanelKit::SetText(specialTitle, L("CHEST_SPECIAL_TITLE"));
  const PromotionModel* promotions = PromotionModel::instance();
  const auto promotion =
      promotions ? promotions->GetPromotionInfo(PromoTypes::GoldChest) : std::nullopt;
  // With no promotion the date is cleared, so an old end date can't linger.
  PanelKit::SetText(specialText, promotion ? ZVTool::Format(L("CHEST_SPECIAL_DATE"),
                                                            promotion->GetFormattedEndDate())
                                           : std::string());
}

// Replaces the base handler: the base Init has no branch for chests, so iapCategory stays None and
// a press there would do no more than play the tap.
void ShopProductChestScript::ButtonPressedHandler() {
  if (!hasChestInfo) return;
  PanelKit::PlayTap();
  // A maxPurchaseCount of 5 and a purchaseCount of 2 hand the panel 3.
  const int remaining = maxPurchaseCount - purchaseCount;
  if (chestInfo.chestID == "mystery_chest") {
    PanelFactory::CreateMysteryShopChestInfoPanel(chestInfo, remaining);
  } else {
    PanelFactory::CreateShopChestInfoPanel(chestInfo, remaining);
  }
}
