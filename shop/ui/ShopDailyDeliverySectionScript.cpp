/*
 * Builds the shop rows that show two products as two tabs, pairing products whose bundles share a
 * group. RefreshRows rebuilds the product records, groups the list, has InitProductPair create or
 * reuse a row for each pair, and then destroys rows whose pair is gone. A row is keyed by its two
 * item ids in tab order, a product record by item id and uuid. rowOrder_ carries the list's order
 * over to Rows, on which the visibility check and the layout both rely.
 */
#include "shop/ui/ShopDailyDeliverySectionScript.h"

#include <algorithm>
#include <set>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/io/Templates.h"
#include "platform/ui/RectTransform.h"
#include "shop/ShopBundleModel.h"
#include "shop/ui/ShopProductDailyDeliveryMultiTabItem.h"
#include "shop/ui/ShopProductDailyDeliveryMultiTabScript.h"

namespace {

constexpr const char* kLog = "ShopDailyDelivery";

std::string Str(const platform::Json& j, const char* key) {
  return j.is_object() && j.contains(key) && j[key].is_string() ? j[key].get<std::string>()
                                                                : std::string();
}

std::shared_ptr<const ShopBundleInfo> Record(const std::string& bundleId) {
  const ShopBundleModel* bundles = ShopBundleModel::instance();
  return bundles ? bundles->GetShopBundleInfo(bundleId, false) : nullptr;
}

// The two products of a pair by their bundles' tab order (-1 without a record).
std::vector<const platform::Json*> Ordered(std::vector<const platform::Json*> pair) {
  auto order = [](const platform::Json* p) {
    auto record = Record(Str(*p, "item_id"));
    return record ? record->TabOrder : -1;
  };
  // Tab orders 2 and 1 swap the pair, and a product without a record comes first. Equal orders
  // keep the list's sequence because the sort is stable.
  std::stable_sort(pair.begin(), pair.end(),
                   [&](const auto* a, const auto* b) { return order(a) < order(b); });
  return pair;
}

}  // namespace

void ShopDailyDeliverySectionScript::OnDestroy() {
  // The visibility callbacks capture this section, so their connections go before the base class
  // tears down.
  rowVisibility_.clear();
  ShopSectionScript::OnDestroy();
}

const ShopProductInfo* ShopDailyDeliverySectionScript::GetProductInfoFromDict(
    const platform::Json& dict) {
  // Rebuilt at every sync: a cached record would keep the counts and the delivery state of the
  // list it came from.
  ShopProductInfo info(sectionId, dict);
  // The key is taken before the record is moved into the map. The returned pointer refers to the
  // map's element and ends when RefreshRows clears the map.
  const Key key{info.itemID(), info.uuid()};
  return &(shopProductInfos_[key] = std::move(info));
}

void ShopDailyDeliverySectionScript::RefreshRows() {
  const platform::Json* products =
      shopSectionDict.contains("products") && shopSectionDict["products"].is_array()
          ? &shopSectionDict["products"]
          : nullptr;
  // Returns before the row cleanup, so existing rows stay under the hidden object and can be
  // reused by a later list.
  if (products == nullptr || products->empty()) {
    gameObject()->SetActive(false);
    ContentChangedDelegate.Invoke();
    return;
  }
  shopProductInfos_.clear();
  if (productPrefab != kRowTemplate) {
    platform::LogError(kLog,
                       "ShopDailyDeliverySectionScript expects ShopProductDailyDeliveryMultiTabScript "
                       "as product. Double check the ShopInfo.json");
    gameObject()->SetActive(false);
    ContentChangedDelegate.Invoke();
    return;
  }
  // Products grouped by their bundle's group, the groups in the order they first come.
  std::vector<std::string> groupOrder;
  // The pointers refer into shopSectionDict, which must not change while the rows are being built.
  std::map<std::string, std::vector<const platform::Json*>> groups;
  for (const platform::Json& product : *products) {
    if (!product.is_object()) continue;
    GetProductInfoFromDict(product);
    auto record = Record(Str(product, "item_id"));
    // Without a group there is nothing to pair by, so the product gets a record but no row.
    if (record == nullptr || record->BundleGroup.empty()) continue;
    // The map sorts groups by name, so their first appearance is noted separately: products of
    // groups b, a, b give the order b, a, with two products under b.
    auto [it, fresh] = groups.try_emplace(record->BundleGroup);
    if (fresh) groupOrder.push_back(record->BundleGroup);
    it->second.push_back(&product);
  }
  std::vector<Key> built;
  for (const std::string& group : groupOrder) {
    std::vector<const platform::Json*>& pair = groups[group];
    // A row has exactly two tabs; a group of one or three products is left out.
    if (pair.size() != 2) continue;
    // One successful pair is enough, and a later failure does not take the flag back.
    if (InitProductPair(pair)) initialized = true;
    const std::vector<const platform::Json*> ordered = Ordered(pair);
    // Noted even when the pair failed to initialise, so a row that already exists for it survives
    // the cleanup. Rows skips a key that has no row.
    built.push_back({Str(*ordered[0], "item_id"), Str(*ordered[1], "item_id")});
  }
  // Rows of pairs this list no longer holds go.
  for (auto it = shopProductObj.begin(); it != shopProductObj.end();) {
    if (std::find(built.begin(), built.end(), it->first) != built.end() && it->second.Get()) {
      ++it;
      continue;
    }
    // The connection goes first, so the row's destruction cannot call back into this section
    // through it.
    rowVisibility_.erase(it->first);
    if (ShopProductDailyDeliveryMultiTabScript* row = it->second.Get())
      platform::GameObject::Destroy(row->gameObject());
    it = shopProductObj.erase(it);
  }
  // Must precede the visibility check, which finds the rows through rowOrder_.
  rowOrder_ = std::move(built);
  CheckIfThereAreEnabledProducts();
}

