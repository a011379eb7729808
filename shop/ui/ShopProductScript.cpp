/*
 * Base of the shop's product tiles. Init stores the product, fills the tile by product type and
 * leaves two values behind, iapCategory and methodParam1. A press hands that pair to Dispatch,
 * which opens a panel or starts the purchase. Changes of language or relic bonus call Init again
 * with the stored product, so Init first undoes what an earlier run may have left. Derived tiles
 * call it and then write their own texts over the result.
 */
#include "shop/ui/ShopProductScript.h"

#include <algorithm>

#include "achievements/AchievementModel.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Button.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerVarsModel.h"
#include "shop/DailyDeliveryModel.h"
#include "shop/IAPModel.h"
#include "shop/ShopBundleModel.h"
#include "shop/ShopHooks.h"
#include "shop/ShopModel.h"
#include "shop/ui/OfferPanels.h"
#include "shop/ui/ShopCostScript.h"
#include "shop/ui/ShopItemInfoPanelScript.h"
#include "shop/ui/ShopSectionScript.h"
#include "shop/ui/ShopTabScript.h"
#include "telemetry/analytics/AnalyticsController.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"

namespace {

constexpr const char* kLog = "ShopProduct";
// Stand in for a sliced size that is present in the styles but can't be read as a whole number.
constexpr int kDefaultSlicedWidth = 332;
constexpr int kDefaultSlicedHeight = 512;

using PanelKit::L;

// Reads a field as text without throwing: 12 gives "12" and true gives "true". A missing field,
// null, a list or an object gives an empty string.
std::string Str(const platform::Json& j, const char* key) {
  if (!j.is_object() || !j.contains(key)) return {};
  const platform::Json& v = j[key];
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number() || v.is_boolean()) return v.dump();
  return {};
}

void SetLabel(const platform::Handle<RichTextLabel>& label, const std::string& text) {
  if (RichTextLabel* l = label.Get()) l->SetText(text);
}

// Takes a plain pointer so that the result of any handle's Get() can be passed, empty ones
// included.
void ShowObject(platform::Component* c, bool shown) {
  if (c != nullptr) c->gameObject()->SetActive(shown);
}

// The text key as a localised text in the language's font, the colour key as its colour; each
// only when present, and either shows the text (a template may hide it until a style gives it).
void StyleText(const platform::Handle<RichTextLabel>& label, const platform::Json& dict,
               const char* textKey, const char* colorKey) {
  RichTextLabel* l = label.Get();
  if (l == nullptr) return;
  if (dict.contains(textKey)) {
    l->gameObject()->SetActive(true);
    // The model sets the language's font together with the text; without it the text is translated
    // and the font stays.
    if (LocalizationModel* texts = LocalizationModel::instance) {
      texts->SetFontAndText(l, Str(dict, textKey), true);
    } else {
      l->SetText(L(Str(dict, textKey)));
    }
  }
  if (dict.contains(colorKey)) {
    // An unreadable colour leaves the old one, yet the label is still shown below, since the key
    // alone counts as a wish to show it.
    if (std::optional<platform::Color> c = platform::Color::FromHex(Str(dict, colorKey)))
      l->label()->color = *c;
    if (!l->gameObject()->activeSelf()) l->gameObject()->SetActive(true);
  }
}

void StyleSprite(const platform::Handle<platform::Sprite>& handle, const platform::Json& dict,
                 const char* collectionKey, const char* nameKey, const char* colorKey) {
  platform::Sprite* sprite = handle.Get();
  if (sprite == nullptr) return;
  // A picture needs both its collection and its name; one of them alone changes nothing.
  if (dict.contains(collectionKey) && dict.contains(nameKey)) {
    platform::SpriteCollection* collection =
        ShopTabScript::GetCollectionDataFromKey(Str(dict, collectionKey));
    if (!sprite->SetSprite(collection, Str(dict, nameKey)))
      platform::LogWarning(kLog, "no sprite " + Str(dict, nameKey) + " in " + collection->name());
  }
  // Independent of the picture: a colour alone tints whatever sprite the tile already has.
  if (dict.contains(colorKey)) {
    if (std::optional<platform::Color> c = platform::Color::FromHex(Str(dict, colorKey)))
      sprite->color = *c;
  }
}

