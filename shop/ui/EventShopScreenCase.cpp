/*
 * Turns a list of bundle ids into a shop's list reply, taking prices, limits and rewards from the
 * bundle model and stamping the same end date on each product. An id with no record is logged and
 * skipped, so the reply can be shorter than the list, or empty.
 */
#include "shop/ui/EventShopScreenCase.h"

#include "platform/core/Log.h"
#include "shop/ShopBundleModel.h"

platform::Json EventShopScreenCase::ShopList(const EventShopModel::Key& shop,
                                             const std::vector<std::string>& bundleIds,
                                             const std::string& expireAt, int bought) {
  platform::Json products = platform::Json::array();
  const ShopBundleModel* bundles = ShopBundleModel::instance();
  for (const std::string& id : bundleIds) {
    std::shared_ptr<const ShopBundleInfo> info = bundles ? bundles->GetShopBundleInfo(id, false) : nullptr;
    if (!info) {
      platform::LogError("shop", "a screen case names a bundle the document lacks: " + id);
      continue;
    }
    // The product code decides the shape: a bundle coded "free" has no buys, a limit of one and no
    // cost_iap_id, so `bought` counts for paid ones alone.
    const bool free = info->ProductCode == "free";
    platform::Json product = {{"product_type", "event_bundle"}, {"uuid", "bundle_" + id},
                              {"item_type", "special_bundle"},  {"item_id", id},
                              {"cost_type", free ? "free" : "iap"},
                              {"buy_count", free ? 0 : bought},
                              {"max_buy_count", free ? 1 : info->MaximumPurchaseCount},
                              {"expire_time", expireAt}};
    if (!free) product["cost_iap_id"] = info->ProductCode;
    if (!info->RewardString.empty()) product["reward_string"] = info->RewardString;
    products.push_back(std::move(product));
  }
  return {{"products", products}, {"type", shop.first + ":" + shop.second}};
}
