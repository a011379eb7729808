#pragma once
// One ad chest of the shop's ad chest section: its picture at its tier, the tier out of the last,
// a collect label that tells whether a video is needed, and a mask while the chest is not
// available. A press opens the chest's panel. While an available chest's tile is out of sight
// the shop tab shows its "new" badge; during an alchemy event a chest that pays ingredients
// carries their sticker.
#include <vector>

#include "fairies/AdChestHooks.h"
#include "fairies/AdChestTypes.h"
#include "fairies/ShopAdChestTierModel.h"
#include "shop/ui/ShopProductScript.h"

class ShopAdChestAnimatedSpriteScript;

class ShopProductAdChestScript : public ShopProductScript {
 public:
  static constexpr const char* kBadgeTimer = "AdChestMenuBadge";

  platform::Handle<RichTextLabel> tierText;
  platform::Handle<platform::GameObject> collectedMask;
  platform::Handle<ShopAdChestAnimatedSpriteScript> chestSprite;
  platform::Handle<RichTextLabel> watchText;
  platform::Handle<platform::GameObject> holidayCurrencyStickerHolder;
  AdChestSticker holidayEventCurrencySticker;
  VideoAdChestType ChestType = VideoAdChestType::None;
  int displayedProductTier = 0;

  void Init(const ShopProductInfo& info) override;
  void ButtonPressedHandler() override;
  void SetChestTier(int tier, bool open);
  void SetTierText(int tier);
  void UpdateVisuals(const AdChestInfo& chest);
  void SetFreeChest();
  void SetRegularVideoChest();
  void SetTitle();
  // The ingredient sticker while the alchemy event runs and the chest's tier pays ingredients,
  // dimmed while the chest is not available.
  void UpdateCurrencyStickHolder();
  void UpdateMenuBarNewBadge();
  // The tile can be seen: the shop tab is open and the tile is shown in it.
  bool IsOnScreen() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  AdChestInfo Chest() const;
  std::vector<platform::Connection> connections_;
};