int Dimension(const platform::Json& dict, const char* key, int fallback) {
  const std::string text = Str(dict, key);
  try {
    size_t used = 0;
    const int value = std::stoi(text, &used);
    // The whole text must have been read. "512" passes, while "512px" and "3.5" stop early and
    // fall back. Empty text and numbers too large for an int make stoi throw and fall back as
    // well.
    if (used == text.size()) return value;
  } catch (...) {
  }
  platform::LogWarning(kLog, std::string(key) + " is not a whole number: " + text);
  return fallback;
}

bool CanBuy(const ShopProductInfo& info) {
  // A limit of 0 can't be bought here, since 0 < 0 is false.
  return info.buyCount < info.maxBuyCount;
}

}  // namespace

void ShopProductScript::BindButton() {
  // Init and Start both come here, in whichever order they run; the check keeps a press from being
  // handled twice.
  if (click_.IsConnected()) return;
  if (platform::Button* b = button.Get()) {
    // The handle is looked up at the time of the press, so a press that finds the tile gone does
    // nothing. ButtonPressedHandler is virtual, so a derived tile's own version answers.
    platform::Handle<ShopProductScript> self(this);
    click_ = b->onClick.Connect([self] {
      if (ShopProductScript* product = self.Get()) product->ButtonPressedHandler();
    });
  }
}

void ShopProductScript::Start() {
  BindButton();
  if (LocalizationModel* texts = LocalizationModel::instance; texts && !language_.IsConnected()) {
    // Init is virtual too, so a derived tile redoes all of its texts and not just the base's.
    language_ = texts->LanguageChangedDelegate.Connect([this](Language) { Init(productInfo); });
  }
  // A relic pack's amount follows the prestige bonus.
  if (BonusModel* bonuses = BonusModel::instance(); bonuses && !bonus_.IsConnected()) {
    bonus_ = bonuses->bonusUpdatedDelegate.Connect([this](BonusType type, const ZVDouble&) {
      // Other bonuses and other items are left alone, which spares the rest of the shop a refill
      // at each bonus change.
      if (type == BonusType::PrestigeRelic && productInfo.itemType() == "relics") Init(productInfo);
    });
  }
}

void ShopProductScript::OnDestroy() {
  CancelInvoke();
  click_.Disconnect();
  // This handler and the bonus one capture this directly, unlike the click, so they must not
  // outlive the tile.
  language_.Disconnect();
  bonus_.Disconnect();
}

void ShopProductScript::SetShopSection(ShopSectionScript* section) {
  shopSection = section;
}

void ShopProductScript::SetHidden(bool hidden) {
  gameObject()->SetActive(!hidden);
}

bool ShopProductScript::IsShown() const {
  return gameObject()->activeSelf();
}

// The mark itself is the state: a tile without a purchased icon answers false even when it is
// bought out.
bool ShopProductScript::IsPurchasedShown() const {
  const platform::Sprite* mark = purchasedIcon.Get();
  return mark != nullptr && mark->gameObject()->activeSelf();
}

