#pragma once
// Scripted store for tests: products, initialisation and per-product purchase outcomes, all
// answered through the service queue after `delaySeconds`. Like a real store it keeps
// unconfirmed purchases and reports them again after the next successful initialisation.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/IStoreBilling.h"

namespace platform {

class FakeStoreBilling : public IStoreBilling {
 public:
  std::vector<StoreProduct> products;
  // Empty: initialisation succeeds; otherwise it fails with this reason.
  std::string initializeFailure;
  // Products missing here succeed; a value is the failure reason for that product.
  std::map<std::string, std::string> purchaseFailures;
  // Replaces the generated receipt of every purchase when set.
  std::optional<std::string> receipt;
  double delaySeconds = 0.0;

  void Initialize(const std::vector<std::string>& productIds, StoreListener listener) override;
  bool IsInitialized() const override { return initialized_; }
  void Purchase(const std::string& productId) override;
  void ConfirmPurchase(const std::string& productId) override;

  const std::vector<std::string>& registeredIds() const { return registeredIds_; }
  const std::vector<StorePurchase>& pending() const { return pending_; }
  const std::vector<std::string>& confirmed() const { return confirmed_; }
  // A Google Play style receipt: {"Store","TransactionID","Payload":{"json","signature"}}.
  static std::string MakeReceipt(const std::string& productId, const std::string& transactionId);

 private:
  void Report(const StorePurchase& purchase);

  StoreListener listener_;
  bool initialized_ = false;
  int nextTransaction_ = 1;
  std::vector<std::string> registeredIds_;
  std::vector<StorePurchase> pending_;
  std::vector<std::string> confirmed_;
};

}  // namespace platform
