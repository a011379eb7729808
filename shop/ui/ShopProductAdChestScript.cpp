/*
 * Binds a shop tile to one ad chest and repaints it as the chest changes. Init turns the product
 * type into a ChestType, and that field then selects the record Chest() reads. Handlers connected
 * in Awake either repaint the tile or run Init again. UpdateVisuals picks the free or the video
 * look and sets the marks, while SetChestTier draws the tier and the open or closed picture. A
 * repeating timer looks after the menu bar's badge.
 */
#include "shop/ui/ShopProductAdChestScript.h"

#include "fairies/ui/AdChestAnimations.h"
#include "fairies/ui/ShopAdChestInfoPanelScript.h"
#include "fairies/ui/ShopProductAdChestFreeInfoPanel.h"
#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/Sprite.h"
#include "shop/ShopHooks.h"
#include "shop/VIPModel.h"
#include "shop/ui/ShopCostScript.h"
#include "ui/AdsHooks.h"
#include "ui/MenuBar.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"

namespace {

// The chest rows' plates are sliced frames of the shop's sheet, stretched over the row.
void ShowPlate(platform::Sprite* background, const std::string& frame) {
  if (background == nullptr) return;
  if (!background->SetSprite(platform::SpriteCollection::Get("ShopCollection"), frame)) return;
  background->type = platform::SpriteType::Sliced;
  // Sliced dimensions are counted in pixels and size in units: at 100 pixels to the unit, a size
  // of 2 by 1 would give 200 by 100.
  background->dimensions = {background->size.x * platform::Sprite::kPixelsPerUnit,
                            background->size.y * platform::Sprite::kPixelsPerUnit};
  background->color = platform::Color::White();
}
using PanelKit::L;
constexpr const char* kLog = "ShopAdChest";
}  // namespace

void ShopProductAdChestScript::Awake() {
  ShopProductScript::Awake();
  // The model is looked up once: if it is missing here, the tile hears no chest signals later
  // either.
  if (ShopAdChestTierModel* chests = ShopAdChestTierModel::instance()) {
    connections_.push_back(chests->OnCollected.Connect([this](VideoAdChestType) {
      const AdChestInfo chest = Chest();
      // UpdateVisuals redraws the chest only when the tier differs, so a chest emptied at the same
      // tier needs this call to be drawn open.
      SetChestTier(chest.CurrentTier, chest.IsDepleted());
      UpdateVisuals(chest);
    }));
    connections_.push_back(chests->OnReset.Connect([this] {
      const AdChestInfo chest = Chest();
      // Draws the chest closed at its lowest tier. If the record still says tier 3 while MinTier
      // is 1, UpdateVisuals sees 1 against 3 and draws tier 3 again.
      SetChestTier(chest.MinTier, false);
      UpdateVisuals(chest);
    }));
    connections_.push_back(chests->OnAvailabilityUpdate.Connect(
        [this](const AdChestInfo& chest) { UpdateVisuals(chest); }));
  }
  if (VIPModel* vip = VIPModel::instance()) {
    connections_.push_back(
        vip->OnVIPPointsChanged.Connect([this](int, int) { Init(productInfo); }));
  }
  connections_.push_back(
      ShopHooks::Get().connectEventInfoUpdated([this] { UpdateCurrencyStickHolder(); }));
  // A season pass bought or run out changes what skips the video.
  connections_.push_back(
      ShopHooks::Get().connectEventProgressUpdated([this] { Init(productInfo); }));
  InvokeRepeating(kBadgeTimer, 0, 1, [this] { UpdateMenuBarNewBadge(); });
}

void ShopProductAdChestScript::OnDestroy() {
  connections_.clear();
  ShopProductScript::OnDestroy();
}

AdChestInfo ShopProductAdChestScript::Chest() const {
  const ShopAdChestTierModel* chests = ShopAdChestTierModel::instance();
  return chests ? chests->GetVideoChestInfo(ChestType) : AdChestInfo{};
}

void ShopProductAdChestScript::Init(const ShopProductInfo& info) {
  ShopProductScript::Init(info);
  const VideoAdChestType type =
      ShopAdChestTierModel::ShopProductTypeToVideoChestType(info.productType);
  if (type == VideoAdChestType::None) {
    platform::LogWarning(kLog, "a product that names no ad chest: " + info.productType);
    // ChestType is not assigned on this path: on a tile never bound it stays None, and presses and
    // repaints are ignored.
    platform::GameObject::Destroy(gameObject());
    return;
  }
  ChestType = type;
  const AdChestInfo chest = Chest();
  displayedProductTier = chest.CurrentTier;
  for (platform::Component* part : {static_cast<platform::Component*>(iconSprite.Get()),
                                    static_cast<platform::Component*>(iconTextBottom.Get()),
                                    static_cast<platform::Component*>(subTitle.Get())}) {
    if (part != nullptr) part->gameObject()->SetActive(false);
  }
  if (ShopCostScript* cost = costScript.Get()) {
    cost->SetFreeCost();
    cost->gameObject()->SetActive(false);
  }
  if (platform::GameObject* mask = collectedMask.Get()) mask->SetActive(false);
  // This call draws the chest; it also stores the tier, so UpdateVisuals finds no difference and
  // does not draw it twice.
  SetChestTier(chest.CurrentTier, chest.IsDepleted());
  UpdateVisuals(chest);
  UpdateCurrencyStickHolder();
  SetTitle();
  // Also before the shop tab was first opened, when the tile's own timer does not run yet.
  UpdateMenuBarNewBadge();
}