void ShopProductScript::Init(const ShopProductInfo& info) {
  BindButton();
  // The argument can be productInfo itself, as the language and bonus handlers pass it, so nothing
  // above may clear that member.
  productInfo = info;
  UUID = info.uuid();
  // Reset for types that no branch below handles, such as chests; a press must not repeat the
  // purchase of an earlier product.
  iapCategory = IAPCategory::None;
  methodParam1 = std::monostate{};
  SetHidden(false);
  // This and the next line undo SetAsPurchased, in case the tile was bought out before.
  if (platform::Sprite* mark = purchasedIcon.Get()) mark->gameObject()->SetActive(false);
  if (RichTextLabel* count = countText.Get()) count->gameObject()->SetActive(true);
  const std::string& type = info.productType;
  if (type == "daily_deal" || type == "challenge_daily_deal") {
    if (platform::Sprite* icon = iconSprite.Get()) {
      ShopTabScript::SetSpriteByItem(icon, info.item);
      // The item's picture is drawn by the tab's camera, as its row is.
      icon->gameObject()->SetLayer(gameObject()->layer());
    }
    SetLabel(title, L(info.GetUITitle(false)));
    SetLabel(subTitle, info.GetUISubTitle());
    ShowObject(iconBorder.Get(), info.NeedToShowBorder());
    SetLabel(countText, info.GetUICounts());
    // The whole product is kept, because Dispatch checks its purchase counts and hands it to the
    // panel.
    methodParam1 = info;
    iapCategory =
        type == "challenge_daily_deal" ? IAPCategory::ChallengeDailyDeal : IAPCategory::DailyDeal;
  } else if (type == "iap") {
    const IAPItem item = ShopFormulas::ItemFromName(info.itemID());
    if (platform::Sprite* icon = iconSprite.Get()) {
      icon->transform()->SetLocalScale({1.375f, 1.375f, 1});
      // The sprite has the same name as the enum value, so a new store item needs a picture named
      // after it.
      icon->SetSprite(platform::SpriteCollection::Get("ShopCollection"),
                      std::string(EnumName(item)));
    }
    if (ShopCostScript* cost = costScript.Get()) cost->SetIAPCost(item);
    SetLabel(title, IAPModel::GetDefaultIAPTitle(item, info.buyCount, false));
    iapCategory = IAPCategory::BuyIAP;
    methodParam1 = item;
  } else if (type == "social") {
    ShowObject(iconTextBottom.Get(), true);
    ShowObject(subTitle.Get(), true);
    const std::string& id = info.itemID();
    const AchievementModel* achievements = AchievementModel::instance();
    // These three are not offered, and the tile hides. The rest of the branch still runs, and the
    // hidden state is reported at the end of Init.
    if (id == "facebook" || id == "twitter" || id == "instagram") {
      SetHidden(true);
    } else if (id == "reddit") {
      SetSocialMediaProduct("Reddit", "REDDIT_PERK_DESC", ServerVarsModel::redditFollowDiamonds,
                            "PerkReddit", achievements && achievements->redditFollow, false);
    } else if (id == "discord") {
      SetSocialMediaProduct("Discord", "DISCORD_PERK_DESC", ServerVarsModel::discordFollowDiamonds,
                            "PerkDiscord", achievements && achievements->discordFollow, false);
    } else if (id == "rategame") {
      // Passed as not collected, so this tile doesn't hide itself after use as the two above do.
      SetSocialMediaProduct(L("RATE_GAME"), "RATEGAME_PERK_DESC", ServerVarsModel::rateGameDiamonds,
                            "PerkRateGame", false, true);
    }
    if (platform::Sprite* icon = iconSprite.Get())
      icon->transform()->SetLocalScale({1.5f, 1.5f, 1});
    if (ShopCostScript* cost = costScript.Get()) cost->SetFreeCost();
    iapCategory = IAPCategory::Social;
    methodParam1 = id;
  } else if (type == "special_bundle" || type == "daily_delivery_bundle") {
    // Nothing is drawn for bundles here beyond the common steps below; their own tiles add the
    // rest.
    iapCategory = IAPCategory::SpecialBundle;
    methodParam1 = info.uuid();
  }
  // A limit of 0 means no sold-out mark: 3 bought of 3 shows it, 3 bought of 0 does not.
  if (info.maxBuyCount > 0 && info.buyCount >= info.maxBuyCount) SetAsPurchased();
  // Runs for every type, also after a branch has already given the cost its store price or made it
  // free.
  if (ShopCostScript* cost = costScript.Get()) cost->SetCost(info);
  // Comes late so that the server's titles, colours and pictures replace the ones chosen by type.
  ApplyCustomStyles(info.rawJSON);
  // A hidden product tells its section, which hides when none is left.
  if (!IsShown()) ProductVisibilityChangedDelegate.Invoke(*this);
}

