#pragma once
// In-app purchases. Consumable products are registered at initialisation; a purchase that the
// game has not confirmed is reported again after the next initialisation, so a receipt is
// never lost between the store charging and the game server validating.
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct StoreProduct {
  std::string productId{};
  std::string localizedPrice{};  // decimal number as text, e.g. "4.99"
  std::string currencyCode{};    // ISO 4217
  std::string priceText{};       // as the store shows it, e.g. "$4.99"
  std::string title{};
  std::string description{};
  bool availableToPurchase = true;
};

struct StorePurchase {
  std::string productId{};
  std::string transactionId{};
  // The store's receipt: JSON text with "Store", "TransactionID" and "Payload".
  std::string receipt{};
};

struct StoreListener {
  std::function<void(const std::vector<StoreProduct>&)> onInitialized{};
  std::function<void(const std::string& reason, const std::string& message)> onInitializeFailed{};
  // Return true when the purchase is complete; false keeps it pending until ConfirmPurchase.
  std::function<bool(const StorePurchase&)> onPurchase{};
  std::function<void(const std::string& productId, const std::string& reason)> onPurchaseFailed{};
};

class IStoreBilling {
 public:
  virtual ~IStoreBilling() = default;
  virtual void Initialize(const std::vector<std::string>& productIds, StoreListener listener) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void Purchase(const std::string& productId) = 0;
  // Finishes a pending transaction so it is not reported again.
  virtual void ConfirmPurchase(const std::string& productId) = 0;
};

}  // namespace platform
