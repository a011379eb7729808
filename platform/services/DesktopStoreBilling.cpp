/*
 * Turns down store requests through the service queue: initialisation and purchases are both
 * answered with PurchasingUnavailable. Purchase reports to the listener that Initialize stored, so
 * a purchase made earlier fails without a report.
 */
#include "platform/services/DesktopStoreBilling.h"

#include "platform/core/Log.h"
#include "platform/services/Services.h"

namespace platform {

void DesktopStoreBilling::Initialize(const std::vector<std::string>& productIds,
                                     StoreListener listener) {
  listener_ = std::move(listener);
  LogInfo("Store", "No store on this device; " + std::to_string(productIds.size()) +
                       " products stay unavailable");
  // The task holds its own copy of the callback, so it does not need this object to be alive when
  // it runs.
  auto failed = listener_.onInitializeFailed;
  Services::Queue().Post([failed] {
    if (failed) failed("PurchasingUnavailable", "No store is available on this device");
  });
}

void DesktopStoreBilling::Purchase(const std::string& productId) {
  auto failed = listener_.onPurchaseFailed;
  Services::Queue().Post([failed, productId] {
    if (failed) failed(productId, "PurchasingUnavailable");
  });
}

}  // namespace platform
