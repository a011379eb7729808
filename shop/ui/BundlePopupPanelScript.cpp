/*
 * Shows a timed bundle offer with its picture, banner, value badge, countdown and contents, and
 * leads on to the bundle's info panel. The builder lays out the parts with default looks; Init
 * then stores the product and its record, applies the record's colours and texts and starts a
 * one-second timer. The two longer Init forms add a downloaded picture or a named sprite around
 * the basic one. The main button opens the info panel, first fetching a picture if the sprite
 * sheet lacks it. The popup closes itself when the offer expires or its purchase limit is reached.
 */
#include "shop/ui/BundlePopupPanelScript.h"

#include <sstream>
#include <utility>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "server/ImageDownloader.h"
#include "shop/IAPModel.h"
#include "shop/ui/OfferPanels.h"
#include "shop/ui/ShopBundlePreviewList.h"
#include "shop/ui/ShopWidgetTemplates.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/ScreenBlocker.h"
#include "ui/ZVToolTransform.h"

namespace {

using PanelKit::L;
using platform::GameObject;
constexpr const char* kLog = "BundlePopup";
constexpr const char* kCollection = "ShopCollection";
constexpr const char* kDefaultBannerIcon = "BundleBannerDefaultIcon";

GameObject* BuildPopup(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("BundlePopupPanel", parent);
  auto* panel = root->AddComponent<BundlePopupPanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.6f, 8.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  auto* art = GameObject::Create("BundleArt", box)->AddComponent<platform::Sprite>();
  art->size = {4.0f, 2.6f};
  art->transform()->SetLocalPosition({0, 1.9f, -0.1f});
  panel->bundleArtSprite = art;
  GameObject* banner = PanelKit::AddGroup(box, "Banner", {0, 0.75f, -0.2f});
  panel->BannerContainer = banner;
  auto* bannerIcon = PanelKit::AddGroup(banner, "BannerIcon", {-2.1f, 0, 0})->AddComponent<platform::Sprite>();
  bannerIcon->size = {0.6f, 0.6f};
  bannerIcon->showName = false;
  // The icon has neither sprite nor texture yet; CreateBundleBanner switches it on once it has
  // given it one.
  bannerIcon->gameObject()->SetActive(false);
  panel->bannerIcon = bannerIcon;
  // The glow behind the icon, in the bundle's glow colour when it has one.
  auto* glow =
      PanelKit::AddGroup(banner, "BannerGlow", {-2.1f, 0, 0.02f})->AddComponent<platform::Sprite>();
  // At 0.72 against the icon's 0.6, the glow shows as a rim 0.06 wide on each side.
  glow->size = {0.72f, 0.72f};
  glow->color = {1, 1, 1, 0.35f};
  ShopWidgets::PlainPlate(glow);
  panel->bannerGlow = glow;
  // The catch phrase's band, in the bundle's catch colour when it has one.
  auto* band = PanelKit::AddGroup(banner, "BannerBg", {0.3f, 0, 0.05f})->AddComponent<platform::Sprite>();
  band->size = {4.2f, 0.45f};
  band->color = {0.55f, 0.12f, 0.16f, 1};
  ShopWidgets::PlainPlate(band);
  panel->bannerBg = band;
  panel->bannerText = PanelKit::AddText(banner, "BannerText", {0.3f, 0, 0}, {4.0f, 0.4f}, 0.13f);
  // Hidden until CreateBundleBanner fills it, so the default band is not seen empty.
  banner->SetActive(false);
  panel->mainText = PanelKit::AddText(box, "MainText", {0, -0.3f, -0.1f}, {5.0f, 1.6f}, 0.16f);
  GameObject* value = PanelKit::AddGroup(box, "Value", {1.9f, 3.1f, -0.2f});
  // The value's sticker, so its words stand out on the picture's corner.
  ShopWidgets::ValueSticker(value->AddComponent<platform::Sprite>(), {1.2f, 0.7f});
  panel->valueTextContainer = value;
  panel->valueText = PanelKit::AddText(value, "ValueText", {0, 0.15f, -0.05f}, {1.1f, 0.3f}, 0.12f);
  panel->valueTextAmount =
      PanelKit::AddText(value, "ValueAmount", {0, -0.15f, -0.05f}, {1.1f, 0.3f}, 0.16f);
  panel->timerText = PanelKit::AddText(box, "Timer", {0, -1.5f, -0.1f}, {5.0f, 0.4f}, 0.15f);
  // What the bundle holds, a row of its icons under the countdown.
  ShopBundlePreviewList* preview = ShopBundlePreviewList::BuildRow(box, {0, -1.98f, -0.1f}, 4.4f);
  preview->centred = true;
  panel->previewListScript = preview;
  GameObject* more = PanelTemplates::AddButton(box, "MoreInfo", {0, -2.8f, -0.1f}, {2.6f, 0.6f},
                                               {0.95f, 0.66f, 0.15f, 1});
  panel->buyButton = more->GetComponent<platform::Button>();
  ShopWidgets::PlainPlate(more->GetComponent<platform::Sprite>());
  // The bundle's colours tint the popup, its close button and the plate under its button.
  panel->bgSprite = box->GetComponent<platform::Sprite>();
  if (platform::Button* close = panel->smallCloseButton.Get())
    panel->closeButtonBgSprite = close->gameObject()->GetComponent<platform::Sprite>();
  auto* plate = PanelKit::AddGroup(box, "ButtonSectionBg", {0, -3.1f, -0.05f})->AddComponent<platform::Sprite>();
  plate->size = {5.6f, 1.8f};
  plate->showName = false;
  plate->color = {0.11f, 0.14f, 0.21f, 1};
  panel->buttonSectionBgSprite = plate;
  ShopWidgets::PlainPlate(panel->bgSprite.Get());
  ShopWidgets::PlainPlate(panel->closeButtonBgSprite.Get());
  ShopWidgets::PlainPlate(plate);
  if (platform::Transform* caption = more->transform()->Find("Text")) {
    panel->buttonText =
        platform::Handle<RichTextLabel>(caption->gameObject()->GetComponent<RichTextLabel>());
  }
  // Its pictures, bars and plates draw with the panel, over its box.
  PanelTemplates::DrawWithPanel(root);
  return root;
}

const platform::TemplateRegistration kPopup(BundlePopupPanelScript::kTemplatePath, BuildPopup);

// Tells a colour that was set from one left at all zeros, which callers take as "keep the built-in
// colour". Alpha counts as much as the others: opaque black (0, 0, 0, 1) sums to 1 and is used,
// while (0, 0, 0, 0) is not.
bool Visible(const platform::Color& c) {
  return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a >= 1e-10f;
}

// Default stream formatting drops trailing zeros and keeps six significant digits, so 2.0 gives
// "2" and 2.5 gives "2.5".
std::string General(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

void BundlePopupPanelScript::Start() {
  PanelScript::Start();
  if (platform::Button* more = buyButton.Get()) {
    connections_.push_back(more->onClick.Connect([this] { BuyButtonhandler(); }));
  }
  if (IAPModel* iap = IAPModel::instance()) {
    connections_.push_back(
        iap->iAPPurchasedDelegate.Connect([this](IAPItem item) { IAPPurchasedHandler(item); }));
  }
}

void BundlePopupPanelScript::OnDestroy() {
  // Stops the repeating countdown, whose callback captures this.
  CancelInvoke();
  connections_.clear();
  // A download that answers after the popup is gone calls no one: its block goes with the popup.
  if (infoBlock_ >= 0) ScreenBlocker::Remove(std::exchange(infoBlock_, -1));
  PanelScript::OnDestroy();
}

// The record is stored first because the colours, the preview, the banner and the texts all read
// it. UpdateLanguage does the first fill of the texts, including the countdown, so the popup is
// complete before the timer first fires.
void BundlePopupPanelScript::Init(const ShopProductInfo& product,
                                  std::shared_ptr<const ShopBundleInfo> record, bool missed) {
  shopProductInfo = product;
  shopBundleInfo = std::move(record);
  isMissedBundle = missed;
  SetBgColors();
  if (ShopBundlePreviewList* preview = previewListScript.Get(); preview && shopBundleInfo)
    preview->Init(*shopBundleInfo);
  CreateBundleBanner();
  SetTitle("BUNDLE_POPUP_PANEL_TITLE");
  UpdateLanguage(LocalizationModel::currentLanguage);
  // A repeated Init would otherwise leave two timers running. The first tick comes after one
  // second, as UpdateLanguage has just written the current time left.
  CancelInvoke(kTimer);
  InvokeRepeating(kTimer, 1, 1, [this] { UpdateTimerText(); });
}

void BundlePopupPanelScript::Init(const ShopProductInfo& product,
                                  std::shared_ptr<const ShopBundleInfo> record, bool missed,
                                  std::shared_ptr<const platform::Texture> art,
                                  std::shared_ptr<const platform::Texture> banner) {
  // Both textures must be in place before the basic Init runs: it creates the banner, which reads
  // bannerArtTexture and is set up only once, so a picture stored later would not reach it.
  bundleArtTexture = std::move(art);
  bannerArtTexture = std::move(banner);
  Init(product, std::move(record), missed);
  // The downloaded picture fills the art's place in place of the built-in sprite.
  if (platform::Sprite* sprite = bundleArtSprite.Get(); sprite && bundleArtTexture) {
    // The sprite is hidden rather than removed, since its parent, position and size are still read
    // below to place the holder. With no downloaded picture this block is skipped and the sprite
    // stays.
    sprite->gameObject()->SetActive(false);
    auto* holder = PanelKit::AddGroup(sprite->transform()->parent()->gameObject(),
                                      "BundleArtHolder", sprite->transform()->localPosition())
                       ->AddComponent<platform::RectTransform>();
    holder->sizeDelta = sprite->size;
    ZVTool::CreateSceneObjectFromTexture(bundleArtTexture, holder, true, true);
  }
}

void BundlePopupPanelScript::Init(const ShopProductInfo& product,
                                  std::shared_ptr<const ShopBundleInfo> record, bool missed,
                                  const std::string& spriteName,
                                  std::shared_ptr<const platform::Texture> banner) {
  // Stored ahead of the basic Init for the same reason as in the form above; the art sprite is not
  // read there, so it can be set afterwards.
  bannerArtTexture = std::move(banner);
  Init(product, std::move(record), missed);
  bundleSpriteName = spriteName;
  if (platform::Sprite* sprite = bundleArtSprite.Get()) {
    sprite->SetSprite(platform::SpriteCollection::Get(kCollection), spriteName);
  }
}

void BundlePopupPanelScript::SetBgColors() {
  // Colouring is all or nothing as to the plates: if one of the three is missing, none is tinted.
  // The two colours are independent, though, so a record with only a secondary colour changes just
  // the plate under the button.
  if (!bgSprite.Get() || !closeButtonBgSprite.Get() || !buttonSectionBgSprite.Get() ||
      !shopBundleInfo)
    return;
  if (Visible(shopBundleInfo->BgColor)) {
    bgSprite->color = shopBundleInfo->BgColor;
    closeButtonBgSprite->color = shopBundleInfo->BgColor;
  }
  if (Visible(shopBundleInfo->BgColorSecondary))
    buttonSectionBgSprite->color = shopBundleInfo->BgColorSecondary;
}

void BundlePopupPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  UpdateMainText();
  SetValueText();
  UpdateTimerText();
  UpdateBannerText();
  PanelKit::SetText(buttonText, L("MORE_INFO"));
}

void BundlePopupPanelScript::CreateBundleBanner() {
  // Later calls return here, so the icon and the band colours stay as first set; only the phrase
  // is rewritten, through UpdateLanguage. The flag is raised after the container check, so a call
  // without a container does not use up the one chance.
  if (bannerCreated_) return;
  GameObject* banner = BannerContainer.Get();
  if (banner == nullptr) return;
  bannerCreated_ = true;
  banner->SetActive(true);
  if (platform::Sprite* icon = bannerIcon.Get()) {
    // Without a picture of its own the banner shows its default icon.
    if (bannerArtTexture == nullptr)
      icon->SetSprite(platform::SpriteCollection::Get(kCollection), kDefaultBannerIcon);
    // Assigned even when null, in which case the default sprite set above is what shows.
    icon->texture = bannerArtTexture;
    icon->gameObject()->SetActive(true);
  }
  if (platform::Sprite* glow = bannerGlow.Get();
      glow && shopBundleInfo && Visible(shopBundleInfo->BannerIconGlowColor))
    glow->color = shopBundleInfo->BannerIconGlowColor;
  if (platform::Sprite* band = bannerBg.Get(); band && shopBundleInfo && Visible(shopBundleInfo->BannerCatchDescBGColor))
    band->color = shopBundleInfo->BannerCatchDescBGColor;
  UpdateBannerText();
}

void BundlePopupPanelScript::UpdateBannerText() {
  // UpdateLanguage can come before the banner exists, and there is then no phrase to write.
  if (!bannerCreated_) return;
  // A bundle without a catch phrase of its own takes the default one.
  const std::string phrase = shopBundleInfo ? shopBundleInfo->BannerCatchPhrase : std::string();
  PanelKit::SetText(bannerText, L(phrase.empty() ? "DEFAULT_BUNDLE_CATCH_DESC" : phrase));
}

void BundlePopupPanelScript::UpdateMainText() {
  if (!shopBundleInfo) return;
  // The title is enlarged to 140% on its own line, with the grey description beneath it. The
  // closing colour tag pairs with the one that COLORHEX_GRAYTEXT opens. A missed bundle swaps only
  // the description, not the title.
  PanelKit::SetText(
      mainText,
      "<size=140%>" + L(shopBundleInfo->Title) + "</size>\n" + ZVConst::COLORHEX_GRAYTEXT +
          L(isMissedBundle ? shopBundleInfo->MissedDescription : shopBundleInfo->LongDescription) +
          "</color>");
}

void BundlePopupPanelScript::SetValueText() {
  GameObject* container = valueTextContainer.Get();
  if (container == nullptr) return;
  // Hidden first, so a badge from an earlier Init does not linger when the new record has no value
  // to show. A value of 1 or less stays hidden; 3.5 shows as "x3.5".
  container->SetActive(false);
  if (!shopBundleInfo || !(shopBundleInfo->ProductValue > 1)) return;
  container->SetActive(true);
  PanelKit::SetText(valueText, L("SHOP_VALUE_BUNDLE"));
  PanelKit::SetText(valueTextAmount, "x" + General(shopBundleInfo->ProductValue));
}

void BundlePopupPanelScript::UpdateTimerText() {
  RichTextLabel* timer = timerText.Get();
  // MaxValue marks an offer without an end, so the countdown is hidden and the popup never expires
  // by time.
  if (shopProductInfo.ExpireTime == DateTime::MaxValue) {
    if (timer) timer->gameObject()->SetActive(false);
    return;
  }
  const TimeSpan left = shopProductInfo.ExpireTime - ZVTime::currentTimeUTC();
  // Exactly zero seconds left still shows the countdown. As the check runs once a second, an offer
  // with 0.4 seconds left is still shown, and the next tick, at about -0.6, closes the popup.
  if (left.TotalSeconds() < 0) {
    // The offer ran out: the popup goes without a word.
    CancelInvoke(kTimer);
    DestroyPanel();
    return;
  }
  if (timer) {
    timer->gameObject()->SetActive(true);
    timer->SetText(ZVTool::Format(L("ONE_TIME_OFFER_ENDS_IN"), ZVTool::ShowTimeSpan(left)));
  }
}

// Does not buy anything itself. The info panel opens at once, without a texture, when the sheet
// already holds the bundle's picture or there is no downloader. Otherwise the picture is requested
// first and the panel opens from the answer.
void BundlePopupPanelScript::BuyButtonhandler() {
  PanelKit::PlayTap();
  if (!shopBundleInfo) {
    ShowInfoPanel();
    return;
  }
  const std::string name = shopBundleInfo->GetBundleImageBaseName();
  platform::SpriteCollection* collection = platform::SpriteCollection::Find(kCollection);
  ImageDownloader* images = ImageDownloader::instance();
  if ((collection != nullptr && collection->HasFrame(name)) || images == nullptr) {
    ShowInfoPanel();
    return;
  }
  if (infoBlock_ >= 0) return;  // the picture is on its way
  // Holds input off while the download runs. The returned id is kept in infoBlock_, where a
  // negative value means no block is held; that also stops a second request.
  infoBlock_ = ScreenBlocker::Add(true, 0.5f);
  // The answer may come after the popup is destroyed, so the callback holds a handle and checks it
  // instead of capturing this.
  platform::Handle<BundlePopupPanelScript> self(this);
  images->GetShopImage(
      name, gameObject(),
      [self](ImageDownloader::TexturePtr texture) {
        BundlePopupPanelScript* panel = self.Get();
        if (panel == nullptr) return;
        // The exchange resets the id as it removes the block, so OnDestroy does not remove the
        // same block again.
        if (panel->infoBlock_ >= 0) ScreenBlocker::Remove(std::exchange(panel->infoBlock_, -1));
        // Without a texture no panel opens, but the block is already gone and infoBlock_ is back
        // at -1, so another tap can ask again.
        if (texture) panel->ShowInfoPanel(std::move(texture));
      },
      true);
}

// The art may be null, as it is on the direct paths from the button. The result is true only if
// the info panel was created; a missing record is logged and gives false.
bool BundlePopupPanelScript::ShowInfoPanel(std::shared_ptr<const platform::Texture> art) {
  if (!shopBundleInfo) {
    platform::LogError(kLog, "Shop Bundle Info was null when creating Shop Bundle Info Panel.");
    return false;
  }
  return PanelFactory::CreateShopBundleInfoPanel(shopProductInfo, shopBundleInfo, std::move(art)) != nullptr;
}

void BundlePopupPanelScript::IAPPurchasedHandler(IAPItem item) {
  // A limit of zero or less counts as no limit here, so such a purchase leaves the popup open, as
  // does a purchase of another item.
  if (item != shopProductInfo.costIAPItem || shopProductInfo.maxBuyCount <= 0) return;
  // The stored count does not yet include this purchase, hence the + 1. With a limit of 1 and a
  // count of 0, 1 >= 1 closes the popup; with a limit of 3 and a count of 1, 2 < 3 keeps it open.
  if (shopProductInfo.buyCount + 1 >= shopProductInfo.maxBuyCount) DestroyPanel();
}

BundlePopupPanelScript* PanelFactory::CreateBundlePopupPanel() {
  return Open<BundlePopupPanelScript>({.path = BundlePopupPanelScript::kTemplatePath});
}
