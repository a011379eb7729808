#pragma once
// No store exists on a desktop: initialisation reports the purchasing service unavailable, so
// the shop shows no prices and no purchase can start.
#include "platform/services/IStoreBilling.h"

namespace platform {

class DesktopStoreBilling : public IStoreBilling {
 public:
  void Initialize(const std::vector<std::string>& productIds, StoreListener listener) override;
  bool IsInitialized() const override { return false; }
  void Purchase(const std::string& productId) override;
  void ConfirmPurchase(const std::string&) override {}

 private:
  StoreListener listener_;
};

}  // namespace platform
