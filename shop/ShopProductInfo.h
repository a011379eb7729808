#pragma once
// One product of a shop reply or of the shop layout, read from its dictionary, and a whole
// section of such products. Display texts by item type come from here too.
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "formulas/ShopFormulas.h"
#include "foundation/DateTime.h"
#include "platform/net/Json.h"
#include "rewards/RewardClass.h"

struct Item {
  std::string uuid;
  std::string itemType = "none";
  std::string itemID;
  float level = 0;
  int count = 0;

  Item() = default;
  explicit Item(const platform::Json& productDict);
  Item(std::string type, std::string id, float lvl, int cnt, std::string uid);
  std::string ToString() const;
};

struct ShopProductInfo {
  std::string productType;
  Item item;
  std::string costType;
  IAPItem costIAPItem = IAPItem::None;
  int costAmount = 0;
  int buyCount = 0;
  int maxBuyCount = 0;
  DateTime ExpireTime = DateTime::MaxValue;
  platform::Json rawJSON = platform::Json::object();
  bool IsNew = false;
  bool IsMissedBundle = false;
  bool HomeScreen = false;
  bool ShowTimer = false;
  std::optional<std::string> SectionId;
  std::optional<RewardClass> Reward;

  ShopProductInfo() = default;
  explicit ShopProductInfo(const platform::Json& productDict);
  ShopProductInfo(const std::string& sectionId, const platform::Json& productDict);
  virtual ~ShopProductInfo() = default;

  const std::string& uuid() const { return item.uuid; }
  const std::string& itemType() const { return item.itemType; }
  const std::string& itemID() const { return item.itemID; }
  float level() const { return item.level; }
  int count() const { return item.count; }

  void CopyFromDict(const platform::Json& productDict);
  void SetBuyCount(int count) { buyCount = count; }
  bool NeedToShowBorder() const;
  std::string GetUIItemType() const;
  std::string GetUITitle(bool withColor) const;
  std::string GetUISubTitle() const { return ""; }
  std::string GetUICounts() const;
  std::string GetAnalyticsItemName() const;
  int GetFirstRewardCount() const;
};

struct TimedShopProductInfo : ShopProductInfo {
  DateTime StartDate = DateTime::MaxValue;
  DateTime EndDate = DateTime::MaxValue;
  explicit TimedShopProductInfo(const platform::Json& productDict);
  TimedShopProductInfo(const std::string& sectionId, const platform::Json& productDict);
};

template <typename T>
struct ShopSectionInfo {
  DateTime ExpireTime = DateTime::MinValue;
  std::map<std::pair<std::string, std::string>, T> ShopProductInfos;
  std::optional<std::string> UUID;
  std::string SectionId;

  static bool TryParse(const std::string& sectionId, const platform::Json& dict,
                       std::optional<ShopSectionInfo>& out);
  static std::map<std::string, ShopSectionInfo> ParseShopSections(const platform::Json& dict);
};

namespace ShopRecords {
// A date-time of a reply ("2020-07-18T17:07:00.752058"); `fallback` when it does not read.
DateTime ReadDate(const platform::Json& dict, const char* key, DateTime fallback);
// The perk of a perk item's id; None for anything else.
std::string PerkName(const std::string& serverId);
// A buy count: the value as text, read as a whole number; none when it does not read.
std::optional<int> ParseCount(const platform::Json& value);
}  // namespace ShopRecords

extern template struct ShopSectionInfo<ShopProductInfo>;
extern template struct ShopSectionInfo<TimedShopProductInfo>;
