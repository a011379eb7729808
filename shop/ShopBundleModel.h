#pragma once
// The bundles of the store: one record per bundle id from the game-data document
// "ShopBundleInfo", with its contents, colours, pictures and choose-your-reward slots, and the
// list of rewards every bundle screen shows. The server grants from the same document.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/gfx/Color.h"
#include "rewards/RewardClass.h"
#include "rewards/RewardID.h"

class InfoDoc;
struct ShopProductInfo;

struct ParsedShopBundleInfo {
  std::string BundleID, Title, Description, LongDescription, MissedDescription;
  std::vector<std::vector<RewardClass>> SelectionSlotContents;
  std::string ProductCode;
  double ProductValue = 0, PriceInUSD = 0;
  int Diamonds = 0;
  std::vector<std::string> EquipmentIdStrings;
  int CraftingShards = 0, Relics = 0, FortuneWeapons = 0, ClanCrates = 0, PerkSets = 0;
  int PetsLvl1 = 0, PetsLvl5 = 0, SeasonalPetsLvl1 = 0, SeasonalPetsLvl5 = 0, SkillPoints = 0;
  int FortuneScrolls = 0;
  std::vector<std::string> RaidCardIdAmountStrings;
  int RaidPlayerXP = 0;
  std::string RewardString, DailyDeliveryID, StartDate;
  int DurationDays = 0, MaximumPurchaseCount = 0;
  bool RepeatOfferIfMissed = false;
  std::string BundleImageOverride;
  bool ShowPopup = false;
  int TabOrder = -1;
  std::string BundleGroup;
  platform::Color BgColor{0, 0, 0, 0}, BgColorSecondary{0, 0, 0, 0};
  std::string BannerCatchPhrase;
  platform::Color BannerCatchDescBGColor{0, 0, 0, 0}, BannerIconGlowColor{0, 0, 0, 0};
  bool HideIfGorakSoulsIsLocked = false, HideIfHolidayEventIsNotActive = false;
  int InfoDocOrder = -1;

  virtual ~ParsedShopBundleInfo() = default;
  virtual bool TryParse(const InfoDoc& doc, int row);
  static platform::Color ParseColor(const std::string& text);
  static bool IsUnset(const platform::Color& color);
};

struct ShopBundleRewardItem {
  RewardID RewardType = RewardID::None;
  ZVDouble Amount;
  std::optional<std::string> ItemId;
  std::string GetIconSpriteName() const;
  std::string GetShopRewardString() const;
};

// A raid card a bundle grants: the card's id name and its amount as the document writes it.
struct RaidCardBundleItem {
  std::string RaidCardId;
  std::string Amount;
  bool operator==(const RaidCardBundleItem&) const = default;
};

struct ShopBundleInfo : ParsedShopBundleInfo {
  std::optional<RewardClass> RewardsFromRewardString;

  ShopBundleInfo() = default;
  explicit ShopBundleInfo(const ParsedShopBundleInfo& parsed);
  std::vector<ShopBundleRewardItem> GetRewardItems() const;
  // The entries of RaidCardIdAmountStrings written "card:amount" with a card named; an empty
  // cell (one empty entry) or a malformed entry grants none. Whether the raid cards know the
  // name is theirs to say.
  std::vector<RaidCardBundleItem> RaidCardBundleItems() const;
  // The picture's name, cut to a plain name.
  std::string GetBundleImageBaseName() const;
  bool HasSelectionSlots() const { return !SelectionSlotContents.empty(); }
};

class ShopBundleModel final : public Singleton<ShopBundleModel> {
 public:
  static const std::vector<RewardID>& AllowedRewardStringTypes();

  std::map<std::string, std::shared_ptr<ShopBundleInfo>> allShopBundleInfo;
  std::map<std::string, std::shared_ptr<ParsedShopBundleInfo>> allParsedShopBundleInfo;

  void Awake() override { InitModel(); }
  void InitModel();
  // From a document's text (tests, the server's copy).
  void LoadDocument(const InfoDoc& doc);
  std::shared_ptr<const ShopBundleInfo> GetShopBundleInfo(const std::string& bundleID,
                                                          bool printError) const;
  std::shared_ptr<const ShopBundleInfo> GetShopBundleInfo(const ShopProductInfo* product,
                                                          bool printError) const;
};

// The shop's icon of a reward kind; empty for kinds it has none for.
std::string ShopIconSpriteName(RewardID type);
