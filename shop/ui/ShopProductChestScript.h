#pragma once
// A crate of the shop: its picture in its kind's colour, its name, tier and price, and stickers
// for the holiday currency, the seasonal relics and a seasonal-pet promotion. A press opens the
// chest panel, or the mystery chest's own panel, where it is bought.
#include <vector>

#include "platform/core/Handle.h"
#include "shop/ShopChestInfo.h"
#include "shop/ui/ShopProductScript.h"

class ShopProductChestScript : public ShopProductScript {
 public:
  platform::Handle<platform::Sprite> chestTopSprite, chestBotSprite, chestMidSprite;
  platform::Handle<platform::GameObject> chestTransform;
  platform::Handle<platform::GameObject> specialObject;
  platform::Handle<RichTextLabel> specialTitle, specialText;
  platform::Handle<platform::GameObject> holidayEventCurrencyStickerHolder,
      seasonalRelicCurrencyStickerHolder, seasonalPetStickerHolder;
  bool hasHolidayEventCurrencySticker = false;
  bool hasChestInfo = false;
  ShopChestInfo chestInfo;

  void Init(const ShopProductInfo& info) override;
  void InitChest(const std::string& chestID);
  void UpdatePromotionInfo();
  void UpdateSeasonalRelicsSticker();
  void UpdateSeasonalPetsSticker();
  void InstantiateHolidayCurrencySticker();
  void ButtonPressedHandler() override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void EventInfoUpdatedHandler();
  void EndgameSeasonChangedHandler();

  platform::Connection promotion_, eventInfo_;
  std::vector<platform::Connection> season_;
};
