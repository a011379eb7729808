#pragma once
// The shop's section of daily deliveries sold as pairs: its products are grouped by bundle
// group and each group of two becomes one two-tab row, kept under the pair's item ids from one
// sync to the next. The purchased copy of the section shows while a row has both deliveries
// running; the other while a row has one still to buy.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "shop/ui/ShopSectionScript.h"

class ShopProductDailyDeliveryMultiTabScript;

class ShopDailyDeliverySectionScript : public ShopSectionScript {
 public:
  static constexpr const char* kRowTemplate = "ShopProductDailyDeliveryPrefab";
  static constexpr float kRowHeight = 3.1f;

  bool purchasedVariant = false;
  std::map<std::pair<std::string, std::string>, platform::Handle<ShopProductDailyDeliveryMultiTabScript>>
      shopProductObj;
  bool initialized = false;

  void RefreshRows() override;
  void CheckIfThereAreEnabledProducts() override;
  bool InitProductPair(const std::vector<const platform::Json*>& productPair);
  const ShopProductInfo* GetProductInfoFromDict(const platform::Json& dict);
  // The pages of every row, first tab first.
  std::vector<ShopProductScript*> ShopProductScriptList() const override;
  // The rows in the order they were last built.
  std::vector<ShopProductDailyDeliveryMultiTabScript*> Rows() const;
  float LayOut() override;

 protected:
  void OnDestroy() override;

 private:
  std::vector<std::pair<std::string, std::string>> rowOrder_;
  std::map<std::pair<std::string, std::string>, platform::Connection> rowVisibility_;
};
