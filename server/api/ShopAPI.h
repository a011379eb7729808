/*
 * Purchases are addressed by string ids and stages by ints, and outcomes are handed to the
 * callback. BundleOfferModel, for one, buys its set offer through ShopPurchaseItem.
 */
#pragma once
// The server API's builders for the shop, event stores, ad chests, holiday bundles and the daily
// reward.
#include <string>

#include "server/ServerAPI.h"

// Used below only by const reference, so the full definition is left to callers.
class DateTime;

namespace ServerAPI {

void CollectDailyReward(Callback callback, Sender sender);
void GetEventBundleShop(const std::string& panelType, const std::string& eventType,
                        Callback callback, Sender sender);
void GetEventStoreFreeReward(const std::string& itemId, Callback callback, Sender sender);
void ShopGetList(int stage, Callback callback, Sender sender);
void ShopGetServerBundles(Callback callback, Sender sender);
void ShopUpdateStage(int stage, Callback callback, Sender sender);
// The callback receives a ServerResponse; BundleOfferModel reads did_purchase and error_type from
// it.
void ShopPurchaseItem(const std::string& shopID, Callback callback, Sender sender);
void ShopPurchaseGoldenEgg(Callback callback, Sender sender);
void ShopAdChest(const std::string& chestType, const DateTime& timestampUTC, Callback callback,
                 Sender sender);
void CheckHolidayBundle(Callback callback, Sender sender);
void RecordHolidayBundleEmail(const std::string& email, Callback callback, Sender sender);

}  // namespace ServerAPI
