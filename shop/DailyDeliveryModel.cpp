/*
 * Reads delivery schedules out of the shop's JSON lists and rearranges those lists in place.
 * Preprocess works on section_daily_delivery in two passes: one takes products whose bundle record
 * names a group, the other those whose record names none. Each pass copies the products to move,
 * makes the target sections, fetches its pointers again and only then removes the originals.
 * UpdateFromShopListResponse separately fills dailyDeliveryBundles, which GetBundleInfo reads.
 */
#include "shop/DailyDeliveryModel.h"

#include <algorithm>
#include <vector>

#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/Log.h"
#include "shop/ShopBundleModel.h"

// RecordOf asks ShopBundleModel for the group of each product, so this component comes after it.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ShopBundleModel"), DailyDeliveryModel);

namespace {

constexpr const char* kLog = "DailyDeliveryModel";
using Json = platform::Json;

// A missing key or a value of another type reads as the empty string, which the callers treat as
// "no id".
std::string TextOf(const Json& object, const char* key) {
  if (!object.is_object() || !object.contains(key) || !object[key].is_string()) return "";
  return object[key].get<std::string>();
}

bool Delivering(const Json& product) {
  return product.contains("is_delivering_now") && product["is_delivering_now"].is_boolean() &&
         product["is_delivering_now"].get<bool>();
}

// The bundle record of a product, logged when there is none.
std::shared_ptr<const ShopBundleInfo> RecordOf(const std::string& itemId) {
  ShopBundleModel* bundles = ShopBundleModel::instance();
  std::shared_ptr<const ShopBundleInfo> info =
      bundles ? bundles->GetShopBundleInfo(itemId, false) : nullptr;
  if (!info) platform::LogError(kLog, "No ShopBundleInfo found for bundle ID " + itemId);
  return info;
}

bool Contains(const Json& products, const std::string& itemId) {
  return std::any_of(products.begin(), products.end(),
                     [&](const Json& p) { return TextOf(p, "item_id") == itemId; });
}

// Products without an item_id read as "" and stay in the list, because the callers put no empty id
// into itemIds.
void RemoveItems(Json& products, const std::vector<std::string>& itemIds) {
  Json kept = Json::array();
  for (Json& p : products) {
    const std::string id = TextOf(p, "item_id");
    if (std::find(itemIds.begin(), itemIds.end(), id) == itemIds.end()) kept.push_back(std::move(p));
  }
  products = std::move(kept);
}

// Gives a pointer into shopDict, valid only until a key is added there. It changes nothing and
// returns null when the section or its list is missing.
Json* ExistingProducts(Json& shopDict, const char* key) {
  if (!shopDict.is_object() || !shopDict.contains(key) || !shopDict[key].is_object()) return nullptr;
  Json& section = shopDict[key];
  if (!section.contains("products") || !section["products"].is_array()) return nullptr;
  return &section["products"];
}

}  // namespace

DailyDeliveryBundleInfo DailyDeliveryBundleInfo::ParseScheduleDict(const Json& schedule) {
  DailyDeliveryBundleInfo info;
  if (!schedule.is_object()) return info;
  for (const auto& [key, value] : schedule.items()) {
    int day = 0;
    try {
      size_t used = 0;
      day = std::stoi(key, &used);
      // stoi stops at the first character it can't use: "3a" gives 3 with used at 1 of 2
      // characters. The throw sends such a key to the same catch as text without digits or a
      // number too large for int.
      if (used != key.size()) throw std::invalid_argument(key);
    } catch (const std::exception&) {
      platform::LogError(kLog, "a delivery day that is no whole number: " + key);
      continue;
    }
    // A reward that is no string still takes its day, with an empty text, so it counts in the
    // number of days CompletedDelivery compares.
    info.dailyReward[day] = RewardClass(value.is_string() ? value.get<std::string>() : "");
  }
  return info;
}

void DailyDeliveryModel::UpdateDailyBundlesFromResponse(const Json* section) {
  if (section == nullptr || !section->is_object() || !section->contains("products") ||
      !(*section)["products"].is_array())
    return;
  for (const Json& product : (*section)["products"]) {
    if (!product.is_object() || TextOf(product, "product_type") != "daily_delivery_bundle") continue;
    const std::string id = TextOf(product, "daily_delivery_id");
    if (id.empty() || !product.contains("daily_rewards") || !product["daily_rewards"].is_object())
      continue;
    DailyDeliveryBundleInfo info = DailyDeliveryBundleInfo::ParseScheduleDict(product["daily_rewards"]);
    // One arm is an element and the other a temporary, so the expression yields a new value;
    // binding it to a const reference keeps it alive to the end of the loop body.
    const Json& index = product.contains("delivery_index") ? product["delivery_index"] : Json();
    // With -1 CompletedDelivery is false even for an empty schedule, so a product without an index
    // does not pass for a finished one.
    info.DeliveryIndex = index.is_number_integer() ? index.get<int>() : -1;
    info.IsDeliveringNow = Delivering(product);
    // The whole entry is replaced. A delivery that a list leaves out keeps its last entry, since
    // nothing is removed here.
    dailyDeliveryBundles[id] = std::move(info);
  }
}

