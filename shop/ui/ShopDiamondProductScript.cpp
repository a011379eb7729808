/*
 * Dresses a diamond pack's row in the shop when Init is given its product. The pack parsed from
 * the product's item id picks the banner, the struck-out title and the VIP lines, while the buy
 * count decides whether the first-purchase look applies. Init also starts a repeating timer that
 * sends the light across the frame. Widgets are reached through handles, and a missing one is
 * skipped.
 */
#include "shop/ui/ShopDiamondProductScript.h"

#include <cmath>

#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/tween/TweenService.h"
#include "server/ServerVarsModel.h"
#include "shop/IAPModel.h"
#include "shop/ShopModel.h"
#include "shop/ui/VIPScreens.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"

namespace {
constexpr const char* kShine = "DiamondPackShine";

void Show(const platform::Handle<platform::GameObject>& go, bool shown) {
  if (platform::GameObject* g = go.Get()) g->SetActive(shown);
}

void Tint(const platform::Handle<platform::Sprite>& sprite, const platform::Color& color) {
  if (platform::Sprite* s = sprite.Get()) s->color = color;
}

IAPItem PackOf(const ShopProductInfo& info) {
  return ShopFormulas::ItemFromName(info.itemID());
}
}  // namespace

void ShopDiamondProductScript::Init(const ShopProductInfo& info) {
  // The steps below read productInfo rather than info, so the base Init runs ahead of them.
  ShopProductScript::Init(info);
  InitSpecialFrame();
  InitFirstPurchaseBonus();
  InitVIPDesc();
  // Without the cancel, a second Init on the same row would add another timer. The first sweep
  // comes one flashInterval after Init, not at once.
  CancelInvoke(kShine);
  InvokeRepeating(kShine, flashInterval, flashInterval, [this] { ShineFrame(); });
}

void ShopDiamondProductScript::InitSpecialFrame() {
  const int pack = static_cast<int>(PackOf(productInfo));
  const bool popular = ShopModel::IsMostPopular(pack);
  const bool best = ShopModel::IsBestValue(pack);
  Show(specialBannerHolder, popular || best);
  Show(specialFrame, popular || best);
  // Most popular wins when a pack is both. With neither, the holder and the frame are hidden, so
  // the text and tints are left as they are.
  if (popular) {
    PanelKit::SetText(specialBannerText, PanelKit::L("MOST_POPULAR"));
    Tint(specialBannerTopSprite, SPECIAL_BANNER_TOP_MOST_POPULAR);
    Tint(specialBannerMiddleSprite, SPECIAL_BANNER_MIDDLE_MOST_POPULAR);
    Tint(specialBannerBottomSprite, SPECIAL_BANNER_BOTTOM_MOST_POPULAR);
  } else if (best) {
    PanelKit::SetText(specialBannerText, PanelKit::L("BEST_VALUE"));
    Tint(specialBannerTopSprite, SPECIAL_BANNER_TOP);
    Tint(specialBannerMiddleSprite, SPECIAL_BANNER_MIDDLE);
    Tint(specialBannerBottomSprite, SPECIAL_BANNER_BOTTOM);
  }
}

void ShopDiamondProductScript::InitFirstPurchaseBonus() {
  const bool first = productInfo.buyCount == 0;
  Show(strikedDiamondsTextHolder, first);
  Show(bonusSticker, first);
  if (platform::Sprite* icon = iconSprite.Get()) {
    platform::Vector3 at = icon->transform()->localPosition();
    at.y = first ? 0.29f : 0.4f;
    icon->transform()->SetLocalPosition(at);
    if (first) icon->transform()->SetLocalScale({1.25f, 1.25f, 1});
  }
  if (!first) return;
  PanelKit::SetText(strikedDiamondsText,
                    IAPModel::GetDefaultIAPTitle(PackOf(productInfo), productInfo.buyCount, true));
  RichTextLabel* struck = strikedDiamondsText.Get();
  if (platform::Sprite* line = strikeLine.Get(); line && struck) {
    // The text's bounds come from its mesh, so the mesh is rebuilt for the amount just set;
    // otherwise the line could take the width of the earlier text.
    struck->label()->ForceMeshUpdate();
    line->size.x = struck->label()->textBounds().x;
  }
  PanelKit::SetText(bonusStickerText, GetBonusStickerText());
}

std::string ShopDiamondProductScript::GetBonusStickerText() {
  // Rounded, not truncated: a multiplier of 0.29f is slightly under 0.29 and would otherwise show
  // as 28%.
  const int percent = static_cast<int>(
      std::lround(static_cast<double>(ServerVarsModel::firstTimeDiamondsBonusMult) * 100));
  const std::string p = std::to_string(percent) + "%";
  const std::string more = PanelKit::L("MORE");
  // Word order and emphasis differ by language: Korean puts the small word before the percentage,
  // Japanese shows only the percentage, and the rest put the small percentage first.
  switch (LocalizationModel::currentLanguage) {
    case Language::Korean: return "<size=6>" + more + "</size>\n" + p + "!";
    case Language::Japanese: return "<size=6>+" + p + "</size>";
    default: return "<size=6>" + p + "</size>\n" + more + "!";
  }
}

void ShopDiamondProductScript::InitVIPDesc() {
  const IAPItem pack = PackOf(productInfo);
  Show(reachNewVipBlock, pack == IAPItem::diamonds6);
  PanelKit::SetText(reachText, PanelKit::L("VIP_REACH"));
  // Empty points clear the whole line, so the icon and plus sign do not stand alone.
  const std::string points = VIPScreens::RewardText(pack);
  PanelKit::SetText(vipRewardDisplay,
                    points.empty() ? std::string() : "<sprite name=vip_points> +" + points);
}

void ShopDiamondProductScript::ShineFrame() {
  platform::GameObject* light = flashGo.Get();
  if (light == nullptr) return;
  platform::TweenService& tweens = platform::TweenService::Instance();
  // A sweep still running is dropped before the light returns to its start, so two moves never
  // pull on it together.
  tweens.Cancel(light);
  light->transform()->SetLocalPosition(flashStart);
  tweens.MoveLocal(light, flashEnd, flashDuration);
}
