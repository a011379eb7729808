#pragma once
// The offers the home screen's offer button advertises: the home-screen products of the shop
// lists (among them the three tri-fold products and the diamond vault) and the complete-the-set
// offer of its own section; which of them show now and in which order, when the list is looked
// at again, what the player dismissed and until when, the diamond vault's count, and the
// complete-the-set offer's purchase for diamonds. Main thread only.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/SaveDict.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/gfx/Texture.h"
#include "platform/net/Json.h"
#include "player/EquipmentID.h"
#include "shop/ShopProductInfo.h"

class EquipmentInfo;
class BundleOfferModel;

struct BundleOfferInfo {
  std::string ItemId;
  int DiamondCost = -1;
  std::vector<EquipmentID> Equipments;
  DateTime ExpireTime = DateTime::MinValue;
  std::string bundleID = "COMPLETE_EQUIPMENT_SET";
  static std::optional<BundleOfferInfo> TryParse(const platform::Json& dict);
};

class HomeOffer {
 public:
  using TexturePtr = std::shared_ptr<const platform::Texture>;
  std::string ID;
  DateTime ExpireTime = DateTime::MinValue;
  int Value = 0;
  TexturePtr iconTexture;
  std::string iconSprite;  // a sprite of the atlas, when there is no texture

  virtual ~HomeOffer() = default;
  void SetIconTexture(TexturePtr texture) { iconTexture = std::move(texture); }
  void SetIconSprite(const std::string& sprite) { iconSprite = sprite; }
  virtual void OnOfferSelected() = 0;
  virtual bool IsOfferReady() const = 0;
  virtual bool ShouldDisplayTimer() const = 0;
  virtual bool DisplayPriceTag() const = 0;
};

class CompleteTheSetOffer final : public HomeOffer {
 public:
  explicit CompleteTheSetOffer(BundleOfferInfo info);
  BundleOfferInfo offerInfo;
  void OnOfferSelected() override;
  bool IsOfferReady() const override { return true; }
  bool ShouldDisplayTimer() const override { return true; }
  bool DisplayPriceTag() const override { return true; }
};

class BundleHomeOffer final : public HomeOffer {
 public:
  explicit BundleHomeOffer(ShopProductInfo info);
  ShopProductInfo offerInfo;
  TexturePtr bannerTexture;
  void OnOfferSelected() override;
  bool IsOfferReady() const override { return offerInfo.buyCount < offerInfo.maxBuyCount; }
  bool ShouldDisplayTimer() const override { return offerInfo.ShowTimer; }
  bool DisplayPriceTag() const override { return true; }
};

class TriFoldOffer final : public HomeOffer {
 public:
  explicit TriFoldOffer(const ShopProductInfo& first);
  std::array<std::optional<ShopProductInfo>, 3> Offers;
  void SetProductOffer(const ShopProductInfo& info);
  static bool IsTriFoldOffer(IAPItem item);
  static bool IsTriFoldOffer(const ShopProductInfo& info) { return IsTriFoldOffer(info.costIAPItem); }
  std::string GetCombineProductId() const;
  void OnOfferSelected() override;
  bool IsOfferReady() const override;
  bool ShouldDisplayTimer() const override { return true; }
  bool DisplayPriceTag() const override { return false; }
};

class DiamondVaultOffer final : public HomeOffer {
 public:
  DiamondVaultOffer(const ShopProductInfo& info, const BundleOfferModel& model);
  ShopProductInfo DiamondVaultInfo;
  static bool IsDiamondVaultOffer(IAPItem item) { return item == IAPItem::diamondvault; }
  static bool IsDiamondVaultOffer(const ShopProductInfo& info) { return IsDiamondVaultOffer(info.costIAPItem); }
  int DiamondCount() const;
  DateTime CooldownExpireTime() const;
  void SetProductOffer(const ShopProductInfo& info) { DiamondVaultInfo = info; }
  void OnOfferSelected() override;
  bool IsOfferReady() const override;
  bool ShouldDisplayTimer() const override { return false; }
  bool DisplayPriceTag() const override { return false; }

 private:
  const BundleOfferModel* model_;
};

class BundleOfferModel final : public Singleton<BundleOfferModel>, public ISavableGlobal {
 public:
  platform::Event<> OnOffersChanged;
  // Regular offers by item id, in the order they first came.
  std::vector<std::pair<std::string, std::shared_ptr<HomeOffer>>> allHomeOffers;
  std::vector<std::shared_ptr<HomeOffer>> CurrentOffers;
  std::shared_ptr<CompleteTheSetOffer> completeTheSet;
  std::shared_ptr<TriFoldOffer> TriFoldHomeOffer;
  std::shared_ptr<DiamondVaultOffer> DiamondVaultHomeOffer;
  int DiamondVaultCount = 0;
  DateTime DiamondVaultCooldownTime = DateTime::MaxValue;
  std::string completeTheSetOfferIcon = "offer_complete_set";
  std::string trifoldOfferIcon = "offer_trifold";
  std::string diamondVaultOfferIcon = "offer_diamond_vault";
  std::string customBundleTexture = "offer_custom_bundle";
  std::map<std::string, DateTime> dismissedOffers;

  // The panels an offer opens; the home screen's panels set these. Without one the tap is logged.
  std::function<void(const CompleteTheSetOffer&, std::function<void()> artReady)> openCompleteTheSetPanel;
  std::function<void(const BundleHomeOffer&)> openBundleInfoPanel;
  std::function<void(const TriFoldOffer&)> openTriFoldPanel;
  std::function<void(const DiamondVaultOffer&)> openDiamondVaultPanel;

  bool IsCompleteTheSetOfferAvailable() const { return completeTheSet != nullptr; }
  // The time of the next scheduled look at the list (the game clock's UTC).
  DateTime NextUpdateTime() const { return nextUpdate_; }

  void Awake() override;
  void OnDestroy() override;

  void UpdateOfferList();
  void ClearAllOffers();
  void ParseAndAddShopBundleOffer(const platform::Json& productDict);
  void UpdateCompleteTheSetOffer(const platform::Json* dict);
  void AddTrifoldOffer(const ShopProductInfo& info);
  void AddDiamondVaultOffer(const ShopProductInfo& info);
  void AddRegularBundleOffer(const ShopProductInfo& info);
  void CheckCompleteTheSetOfferExpired();
  void DisableCompleteTheSetOffer();
  // Pays the diamonds, then asks the server; refunded when it does not sell.
  void PurchaseCompleteTheSetBundleOffer(const BundleOfferInfo& record, std::function<void(bool)> callback);
  void DismissOffer(const std::string& bundleID);

  void IncrementDiamondVault(int amount);
  bool IsDiamondVaultBundleAvailable() const;
  bool IsDiamondVaultIncrementAvailable(int prestigeStage, int maxPrestigeStage) const;

  void EquipmentRewardedHandler(const EquipmentInfo* equipment, const std::string& source);
  void iAPPurchasedHandler();

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;

  static constexpr float kReplyTimeoutSeconds = 30;

 private:
  void SetCompleteTheSet(std::shared_ptr<CompleteTheSetOffer> offer);
  HomeOffer* FindRegular(const std::string& id) const;

  DateTime nextUpdate_ = DateTime::MaxValue;
  int buying_ = 0;
  int nextPurchase_ = 0;
  std::vector<platform::Connection> connections_;
};
