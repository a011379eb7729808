#include "fairies/AdsModel.h"

#include "platform/core/Log.h"
#include "platform/services/Services.h"

void AdsModel::InitializeService() {
  if (requested) return;
  requested = true;
  platform::AdCallbacks callbacks;
  callbacks.onInitialized = [] {
    initialized = true;
    platform::LogInfo("ads", "ad service initialised");
  };
  platform::Services::Ads().SetCallbacks(std::move(callbacks));
  platform::Services::Ads().Initialize(kSdkKey);
}