void ShopProductScript::ApplyCustomStyles(const platform::Json& dict) {
  // A product without style data keeps its look.
  if (!dict.is_object()) return;
  StyleText(title, dict, "product_title", "product_title_color");
  StyleText(subTitle, dict, "product_subtitle", "product_subtitle_color");
  StyleSprite(backgroundSprite, dict, "product_background_collection", "product_background_name",
              "product_background_color");
  StyleSprite(backgroundSlicedSprite, dict, "product_background_sliced_collection",
              "product_background_sliced_name", "product_background_sliced_color");
  // A sliced picture's size is in pixels.
  if (platform::Sprite* sliced = backgroundSlicedSprite.Get()) {
    // Width and height are separate: a style that names one of them leaves the other as it is.
    if (dict.contains("product_background_sliced_dimension_x")) {
      sliced->dimensions.x = static_cast<float>(
          Dimension(dict, "product_background_sliced_dimension_x", kDefaultSlicedWidth));
    }
    if (dict.contains("product_background_sliced_dimension_y")) {
      sliced->dimensions.y = static_cast<float>(
          Dimension(dict, "product_background_sliced_dimension_y", kDefaultSlicedHeight));
    }
  }
  StyleSprite(iconSprite, dict, "icon_collection", "icon_name", "icon_color");
  StyleText(iconTextTop, dict, "icon_top_text", "icon_top_text_color");
  StyleText(iconTextBottom, dict, "icon_top_text", "icon_top_text_color");
  if (dict.contains("product_value")) {
    ShowObject(valueText.Get(), true);
    SetLabel(valueText, ZVTool::Format(L("SHOP_VALUE"), Str(dict, "product_value")));
  }
  // Colours the value but, unlike StyleText, does not show a hidden label.
  if (dict.contains("product_value_color")) {
    if (RichTextLabel* value = valueText.Get()) {
      if (auto c = platform::Color::FromHex(Str(dict, "product_value_color")))
        value->label()->color = *c;
    }
  }
}

// Count and mark swap places; Init swaps them back for the next product.
void ShopProductScript::SetAsPurchased() {
  ShowObject(countText.Get(), false);
  ShowObject(purchasedIcon.Get(), true);
}

void ShopProductScript::ButtonPressedHandler() {
  PanelKit::PlayTap();
  // With None the press is heard but has no further effect.
  if (iapCategory != IAPCategory::None) Dispatch(iapCategory, methodParam1);
}

// Call it after Init, because a style with sliced dimensions would set the background size again.
// The labels get more width and the value moves to the right; other sizes and positions stay.
void ShopProductScript::MakeFullWidth() {
  if (platform::Sprite* sliced = backgroundSlicedSprite.Get()) sliced->dimensions = {1020, 500};
  for (const auto* label : {&title, &subTitle}) {
    if (RichTextLabel* l = label->Get()) l->label()->size.x = 9;
  }
  if (RichTextLabel* value = valueText.Get()) {
    platform::Vector3 at = value->transform()->localPosition();
    at.x = 3.55f;
    value->transform()->SetLocalPosition(at);
  }
}

void ShopProductScript::SetSocialMediaProduct(const std::string& titleText,
                                              const std::string& descKey, int diamonds,
                                              const std::string& iconName, bool collected,
                                              bool setTitleFont) {
  // Returns to Init, which still sets price and category and then reports the tile as hidden.
  if (collected) {
    SetHidden(true);
    return;
  }
  if (RichTextLabel* t = title.Get()) {
    // Set for the one title that is translated; the other two are fixed names and keep the label's
    // font.
    if (setTitleFont)
      t->SetFontAsset(LocalizationModel::instance ? LocalizationModel::instance->fontDefault : "");
    t->SetText(titleText);
  }
  if (platform::GameObject* mark = notificationIcon.Get()) mark->SetActive(true);
  // The reward appears twice, inside the translated description and as a bare number with the
  // diamond picture.
  SetLabel(iconTextBottom, ZVTool::Format(L(descKey), std::to_string(diamonds)));
  if (platform::Sprite* icon = iconSprite.Get()) {
    icon->SetSprite(platform::SpriteCollection::Get("ShopCollection"), iconName);
  }
  SetLabel(subTitle, std::to_string(diamonds) + "<sprite name=diamond_big>");
}

