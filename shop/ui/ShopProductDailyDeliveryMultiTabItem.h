#pragma once
// One bundle page of a two-tab daily-delivery row: the bundle's colours, the two pictures with
// the diamonds of the first two days, what it holds, its value, VIP points, price or sold-out
// state, and the titles that follow how far its delivery has come. A press opens the bundle's
// information panel with both pictures.
#include <functional>
#include <memory>
#include <string>

#include "shop/ShopBundleModel.h"
#include "shop/ui/ShopProductScript.h"

class ImageDownloadScript;
class ShopBundlePreviewList;
struct DailyDeliveryBundleInfo;

class ShopProductDailyDeliveryMultiTabItem : public ShopProductScript {
 public:
  static constexpr const char* kLeftImage = "DailyDeliveryStarterBundle1";
  static constexpr const char* kRightImage = "DailyDeliveryStarterBundle2";

  platform::Handle<ShopBundlePreviewList> previewListScript;
  platform::Handle<RichTextLabel> valueTextAmount;
  platform::Handle<RichTextLabel> vipRewardDisplay;
  platform::Handle<RichTextLabel> mainTitle, bottomDescr, dailyRewardListTitle;
  platform::Handle<ImageDownloadScript> leftImage, rightImage;
  platform::Handle<RichTextLabel> leftImageTitle, leftImageSubTitle, rightImageTitle,
      rightImageSubTitle;
  platform::Handle<platform::Sprite> mainBG, infoButtonBG, catchBannerBG;
  std::shared_ptr<const ShopBundleInfo> shopBundleInfo;
  // Whether the last Init had a record to show.
  bool hasProductInfo = false;

  void Init(const ShopProductInfo& info) override;
  void InitColorSettings(const ShopBundleInfo& record);
  bool IsPurchased() const;
  void UpdateText();
  void UpdateBundleTitles();
  void UpdateImageTitlesAndSubTitles();
  static int GetDiamondRewardOnGivenDay(const DailyDeliveryBundleInfo& record, int dayIndex);
  void OnIAPRefreshed();
  void ButtonPressedHandler() override;
  bool ShowBundleInfoPanel();
  void TryShowBundleInfo(const std::function<void()>& shown);
  // The delivery record of this page's bundle, or null.
  const DailyDeliveryBundleInfo* Delivery() const;
  // A bundle colour counts as set when it is not (nearly) all zero.
  static bool IsColorSet(const platform::Color& color);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection refreshed_;
};
