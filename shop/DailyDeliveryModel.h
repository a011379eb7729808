#pragma once
// The daily deliveries: bundles bought once whose rewards the server hands out a day at a time.
// The server keeps the schedule and delivers; this keeps, per delivery, the day-by-day rewards
// and how far it has come, as the shop lists report them, and rearranges each shop list before
// the shop merges it: a single delivery shows among the special bundles, a two-bundle group
// whose bundles are both being delivered moves to the purchased deliveries. Main thread only.
#include <map>
#include <optional>
#include <string>

#include "foundation/Singleton.h"
#include "platform/net/Json.h"
#include "rewards/RewardClass.h"

struct DailyDeliveryBundleInfo {
  std::map<int, RewardClass> dailyReward;
  int DeliveryIndex = -1;
  bool IsDeliveringNow = false;

  // Every day handed out: the server's index has reached the number of days.
  bool CompletedDelivery() const { return static_cast<int>(dailyReward.size()) <= DeliveryIndex; }
  // Every key of `bundleSchedule` read as a decimal day; a key that is no whole number is logged
  // and left out.
  static DailyDeliveryBundleInfo ParseScheduleDict(const platform::Json& bundleSchedule);
};

class DailyDeliveryModel final : public Singleton<DailyDeliveryModel> {
 public:
  std::map<std::string, DailyDeliveryBundleInfo> dailyDeliveryBundles;

  void UpdateFromShopListResponse(const platform::Json& shopDict);
  void UpdateDailyBundlesFromResponse(const platform::Json* section);
  // Applied to a reply before the shop reads it, in this order.
  static void ShopServerResponseMultiTabPreprocessing(platform::Json& shopDict);
  static void ShopServerResponseSingleBundlePreprocessing(platform::Json& shopDict);
  // Both, in order.
  static void Preprocess(platform::Json& shopDict);
  // The "products" list of a section, made when missing; null when "products" is no list.
  static platform::Json* GetOrCreateShopSectionWithProductListInShopDict(const std::string& sectionKey,
                                                                         platform::Json& shopDict);
  const DailyDeliveryBundleInfo* GetBundleInfo(const std::string& bundleKey) const;
};
