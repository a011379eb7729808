#pragma once
// A store for desktop test play (--test-store): every registered product sells at a test price,
// and each purchase comes with a receipt the local game server can check. The purchase data is
// signed with HMAC-SHA256 under the key the game and skyrend-server share (the identity key), so
// the server refuses a receipt the store did not make. Like a real store it keeps a purchase it
// was not told is complete, across restarts too (in the preferences), and reports it again after
// the next initialisation. Switches make the next purchases cancel or fail, or report a finished
// purchase once more, to exercise the game's retries. Nothing is ever charged.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/IStoreBilling.h"

namespace platform {

class TestStoreBilling : public IStoreBilling {
 public:
  enum class Mode { Sell, Cancel, Fail, ReReport };

  // `key` signs the receipts; empty: the desktop identity key (SKYREND_IDENTITY_KEY or the
  // key file). `preferencesKey` names where unfinished purchases are kept.
  explicit TestStoreBilling(std::string key = "", std::string preferencesKey = "test_store_pending");

  Mode mode = Mode::Sell;
  double delaySeconds = 0.0;
  // The transaction ids of this store: a prefix and a running number kept in the preferences.
  std::function<std::string()> nextTransactionId;

  void Initialize(const std::vector<std::string>& productIds, StoreListener listener) override;
  bool IsInitialized() const override { return initialized_; }
  void Purchase(const std::string& productId) override;
  void ConfirmPurchase(const std::string& productId) override;

  std::vector<StorePurchase> Pending() const;
  const std::vector<std::string>& Confirmed() const { return confirmed_; }

  // "sell", "cancel", "fail" or "rereport"; false for anything else.
  static bool ParseMode(std::string_view text, Mode& mode);
  // The test price of a product: one of a fixed ladder, picked by the product's name.
  static std::string TestPrice(std::string_view productId);

  // The receipt of a purchase: {"Store":"TestStore","TransactionID","Payload"}, the payload a
  // JSON text {"json": purchase data, "signature": hex HMAC of it}.
  static std::string MakeReceipt(const std::string& productId, const std::string& transactionId,
                                 std::string_view key);
  // The signature the store puts on purchase data.
  static std::string Sign(std::string_view purchaseData, std::string_view key);
  // Whether `signature` is the store's for `purchaseData`; an empty key accepts nothing.
  static bool Verify(std::string_view purchaseData, std::string_view signature,
                     std::string_view key);

 private:
  void Report(const StorePurchase& purchase);
  void Keep();
  std::string Key() const;

  std::string key_;
  std::string preferencesKey_;
  StoreListener listener_;
  bool initialized_ = false;
  std::vector<std::string> registeredIds_;
  std::vector<StorePurchase> pending_;
  std::vector<StorePurchase> finished_;
  std::vector<std::string> confirmed_;
};

}  // namespace platform
