#include "fairies/AdsModel.h"

#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"

// Made once per process and kept across loads: every later loading scene finds the first.
SKYREND_SCENE_FACTORY(LoadingScene, SceneOrder::Loading::kAdsModel, AdsModel, [](platform::Scene&) {
  if (platform::GameObject::FindObjectOfType<AdsModel>(true)) return;
  platform::GameObject* ads = platform::GameObject::Create("AdsModel");
  platform::GameObject::DontDestroyOnLoad(ads);
  ads->AddComponent<AdsModel>();
});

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