bool ShopDailyDeliverySectionScript::InitProductPair(
    const std::vector<const platform::Json*>& productPair) {
  if (productPair.size() != 2 || productPair[0] == nullptr || productPair[1] == nullptr)
    return false;
  const std::vector<const platform::Json*> ordered = Ordered(productPair);
  // Sorting first gives the same key whichever product the list names first, as long as their tab
  // orders differ.
  const Key key{Str(*ordered[0], "item_id"), Str(*ordered[1], "item_id")};
  ShopProductDailyDeliveryMultiTabScript* row = nullptr;
  // An entry whose row has been destroyed yields null here, and the new row then replaces it.
  if (auto it = shopProductObj.find(key); it != shopProductObj.end()) row = it->second.Get();
  if (row == nullptr) {
    platform::GameObject* parent = listItemsParent.Get() ? listItemsParent.Get() : gameObject();
    platform::GameObject* go = platform::Templates::Instantiate("Prefabs/" + productPrefab, parent);
    row = go ? go->GetComponent<ShopProductDailyDeliveryMultiTabScript>() : nullptr;
    if (row == nullptr) {
      // An instance lacking the expected script is destroyed, so no stray object stays under the
      // parent.
      if (go) platform::GameObject::Destroy(go);
      platform::LogError(kLog, "no two-tab row from Prefabs/" + productPrefab);
      return false;
    }
    for (auto* page : {row->tab1.Get(), row->tab2.Get()}) {
      if (page) page->SetShopSection(this);
    }
    shopProductObj[key] = platform::Handle<ShopProductDailyDeliveryMultiTabScript>(row);
    // Connected only on creation; a reused row keeps its one connection.
    rowVisibility_[key] = row->ProductVisibilityChangedDelegate.Connect(
        [this](ShopProductScript& changed) { ProductVisibilityChangedHandler(changed); });
  }
  auto info = [&](const platform::Json* p) -> const ShopProductInfo* {
    // The probe derives its key just as GetProductInfoFromDict did, so both agree on item id and
    // uuid. A product not recorded by the current refresh gives null.
    ShopProductInfo probe(sectionId, *p);
    auto it = shopProductInfos_.find({probe.itemID(), probe.uuid()});
    return it == shopProductInfos_.end() ? nullptr : &it->second;
  };
  return row->Init(info(ordered[0]), info(ordered[1]));
}

std::vector<ShopProductDailyDeliveryMultiTabScript*> ShopDailyDeliverySectionScript::Rows() const {
  std::vector<ShopProductDailyDeliveryMultiTabScript*> rows;
  // Walks the saved order, since the map's own order is not the list's.
  for (const Key& key : rowOrder_) {
    auto it = shopProductObj.find(key);
    if (it != shopProductObj.end() && it->second.Get()) rows.push_back(it->second.Get());
  }
  return rows;
}

std::vector<ShopProductScript*> ShopDailyDeliverySectionScript::ShopProductScriptList() const {
  std::vector<ShopProductScript*> pages;
  for (ShopProductDailyDeliveryMultiTabScript* row : Rows()) {
    for (ShopProductScript* page : {static_cast<ShopProductScript*>(row->tab1.Get()),
                                    static_cast<ShopProductScript*>(row->tab2.Get())}) {
      if (page) pages.push_back(page);
    }
  }
  return pages;
}

void ShopDailyDeliverySectionScript::CheckIfThereAreEnabledProducts() {
  bool shown = false;
  // Until some pair has initialised, the section stays hidden whatever rows exist.
  if (initialized) {
    for (ShopProductDailyDeliveryMultiTabScript* row : Rows()) {
      // Rows with a bundle still to buy show in the shop, rows with both delivering in the
      // purchased copy.
      if (row->IsVisible() != purchasedVariant) shown = true;
    }
  }
  gameObject()->SetActive(shown);
  ContentChangedDelegate.Invoke();
}

float ShopDailyDeliverySectionScript::LayOut() {
  // Y runs downwards into negative values. If the header ends at -80, rows 200 and 300 tall sit at
  // -80 and -280, and the returned height is 580.
  float y = LayOutHeader();
  for (ShopProductDailyDeliveryMultiTabScript* row : Rows()) {
    // Hidden rows take no space, so the next one moves up.
    if (!row->gameObject()->activeSelf()) continue;
    if (auto* rect = row->gameObject()->GetComponent<platform::RectTransform>()) {
      rect->anchoredPosition = {0, y};
      y -= rect->sizeDelta.y;
    } else {
      // A row without a rectangle is not positioned, but a standard height is still reserved for
      // it.
      y -= kRowHeight;
    }
  }
  return -y;
}
