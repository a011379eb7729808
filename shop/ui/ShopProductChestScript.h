#pragma once
// A crate of the shop: its picture in its kind's colour, its name, tier and price. A press opens
// the chest panel, or the mystery chest's own panel, where it is bought.
#include "platform/core/Handle.h"
#include "shop/ShopChestInfo.h"
#include "shop/ui/ShopProductScript.h"

class ShopProductChestScript : public ShopProductScript {
 public:
  platform::Handle<platform::Sprite> chestTopSprite, chestBotSprite, chestMidSprite;
  platform::Handle<platform::GameObject> chestTransform;
  platform::Handle<platform::GameObject> specialObject;
  platform::Handle<RichTextLabel> specialTitle, specialText;
  bool hasChestInfo = false;
  ShopChestInfo chestInfo;

  void Init(const ShopProductInfo& info) override;
  void InitChest(const std::string& chestID);
  void UpdatePromotionInfo();
  void ButtonPressedHandler() override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection promotion_;
};
