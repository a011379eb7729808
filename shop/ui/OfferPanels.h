#pragma once
// The shop's panels outside its tab: the diamond funding panel (the diamond packs again, for a
// player short of diamonds), and the panels the home screen's offers open: a bundle's information panel (its contents, its
// delivery days, its price and store purchase), the complete-the-set offer (the pieces that finish a
// set, bought once for diamonds before its deadline), the diamond vault (its count, the lock until
// the purchase threshold, the store purchase) and the tri-fold sale (three discounted bundles
// under one countdown). Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formulas/ShopFormulas.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "shop/BundleOfferModel.h"
#include "shop/ShopBundleModel.h"
#include "ui/PanelScript.h"

class BundleOfferDismissSection;
class ImageDownloadScript;
class PanelSlider;
class ShopBundleDeliveryScheduleListItemScript;
class ShopBundleEquipmentInfoListItemScript;
class ShopBundleInfoBaseListItemScript;
class ShopBundlePreviewList;
class ShopBundleTitleListHolderScript;
class ShopBundleSelectionSlotListItemScript;
class RichTextLabel;
class ShopCostScript;
class TooltipButton;
namespace platform {
class Button;
class Sprite;
struct Texture;
}

namespace OfferPanels {
// The vault's picture by its count: 0 closed, 1 filled, 2 overflowing, 3 bursting.
int VaultPicture(int count, int threshold, int maximum);
// The undiscounted price's multiplier for a bundle at `productValue` percent off.
float UndiscountedMultiplier(double productValue);
// The countdown of an offer ending at `expire`; empty for none.
std::string Countdown(const char* formatId, const DateTime& expire);
}  // namespace OfferPanels

class BundleOfferInfoPanel final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/BundleOfferInfoPanel";
  platform::Handle<RichTextLabel> bundleContainsText, timerText, buyButtonCostText;
  // The set's name over the pieces, hidden when the first piece has no set.
  platform::Handle<platform::GameObject> equipmentSetNameContainer;
  platform::Handle<RichTextLabel> equipmentSetNameText;
  // A row per piece (its icon, name, rarity, level and bonus) in a list that scrolls.
  platform::Handle<platform::GameObject> equipmentList;
  std::vector<platform::Handle<ShopBundleEquipmentInfoListItemScript>> equipmentRows;
  platform::Handle<platform::Button> buyButton;
  platform::Handle<BundleOfferDismissSection> dismissArea;
  // The set's picture, once downloaded, and the banner's catch phrase.
  platform::Handle<platform::GameObject> bundleArtHolder;
  platform::Handle<RichTextLabel> bannerText;
  // The banner's plate and the glow behind its icon, in the set bundle's banner colours when its
  // record has them; the icon, once downloaded, fills its holder.
  platform::Handle<platform::Sprite> bannerPlate, bannerIconGlow;
  platform::Handle<platform::GameObject> bannerIconHolder;
  // The banner's own icon, shown until a downloaded one takes its place.
  platform::Handle<platform::Sprite> bannerDefaultIcon;
  // Tinted in the set bundle's colours when it has a record: the panel and its close button,
  // and the plate under the buy button.
  platform::Handle<platform::Sprite> bgSprite, closeButtonBgSprite, buttonSectionBgSprite;
  BundleOfferInfo record;
  // The two downloads have answered; the panel shows once both have.
  bool setArtTexture = false;
  bool setBannerTexture = false;
  std::function<void()> DownloadedArtReadyForShowEvent;

  // Hidden until the set's picture and the banner's icon have answered (the offer's input block
  // covers the wait), then shown and `artReady` called.
  void Init(const BundleOfferInfo& offer, std::function<void()> artReady);
  void UpdateArtAssetsState();
  void UpdateEquipmentSetText();
  void CreateEquipmentListItems();
  void BuyButtonHandler();
  void BuyButtonConfirmedHandler();
  void UpdateTimerText();
  // The colours of the bundle named after the set of the offer's first piece; none without
  // its record.
  void SetBgColors();
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

