#include "fairies/AdsModel.h"

#include <string>

#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "ui/AdsHooks.h"

// Made once per process and kept across loads: every later loading scene finds the first.
// Starts the ad service the loading screen waits for: first, with the texts, where it has always
// come.
SKYREND_SCENE_FACTORY(LoadingScene, SceneOrder::First(), AdsModel, [](platform::Scene&) {
  if (platform::GameObject::FindObjectOfType<AdsModel>(true)) return;
  platform::GameObject* ads = platform::GameObject::Create("AdsModel");
  platform::GameObject::DontDestroyOnLoad(ads);
  ads->AddComponent<AdsModel>();
});

AdsModel::AdsModel() {
  hookFills_.push_back(FillSlot(&AdsHooks::canSkipPlacement, [](AdsPlacement placement) {
    AdsModel* ads = instance();
    return ads != nullptr && ads->CanSkipPlacement(placement);
  }));
  hookFills_.push_back(FillSlot(&AdsHooks::loadVideo, [](AdsPlacement) {
    if (!platform::Services::Ads().IsReady(kAdUnitId)) platform::Services::Ads().Load(kAdUnitId);
  }));
  hookFills_.push_back(
      FillSlot(&AdsHooks::showVideo, [](AdsPlacement placement, std::function<void(bool)> done) {
        if (AdsModel* ads = instance()) {
          ads->ShowVideo(placement, std::move(done));
        } else if (done) {
          done(false);
        }
      }));
  hookFills_.push_back(FillSlot(
      &AdsHooks::connectVideoRewardReceived, [](std::function<void(AdsPlacement)> handler) {
        AdsModel* ads = instance();
        return ads ? ads->VideoRewardReceivedDelegate.Connect(std::move(handler))
                   : platform::Connection();
      }));
}

void AdsModel::OnDestroy() {
  Finish(false);
  Singleton<AdsModel>::OnDestroy();
}

void AdsModel::InitializeService() {
  if (requested) return;
  requested = true;
  platform::AdCallbacks callbacks;
  callbacks.onInitialized = [] {
    initialized = true;
    platform::LogInfo("ads", "ad service initialised");
  };
  callbacks.onRewardReceived = [](const platform::AdInfo&) { OnRewardReceived(); };
  callbacks.onHidden = [](const platform::AdInfo&) { OnVideoEnded(true); };
  callbacks.onDisplayFailed = [](const platform::AdInfo&, const std::string& error) {
    platform::LogWarning("ads", "video not shown: " + error);
    OnVideoEnded(false);
  };
  platform::Services::Ads().SetCallbacks(std::move(callbacks));
  platform::Services::Ads().Initialize(kSdkKey);
}

void AdsModel::ShowVideo(AdsPlacement placement, std::function<void(bool)> done) {
  if (done_) {
    // A second request while a video plays is refused rather than taking over the first.
    if (done) done(false);
    return;
  }
  platform::IRewardedAds& service = platform::Services::Ads();
  if (!service.IsReady(kAdUnitId)) {
    service.Load(kAdUnitId);
    if (done) done(false);
    return;
  }
  showing_ = placement;
  rewarded_ = false;
  done_ = std::move(done);
  service.Show(kAdUnitId, std::string(EnumName(placement)));
}

void AdsModel::OnRewardReceived() {
  AdsModel* ads = instance();
  if (ads == nullptr || !ads->done_) return;
  ads->rewarded_ = true;
  ads->VideoRewardReceivedDelegate.Invoke(ads->showing_);
}

void AdsModel::OnVideoEnded(bool shown) {
  AdsModel* ads = instance();
  if (ads == nullptr) return;
  ads->Finish(shown && ads->rewarded_);
  platform::Services::Ads().Load(kAdUnitId);
}

void AdsModel::Finish(bool watched) {
  std::function<void(bool)> done = std::move(done_);
  done_ = nullptr;
  showing_ = AdsPlacement::None;
  rewarded_ = false;
  if (done) done(watched);
}
