#pragma once
// A diamond pack of the shop: its store price, the banner of the most popular and of the best
// value pack, the first-purchase bonus while the pack was never bought, the VIP points it earns,
// and a light that sweeps over its frame every few seconds.
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"
#include "shop/ui/ShopProductScript.h"

class ShopDiamondProductScript : public ShopProductScript {
 public:
  // Taller than the other rows: the name, the struck amount and the VIP lines stand one under
  // another, the banner over the picture.
  static constexpr float kRowHeight = 1.2f;
  static constexpr platform::Color SPECIAL_BANNER_TOP{255 / 255.f, 101 / 255.f, 166 / 255.f, 1};
  static constexpr platform::Color SPECIAL_BANNER_MIDDLE{234 / 255.f, 51 / 255.f, 134 / 255.f, 1};
  static constexpr platform::Color SPECIAL_BANNER_BOTTOM{187 / 255.f, 41 / 255.f, 107 / 255.f, 1};
  static constexpr platform::Color SPECIAL_BANNER_TOP_MOST_POPULAR{1, 182 / 255.f, 0, 1};
  static constexpr platform::Color SPECIAL_BANNER_MIDDLE_MOST_POPULAR{238 / 255.f, 129 / 255.f, 0,
                                                                      1};
  static constexpr platform::Color SPECIAL_BANNER_BOTTOM_MOST_POPULAR{190 / 255.f, 103 / 255.f, 0,
                                                                      1};

  platform::Handle<platform::GameObject> specialBannerHolder;
  platform::Handle<platform::Sprite> specialBannerTopSprite, specialBannerMiddleSprite,
      specialBannerBottomSprite;
  platform::Handle<RichTextLabel> specialBannerText;
  platform::Handle<platform::GameObject> specialFrame;
  platform::Handle<platform::GameObject> strikedDiamondsTextHolder;
  platform::Handle<RichTextLabel> strikedDiamondsText;
  // The line through the struck amount, made as long as the amount is wide.
  platform::Handle<platform::Sprite> strikeLine;
  platform::Handle<platform::GameObject> bonusSticker;
  platform::Handle<RichTextLabel> bonusStickerText;
  platform::Handle<platform::GameObject> flashGo;
  platform::Vector3 flashStart{-2.216305f, 2.284316f, -0.77f};
  platform::Vector3 flashEnd{2.318424f, -2.110948f, -0.77f};
  float flashDuration = 0.3f;
  float flashInterval = 4;
  platform::Handle<platform::GameObject> reachNewVipBlock;
  platform::Handle<RichTextLabel> reachText;
  // The VIP points the purchase earns.
  platform::Handle<RichTextLabel> vipRewardDisplay;

  void Init(const ShopProductInfo& info) override;
  void InitSpecialFrame();
  void InitFirstPurchaseBonus();
  void InitVIPDesc();
  void ShineFrame();
  static std::string GetBonusStickerText();
};