void DailyDeliveryModel::UpdateFromShopListResponse(const Json& shopDict) {
  if (!shopDict.is_object()) return;
  // The order matters when two sections name the same delivery: the later one overwrites the
  // earlier.
  for (const char* key : {"section_special_bundle", "section_special_bundle_purchased",
                          "section_daily_delivery", "section_daily_delivery_purchased"}) {
    if (shopDict.contains(key)) UpdateDailyBundlesFromResponse(&shopDict[key]);
  }
}

Json* DailyDeliveryModel::GetOrCreateShopSectionWithProductListInShopDict(const std::string& key,
                                                                          Json& shopDict) {
  if (!shopDict.is_object()) return nullptr;
  // A section of the wrong type is replaced by an empty object, whereas a "products" of the wrong
  // type is left alone and answered with null.
  if (!shopDict.contains(key) || !shopDict[key].is_object()) shopDict[key] = Json::object();
  Json& section = shopDict[key];
  if (!section.contains("products")) section["products"] = Json::array();
  if (!section["products"].is_array()) return nullptr;
  return &section["products"];
}

void DailyDeliveryModel::ShopServerResponseMultiTabPreprocessing(Json& shopDict) {
  Json* daily = ExistingProducts(shopDict, "section_daily_delivery");
  // A group needs two products to move, so a shorter list has nothing for this pass.
  if (daily == nullptr || daily->size() < 2) return;
  // Groups in the order of their first product in the reply.
  std::vector<std::pair<std::string, std::vector<Json>>> groups;
  for (const Json& product : *daily) {
    const std::string id = TextOf(product, "item_id");
    if (id.empty()) continue;
    std::shared_ptr<const ShopBundleInfo> info = RecordOf(id);
    if (!info || info->BundleGroup.empty()) continue;
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&](const auto& g) { return g.first == info->BundleGroup; });
    if (group == groups.end()) {
      groups.push_back({info->BundleGroup, {}});
      group = groups.end() - 1;
    }
    group->second.push_back(product);
  }
  std::vector<Json> moved;
  for (const auto& [name, products] : groups) {
    // Exactly two products, both being delivered: a pair with one still waiting stays where it is,
    // and so does a group of three.
    if (products.size() == 2 && Delivering(products[0]) && Delivering(products[1])) {
      moved.insert(moved.end(), products.begin(), products.end());
    }
  }
  if (moved.empty()) return;
  Json* purchased = GetOrCreateShopSectionWithProductListInShopDict("section_daily_delivery_purchased", shopDict);
  // Making the purchased section may have added a key and so moved the others, which leaves the
  // earlier pointer stale. The copies in moved are not affected.
  daily = ExistingProducts(shopDict, "section_daily_delivery");
  if (purchased == nullptr || daily == nullptr) return;
  std::vector<std::string> ids;
  for (const Json& product : moved) {
    const std::string id = TextOf(product, "item_id");
    // A product the purchased list already has is not added twice, but its id is still noted so
    // that it leaves the daily list.
    if (!Contains(*purchased, id)) purchased->push_back(product);
    ids.push_back(id);
  }
  RemoveItems(*daily, ids);
}

void DailyDeliveryModel::ShopServerResponseSingleBundlePreprocessing(Json& shopDict) {
  Json* daily = ExistingProducts(shopDict, "section_daily_delivery");
  if (daily == nullptr || daily->empty()) return;
  std::vector<Json> singles;
  for (const Json& product : *daily) {
    const std::string id = TextOf(product, "item_id");
    if (id.empty()) continue;
    std::shared_ptr<const ShopBundleInfo> info = RecordOf(id);
    // A product without a bundle record is neither single nor grouped and stays in the daily
    // section.
    if (info && info->BundleGroup.empty()) singles.push_back(product);
  }
  if (singles.empty()) return;
  // Sections are made first: adding a key to the reply moves the others.
  GetOrCreateShopSectionWithProductListInShopDict("section_special_bundle_purchased", shopDict);
  GetOrCreateShopSectionWithProductListInShopDict("section_special_bundle", shopDict);
  // Both keys exist by now, so these calls only look up, and the pointers stay valid side by side.
  Json* purchased = GetOrCreateShopSectionWithProductListInShopDict("section_special_bundle_purchased", shopDict);
  Json* special = GetOrCreateShopSectionWithProductListInShopDict("section_special_bundle", shopDict);
  daily = ExistingProducts(shopDict, "section_daily_delivery");
  if (purchased == nullptr || special == nullptr || daily == nullptr) {
    platform::LogError(kLog, "a special bundle section whose products are no list");
    return;
  }
  std::vector<std::string> ids;
  for (const Json& product : singles) {
    const std::string id = TextOf(product, "item_id");
    Json& target = Delivering(product) ? *purchased : *special;
    if (!Contains(target, id)) target.push_back(product);
    ids.push_back(id);
  }
  RemoveItems(*daily, ids);
}

void DailyDeliveryModel::Preprocess(Json& shopDict) {
  ShopServerResponseMultiTabPreprocessing(shopDict);
  ShopServerResponseSingleBundlePreprocessing(shopDict);
}

const DailyDeliveryBundleInfo* DailyDeliveryModel::GetBundleInfo(const std::string& key) const {
  // The pointer leads into the map: a later list that names the same delivery changes the entry
  // behind it.
  auto it = dailyDeliveryBundles.find(key);
  return it == dailyDeliveryBundles.end() ? nullptr : &it->second;
}