// Each category expects one type in param: a string for bundles and social rewards, a whole
// product for the two kinds of deal, an IAPItem for store purchases. Given any other type, get_if
// yields null and no purchase starts.
void ShopProductScript::Dispatch(IAPCategory category, const MethodParam& param) {
  switch (category) {
    case IAPCategory::SpecialBundle: {
      const std::string* uuid = std::get_if<std::string>(&param);
      // A bundle press ends in the log here; a tile that should open something overrides
      // ButtonPressedHandler.
      platform::LogInfo(kLog, "Buy special bundle uuid:" + (uuid ? *uuid : std::string()));
      return;
    }
    case IAPCategory::DailyDeal: {
      const ShopProductInfo* info = std::get_if<ShopProductInfo>(&param);
      // The counts are those of the last Init, so a tile has to be filled again before it notices
      // a purchase.
      if (info == nullptr || !CanBuy(*info)) return;
      if (PanelFactory::CreateShopItemInfoPanel(*info) != nullptr) return;
      // Without its panel the deal is bought at once.
      if (ShopModel* shop = ShopModel::instance()) {
        // The callback captures nothing, so it can come back after the tile is gone.
        shop->BuyItem(info->uuid(), info->costType, info->costAmount, ResourceItemType::DailyDeals, nullptr,
                      [](bool ok, bool reset) {
                        if (!ok)
                          platform::LogInfo(
                              kLog, reset ? "the shop list was reset" : "the purchase failed");
                      });
      }
      return;
    }
    case IAPCategory::BuyIAP:
      if (const IAPItem* item = std::get_if<IAPItem>(&param)) {
        if (IAPModel* iap = IAPModel::instance()) iap->PurchaseIAP(*item, "", std::nullopt);
      }
      return;
    case IAPCategory::Social:
      if (const std::string* id = std::get_if<std::string>(&param)) {
        if (ShopModel* shop = ShopModel::instance()) shop->DoSocialFreeDiamond(*id);
      }
      return;
    case IAPCategory::ChallengeDailyDeal: {
      // The challenge run's own shop sells these, through its own panel.
      const ShopProductInfo* info = std::get_if<ShopProductInfo>(&param);
      // The same limit applies as for ordinary daily deals: 1 bought of 1 opens nothing.
      if (info != nullptr && CanBuy(*info)) ShopHooks::Get().openChallengeDailyDealPanel(*info);
      return;
    }
    case IAPCategory::None: return;
  }
}

// Builds a name from the product alone and touches no widget. A crate's text key uses the first
// six characters of its id, so abcdef_1 and abcdef_2 both look up SHOP_CHEST_abcdef; a shorter id
// is used whole.
std::string ShopProductScript::StandInName(const ShopProductInfo& info) {
  std::string name;
  if (info.productType == "chest") {
    // The crates of every stage band share their kind's name.
    name = info.itemID() == "mystery_chest" ? L("MYSTERY_CHEST")
                                            : L("SHOP_CHEST_" + info.itemID().substr(0, 6));
  } else if (info.itemType() == "special_bundle") {
    auto bundle = ShopBundleModel::instance()
                      ? ShopBundleModel::instance()->GetShopBundleInfo(&info, false)
                      : nullptr;
    // Without a bundle model or a matching bundle, the raw id serves as the name.
    name = bundle ? L(bundle->Title) : info.itemID();
  } else {
    name = L(info.GetUITitle(false)) + " " + info.GetUICounts();
  }
  // Tests the product type and not the item type, so this second line is added to whichever name
  // was chosen above.
  if (info.productType == "daily_delivery_bundle") {
    const ShopBundleModel* bundles = ShopBundleModel::instance();
    const DailyDeliveryModel* deliveries = DailyDeliveryModel::instance();
    auto bundle = bundles ? bundles->GetShopBundleInfo(&info, false) : nullptr;
    const DailyDeliveryBundleInfo* delivery =
        bundle && deliveries ? deliveries->GetBundleInfo(bundle->DailyDeliveryID) : nullptr;
    // A delivery under way is bought: it shows how far it has come.
    if (delivery && delivery->IsDeliveringNow) {
      // An index below 0 is shown as 0, so -1 of 7 days reads (0/7) and 3 of 7 reads (3/7).
      name += "\n" + L("YOUR_DELIVERY_IS_UNDER_WAY") + " (" +
              std::to_string(std::max(0, delivery->DeliveryIndex)) + "/" +
              std::to_string(delivery->dailyReward.size()) + ")";
    } else if (delivery) {
      // When no delivery is running, the second line gives its length in days; with no delivery
      // record the name stays on one line.
      name += "\n" + ZVTool::Format(L("DAILY_DELIVERY_NUM_DAYS"),
                                    std::to_string(delivery->dailyReward.size()));
    }
  }
  return name;
}
