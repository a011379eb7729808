#pragma once
// The shop's own state and its sales for the game's currencies: the chest table, the purchase
// tier, bundle-popup cooldowns, the chosen rewards of selection slots, the purchase of daily
// deals and chests (paid on the device, refunded when the server does not confirm in time) and
// the community pages' diamonds, which the server pays once per account. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/EnumNames.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/SaveDict.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"
#include "shop/ShopChestInfo.h"

class InfoDoc;
class ServerResponse;
// What a purchase's rewards are from, as the analytics name it (telemetry's list).
enum class ResourceItemType : std::int32_t;

#define IAP_TIER_MEMBERS(X) X(None, -1) X(LowTier, 1) X(MediumTier, 2) X(HighTier, 3)
ZV_ENUM(IAPTier, IAP_TIER_MEMBERS)

class ShopModel final : public Singleton<ShopModel>, public ISavableGlobal, public IServerSave {
 public:
  using Continue = std::function<void()>;
  using BeforeReward = std::function<void(Continue grant, int chestIndex)>;
  using Done = std::function<void(bool success, bool shopListReset)>;

  // A purchase not answered in this long lets the screen go; its answer still counts.
  static constexpr float kReplyTimeoutSeconds = 30;

  std::map<std::string, ShopChestInfo> allShopChestInfo;
  std::set<int> chestLevelSwitchStages;
  DateTime dailyDealExpireTime = DateTime::MaxValue;
  IAPTier Tier = IAPTier::LowTier;
  platform::Event<> OnIAPTierValueChanged;
  platform::Event<const std::string&, int, int> BundleSelectionSlotChangedDelegate;
  DateTime GlobalInfoBundlePopupCooldown = DateTime::MinValue;
  std::map<std::string, DateTime> InfoBundlePopupCooldown;
  std::map<std::string, std::vector<int>> bundleIdToSelectionsMap;
  // The bundle offers whose popup the player has seen ("item id/uuid"): the server marks an offer
  // new on every list until it is bought, so each offer pops up once.
  std::set<std::string> seenBundlePopups;
  static std::string BundlePopupKey(const std::string& itemID, const std::string& uuid) {
    return itemID + "/" + uuid;
  }
  // True the first time an offer asks: it is then kept as seen.
  bool TakeBundlePopup(const std::string& key) { return seenBundlePopups.insert(key).second; }

  // Shop items bought, and purchases answered or given up (the scripted player's counts).
  int itemsBought = 0;
  int purchasesAnswered = 0;

  void Awake() override;
  void OnDestroy() override;

  void LoadShopChestInfo(const InfoDoc& doc);
  const ShopChestInfo* GetShopChestInfo(const std::string& chestID) const;

  // Pays `cost` of `costType` ("diamonds" or "chest_token") and asks the server for the item;
  // any other cost type does nothing. The rewards are granted as from `resourceType`.
  void BuyItem(const std::string& serverNameItemID, const std::string& costType, int cost,
               ResourceItemType resourceType, BeforeReward callbackBeforeReward, Done callBack);
  static void ProcessRewards(const ServerResponse& response, const std::string& sourceType);
  bool IsBuying() const { return buying_ != 0; }

  void DoSocialFreeDiamond(const std::string& socialID);
  // The server's answer to a community page claim: its diamonds, told with a toast.
  void GiveSocialMediaDiamonds(const ServerResponse& reply);

  static ZVDouble GetRelicTotalAmount(int itemCount);
  static ZVDouble GetSeasonalRelicTotalAmount(int itemCount);

  void UpdatePopUpTimerCooldowns(const std::string& productID);
  void SyncPopUpTimerCooldownsWithShop(const std::set<std::string>& popupIds);
  void ParseIAPTier(const platform::Json& dict);
  static bool IsMostPopular(int iapItem) { return iapItem == 4; }
  static bool IsBestValue(int iapItem) { return iapItem == 6; }

  std::optional<std::vector<int>> GetSelectionIndexesForBundleId(const std::string& bundleId) const;
  int GetSelectionIndexForBundleIdSlot(const std::string& bundleId, int slotIndex) const;
  void SetSelectionIndexForBundleId(const std::string& bundleId, int slotIndex, int selectionIndex);

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& dict) override;
  void SaveToServer(platform::Json& dict) override;
  void LoadFromServer(const platform::Json& dict) override;

 private:
  void Refund(const std::string& costType, int cost);
  static void SetSocialFollowed(const std::string& socialID);
  void SetTier(IAPTier tier);

  int buying_ = 0;  // the generation of the purchase in flight, 0 for none
  int nextPurchase_ = 0;
  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> hookFills_;
};
