/*
 * Covers a purchase with one validation function that takes the store as a string and separate
 * receipt checks for three platforms. Other functions fetch a sale bundle or take the details of
 * one before a purchase.
 */
#pragma once
// The server API's builders for store purchases: validation, receipts and sale bundles.
#include <optional>
#include <string>
#include <vector>

#include "server/ServerAPI.h"

// A forward declaration is enough because the record is only passed by const reference below; a
// file that reads its fields needs the full type.
struct IAPBackupInfo;

namespace ServerAPI {

// The bundle, slot and signature arguments follow the sender, and the first four are all strings,
// so position alone tells them apart.
void ValidatePurchase(const std::string& store, const std::string& receipt,
                      const std::string& product, const std::string& userID, const Dict& data,
                      Callback callback, Sender sender, const std::string& bundleID,
                      const std::optional<std::vector<int>>& selectionSlotIndexes,
                      const std::string& signature);
void VerifyReceiptIOS(const IAPBackupInfo& backupInfo, Callback callback, Sender sender);
void VerifyReceiptAndroid(const IAPBackupInfo& backupInfo, Callback callback, Sender sender);
void VerifyReceiptAmazon(const IAPBackupInfo& backupInfo, Callback callback, Sender sender);
void GetSaleBundle(Callback callback, int stageRequest, Sender sender);
void ValidateSaleBundleBeforePurchase(Callback callback, const std::string& iapID, int bundleID,
                                      Sender sender);
void PrepurchaseValidation(const std::string& productCode, Callback callback, Sender sender,
                           const OptText& bundleID,
                           const std::optional<std::vector<int>>& selectionSlotIndexes);

}  // namespace ServerAPI