void ShopProductAdChestScript::SetTitle() {
  PanelKit::SetText(title, L("SHOP_AD_CHEST_" + std::string(EnumName(ChestType))));
}

void ShopProductAdChestScript::SetChestTier(int tier, bool open) {
  SetTierText(tier);
  if (ShopAdChestAnimatedSpriteScript* picture = chestSprite.Get())
    picture->Init(tier, ChestType, open);
}

void ShopProductAdChestScript::SetTierText(int tier) {
  // ChestType must be set by now, since MaxTier comes from the record it selects. Tier 2 of a
  // chest with 5 tiers passes 2 and 5 to the text.
  PanelKit::SetText(tierText, ZVTool::Format(L("AD_CHEST_LEVEL"), std::to_string(tier),
                                             std::to_string(Chest().MaxTier)));
  displayedProductTier = tier;
}

void ShopProductAdChestScript::UpdateVisuals(const AdChestInfo& chest) {
  // An availability signal carries whichever chest changed; a tile takes only its own.
  if (ChestType == VideoAdChestType::None || chest.ChestType != ChestType) return;
  if (ChestType == VideoAdChestType::AdChestFree) {
    SetFreeChest();
  } else {
    SetRegularVideoChest();
  }
  if (displayedProductTier != chest.CurrentTier)
    SetChestTier(chest.CurrentTier, chest.IsDepleted());
  // Mark and mask follow the same test in opposite senses, so one is on while the other is off.
  if (platform::GameObject* mark = notificationIcon.Get()) mark->SetActive(chest.IsAvailable());
  if (platform::GameObject* mask = collectedMask.Get()) mask->SetActive(!chest.IsAvailable());
  if (holidayEventCurrencySticker.object.Get() != nullptr) {
    holidayEventCurrencySticker.setDarkLayer(!chest.IsAvailable());
  }
}

// The old sticker is removed before the conditions are tested, so repeated calls do not pile up
// stickers, and a call after the event has ended leaves none.
void ShopProductAdChestScript::UpdateCurrencyStickHolder() {
  if (platform::GameObject* old = holidayEventCurrencySticker.object.Get()) {
    platform::GameObject::Destroy(old);
  }
  holidayEventCurrencySticker = {};
  platform::GameObject* holder = holidayCurrencyStickerHolder.Get();
  const AdChestInfo chest = Chest();
  if (holder == nullptr || ChestType == VideoAdChestType::None ||
      !AdChestHooks::Get().isAlchemyEventRunning() || !chest.HasAlchemyReward()) {
    return;
  }
  holidayEventCurrencySticker = AdChestHooks::Get().createAlchemySticker(holder, true);
  if (holidayEventCurrencySticker.object.Get() != nullptr) {
    holidayEventCurrencySticker.setDarkLayer(!chest.IsAvailable());
  }
}

void ShopProductAdChestScript::SetFreeChest() {
  ShowPlate(backgroundSprite.Get(), "itemBackground1");
  if (RichTextLabel* tier = tierText.Get()) tier->gameObject()->SetActive(false);
  PanelKit::SetText(watchText, "<size=90%>" + L("FREE") + "</size>");
}

void ShopProductAdChestScript::SetRegularVideoChest() {
  ShowPlate(backgroundSprite.Get(), "itemBackground_" + std::string(EnumName(ChestType)));
  // The placement of the plain video chest speaks for every regular chest.
  const VIPModel* vip = VIPModel::instance();
  std::string prefix = "<sprite name=video> ";
  // VIP goes before the season pass: a player with both sees the vip icon, and one with neither
  // the video icon.
  if (vip && vip->IsVIPSkip(AdsPlacement::AdChest)) {
    prefix = "<sprite name=vip> ";
  } else if (AdsHooks::Get().isSeasonPassSkip()) {
    prefix = "<sprite name=season_pass> ";
  }
  PanelKit::SetText(watchText, prefix + "<size=90%>" + L("COLLECT") + "</size>");
}

bool ShopProductAdChestScript::IsOnScreen() const {
  const MenuBar* bar = MenuBar::instance();
  return bar != nullptr && bar->activeTab == Tab::TabPerk && gameObject()->activeInHierarchy();
}

void ShopProductAdChestScript::UpdateMenuBarNewBadge() {
  ShopAdChestTierModel* chests = ShopAdChestTierModel::instance();
  MenuBar* bar = MenuBar::instance();
  // Returning here leaves the badge as it was; this method lights or clears it only for an
  // available chest.
  if (chests == nullptr || bar == nullptr || !chests->WasInitialized() || !Chest().IsAvailable())
    return;
  if (IsOnScreen()) {
    // The flag lives in the shared model, so one visible available tile silences the badge for the
    // other chest tiles too, also after the player leaves the tab. Nothing in this class raises it
    // again.
    chests->shouldShowMenuNewBadge = false;
    bar->ShowShopNewBadge(false);
  } else if (chests->shouldShowMenuNewBadge) {
    bar->ShowShopNewBadge(true);
  }
}

void ShopProductAdChestScript::ButtonPressedHandler() {
  if (ChestType == VideoAdChestType::None) return;
  PanelKit::PlayTap();
  if (ChestType == VideoAdChestType::AdChestFree) {
    PanelFactory::CreateShopAdChestFreeInfoPanel();
  } else {
    PanelFactory::CreateShopAdChestInfoPanel(ChestType);
  }
}