class DiamondVaultPanel final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/DiamondVaultPanel";
  platform::Handle<RichTextLabel> diamondCounter, valueStickerText, vaultInstructionDescr,
      buyButtonText, vipPointsText;
  // The count's share of the maximum, and the threshold's marked on it, with their amounts under
  // the marker and the bar's end. They only show: a drag moves neither.
  platform::Handle<PanelSlider> diamondSlider, unlockMarkerSlider;
  platform::Handle<RichTextLabel> markerMidText, markerEndText;
  // The padlock over the threshold's marker, shut below it and open from it on; a tap on it, or
  // on the buy button below the threshold, tells from how many diamonds the vault can be bought.
  platform::Handle<TooltipButton> lockToolTip;
  platform::Handle<platform::Sprite> lockedImage, unlockedImage;
  platform::Handle<platform::Sprite> vaultImage;
  platform::Handle<platform::Button> buyButton;
  platform::Handle<ShopCostScript> costScript;
  // Over the buy button while the vault is below its purchase threshold; the button stays tappable.
  platform::Handle<platform::GameObject> disableFade;

  void Init(const DiamondVaultOffer& vault);
  void UpdateMainDiamondVaultContent(int count, int threshold, int maximum);
  void UpdateLockContent(int count, int threshold, int maximum);
  void UpdateDiamondProgress(int count, int threshold, int maximum);
  void UpdateBuyButton(int count, int threshold);
  void OnBuyButtonClicked();
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

class TriFoldSaleOfferPanel final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/TriFoldSaleOfferPanel";
  struct Tile {
    // The bundle's name over its discount.
    platform::Handle<RichTextLabel> text;
    platform::Handle<platform::Button> buyButton;
    platform::Handle<RichTextLabel> buttonText;
    platform::Handle<ShopBundlePreviewList> preview;
    // "60%" over "OFF", and the price before the discount, struck out (no line without one).
    platform::Handle<RichTextLabel> discountText, offText, originalPriceText;
    platform::Handle<platform::Sprite> originalPriceStrike;
    // The price, or sold out, on the buy button.
    platform::Handle<ShopCostScript> shopCostScript;
    std::optional<ShopProductInfo> product;
  };
  platform::Handle<RichTextLabel> timerText;
  std::vector<Tile> tiles;
  platform::Handle<BundleOfferDismissSection> dismissArea;
  DateTime expire = DateTime::MaxValue;

  void Init(const TriFoldOffer& offer);
  void UpdateTimerText();
  void OnTileSelected(size_t index);
  // The tiles' discounts, prices and contents again, in the language.
  void UpdateLanguage(Language language) override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

