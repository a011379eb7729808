#pragma once
// The rewarded-video ad service's owner. So far it only starts the service and tells the
// loading scene when the service has initialised.
#include "foundation/Singleton.h"

class AdsModel : public Singleton<AdsModel> {
 public:
  static constexpr const char* kSdkKey = "skyrend-desktop";

  static bool IsInitialized() { return initialized; }
  // Asks the service to initialise once per process.
  static void InitializeService();
  static void ResetForTesting() {
    initialized = false;
    requested = false;
  }

 protected:
  void Awake() override { InitializeService(); }

 private:
  static inline bool initialized = false;
  static inline bool requested = false;
};
