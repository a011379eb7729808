/*
 * Initialize and Purchase post a lambda to the service queue, so the outcome is decided from the
 * scripted public fields when the lambda runs, not when the method is called. A successful
 * purchase goes into pending_ and then to the listener through Report; ConfirmPurchase moves it to
 * confirmed_, either when the listener returns true or when it is called later. The posted lambdas
 * hold a bare this, so the object must outlive the queued work.
 */
#include "platform/services/FakeStoreBilling.h"

#include <algorithm>

#include "platform/net/Json.h"
#include "platform/services/Services.h"

namespace platform {

// Payload is JSON text inside JSON, and its "json" member is JSON text again, so a reader parses
// three times to reach the purchase token, such as "token-GPA.fake-1".
std::string FakeStoreBilling::MakeReceipt(const std::string& productId,
                                          const std::string& transactionId) {
  const Json purchase = {{"orderId", transactionId},
                         {"productId", productId},
                         {"purchaseToken", "token-" + transactionId}};
  const Json payload = {{"json", purchase.dump()}, {"signature", "fake-signature"}};
  const Json outer = {
      {"Store", "GooglePlay"}, {"TransactionID", transactionId}, {"Payload", payload.dump()}};
  return outer.dump();
}

void FakeStoreBilling::Initialize(const std::vector<std::string>& productIds,
                                  StoreListener listener) {
  listener_ = std::move(listener);
  registeredIds_ = productIds;
  Services::Queue().Post(
      [this] {
        if (!initializeFailure.empty()) {
          if (listener_.onInitializeFailed) listener_.onInitializeFailed(initializeFailure, "");
          return;
        }
        initialized_ = true;
        std::vector<StoreProduct> known;
        for (const auto& product : products) {
          if (std::count(registeredIds_.begin(), registeredIds_.end(), product.productId)) {
            known.push_back(product);
          }
        }
        if (listener_.onInitialized) listener_.onInitialized(known);
        // Copied because Report may confirm a purchase, which erases from pending_ and would
        // invalidate this loop's iterators.
        const auto unfinished = pending_;
        for (const auto& purchase : unfinished) Report(purchase);
      },
      delaySeconds);
}

// Without an onPurchase handler the purchase counts as incomplete and stays pending.
void FakeStoreBilling::Report(const StorePurchase& purchase) {
  const bool complete = listener_.onPurchase && listener_.onPurchase(purchase);
  if (complete) ConfirmPurchase(purchase.productId);
}

void FakeStoreBilling::Purchase(const std::string& productId) {
  Services::Queue().Post(
      [this, productId] {
        const auto known = std::find_if(products.begin(), products.end(),
                                        [&](const auto& p) { return p.productId == productId; });
        std::string failure;
        if (!initialized_) {
          failure = "PurchasingUnavailable";
        } else if (known == products.end() || !known->availableToPurchase) {
          failure = "ProductUnavailable";
        } else if (const auto it = purchaseFailures.find(productId); it != purchaseFailures.end()) {
          failure = it->second;
        }
        if (!failure.empty()) {
          if (listener_.onPurchaseFailed) listener_.onPurchaseFailed(productId, failure);
          return;
        }
        const std::string transaction = "GPA.fake-" + std::to_string(nextTransaction_++);
        StorePurchase purchase{productId, transaction,
                               receipt.value_or(MakeReceipt(productId, transaction))};
        // Stored before it is reported, so that a confirmation from inside the listener or from
        // Report finds it.
        pending_.push_back(purchase);
        Report(purchase);
      },
      delaySeconds);
}

// Removes the first pending purchase of the product, so two pending ones need two calls; with none
// pending nothing changes. productId is read after the erase and must not refer into pending_.
void FakeStoreBilling::ConfirmPurchase(const std::string& productId) {
  const auto it = std::find_if(pending_.begin(), pending_.end(),
                               [&](const auto& p) { return p.productId == productId; });
  if (it == pending_.end()) return;
  pending_.erase(it);
  confirmed_.push_back(productId);
}

}  // namespace platform