class ShopBundleInfoPanel final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/ShopBundleInfoPanel";
  platform::Handle<RichTextLabel> buyButtonText;
  platform::Handle<platform::Button> buyButton;
  // What the bundle gives, in a list under the picture that scrolls: the equipment groups, then
  // the raid cards, the rewards and the reward slots, then the delivery days, under their heading.
  platform::Handle<RichTextLabel> descriptionText;
  platform::Handle<platform::GameObject> ContentContainer, equipmentList, itemGrid, deliveryList;
  std::vector<platform::Handle<ShopBundleTitleListHolderScript>> equipmentGroups;
  std::vector<platform::Handle<ShopBundleInfoBaseListItemScript>> itemRows;
  std::vector<platform::Handle<ShopBundleDeliveryScheduleListItemScript>> deliveryDays;
  // The value badge ("Value x4", or a discount) and the VIP points the purchase brings.
  platform::Handle<platform::GameObject> valueTextContainer;
  platform::Handle<RichTextLabel> valueText, valueTextAmount, vipRewardDisplay;
  // A bundle naming a raid card there is none of is refused: told, and the panel goes.
  bool refused = false;
  // A bundle shown with two pictures has them side by side over its contents; hidden otherwise.
  platform::Handle<platform::GameObject> splitImageHolder;
  platform::Handle<ImageDownloadScript> leftImageDownload, rightImageDownload;
  // One picture over the contents otherwise: the drawing the game ships under the bundle's
  // image name, or the downloaded picture the panel was opened with.
  platform::Handle<platform::Sprite> bundleSprite;
  // The bundle's colours tint the box and its close button, the secondary one the button plate.
  platform::Handle<platform::Sprite> bgSprite, closeButtonBgSprite, buttonSectionBgSprite;
  // Shown for a home screen's bundle offer only.
  platform::Handle<BundleOfferDismissSection> dismissArea;
  // One per reward slot of the bundle, in the list under the rewards.
  std::vector<platform::Handle<ShopBundleSelectionSlotListItemScript>> slotRows;
  ShopProductInfo product;
  std::shared_ptr<const ShopBundleInfo> record;

  void Init(const ShopProductInfo& shown, std::shared_ptr<const ShopBundleInfo> bundle,
            std::shared_ptr<const platform::Texture> art = nullptr);
  // The same with the shop pictures `leftImage` and `rightImage` side by side: a picture the
  // game ships shows at once, another is downloaded, the bundle's icon standing in for one that
  // does not come.
  void Init(const ShopProductInfo& shown, std::shared_ptr<const ShopBundleInfo> bundle,
            const std::string& leftImage, const std::string& rightImage);
  // The single picture: `art` when given, else the bundle's shipped drawing; hidden without one.
  void ShowBundleSprite(std::shared_ptr<const platform::Texture> art);
  bool IsPurchased() const;
  // The height the contents' rows take, top to bottom.
  float ContentHeight() const;
  // True when the store purchase started.
  bool BuyButtonHandler();
  // After a store purchase: takes the shop's current record of its product and closes once the
  // purchase sold it out, started its delivery or took it off the shop.
  void IAPPurchasedHandler(IAPItem item);
  void Start() override;
  void OnDestroy() override;

 private:
  void BuildContents();
  float LayOutContents();
  std::vector<platform::Connection> connections_;
  float contentHeight_ = 0;
};
using ShopBundleInfoPanelScript = ShopBundleInfoPanel;

class DiamondFundingPanel final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/DiamondFundingPanel";
  static constexpr size_t kMaxPacks = 6;
  struct Pack {
    platform::Handle<RichTextLabel> text;
    platform::Handle<platform::Button> buyButton;
    platform::Handle<RichTextLabel> buttonText;
    IAPItem item = IAPItem::None;
  };
  std::vector<Pack> packs;
  std::vector<ShopProductInfo> currentShopInfoList;

  void Init();
  void PopulateGrid();
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
DiamondFundingPanel* CreateDiamondFundingPanel();
// `art`: a downloaded picture of the bundle; none shows the drawing the game ships for it.
ShopBundleInfoPanel* CreateShopBundleInfoPanel(const ShopProductInfo& product,
                                               std::shared_ptr<const ShopBundleInfo> record,
                                               std::shared_ptr<const platform::Texture> art = nullptr);
// The same panel for a bundle shown with two pictures (a daily delivery's first two days).
ShopBundleInfoPanel* CreateShopBundleInfoSplitImagePanel(const ShopProductInfo& product,
                                                         std::shared_ptr<const ShopBundleInfo> record,
                                                         const std::string& leftImage,
                                                         const std::string& rightImage);
BundleOfferInfoPanel* CreateBundleOfferInfoPanel(const BundleOfferInfo& record, std::function<void()> artReady);
DiamondVaultPanel* CreateDiamondVaultPanel(const DiamondVaultOffer& offer);
TriFoldSaleOfferPanel* CreateTriFoldSalePanel(const TriFoldOffer& offer);
}  // namespace PanelFactory
