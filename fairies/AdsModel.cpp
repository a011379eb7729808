/*
 * Runs rewarded videos, one pending request at a time, between the screens that ask for them and
 * the platform's ad service. The constructor fills hook slots, through which other parts ask for a
 * video or listen to its events without knowing this class. ShowVideo stores the caller's callback
 * and placement, then the service's static callbacks look up the instance and settle that request
 * through Finish. A stored `done_` marks a request as pending, and `showing_` and `rewarded_`
 * belong to it. Failed loads are retried from Update with growing delays. InitializeService has to
 * register the callbacks for any of these results to arrive.
 */
#include "fairies/AdsModel.h"

#include <algorithm>
#include <string>

#include "fairies/AdChestTypes.h"
#include "fairies/FairyController.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"  // the perk screen header uses it whole
#include "prestige/ui/welcome/WelcomeBackHooks.h"
#include "server/ServerGameState.h"
#include "server/ServerVarsModel.h"
#include "skills/SkillHooks.h"
#include "skills/ui/PerkListItemScript.h"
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

// Either reason is enough. The VIP skip depends on the placement, while the season pass skip
// applies to every placement alike.
bool AdsModel::CanSkipPlacement(AdsPlacement placement) const {
  return AdsHooks::Get().isVIPSkip(placement) || AdsHooks::Get().isSeasonPassSkip();
}

// The slots look up instance() when called instead of capturing `this`. With no model they still
// answer: false, a refused video or an empty connection.
AdsModel::AdsModel() {
  FillSlots();
  hookFills_.push_back(FillSlot(&AdsHooks::canSkipPlacement, [](AdsPlacement placement) {
    AdsModel* ads = instance();
    return ads != nullptr && ads->CanSkipPlacement(placement);
  }));
  // The placement is ignored because all placements share one ad unit; an ad that is already
  // loaded is not requested again.
  hookFills_.push_back(FillSlot(&AdsHooks::loadVideo, [](AdsPlacement) {
    if (!platform::Services::Ads().IsReady(kAdUnitId)) platform::Services::Ads().Load(kAdUnitId);
  }));
  hookFills_.push_back(
      FillSlot(&AdsHooks::showVideo, [](AdsPlacement placement, std::function<void(bool)> done) {
        if (AdsModel* ads = instance()) {
          ads->ShowVideo(placement, std::move(done));
        } else if (done) {
          // Answered at once, so a caller waiting for the result is not left hanging when there is
          // no model.
          done(false);
        }
      }));
  // Asks the service alone. IsVideoReady is stricter: it is also false while a request is pending.
  hookFills_.push_back(
      FillSlot(&AdsHooks::isAdLoaded, [] { return platform::Services::Ads().IsReady(kAdUnitId); }));
  hookFills_.push_back(FillSlot(&AdsHooks::connectVideoLoaded, [](std::function<void()> handler) {
    AdsModel* ads = instance();
    return ads ? ads->VideoLoadedDelegate.Connect(std::move(handler)) : platform::Connection();
  }));
  // The wrapper adapts the event's by-value error text to the handler's reference parameter, and
  // it lets an empty handler be connected without being called.
  hookFills_.push_back(FillSlot(&AdsHooks::connectVideoFailed,
                                [](std::function<void(AdsPlacement, const std::string&)> handler) {
                                  AdsModel* ads = instance();
                                  return ads ? ads->VideoFailedToLoadDelegate.Connect(
                                                   [handler = std::move(handler)](
                                                       AdsPlacement placement, std::string error) {
                                                     if (handler) handler(placement, error);
                                                   })
                                             : platform::Connection();
                                }));
  hookFills_.push_back(
      FillSlot(&AdsHooks::connectVideoClosed, [](std::function<void(AdsPlacement)> handler) {
        AdsModel* ads = instance();
        return ads ? ads->VideoClosedDelegate.Connect(std::move(handler)) : platform::Connection();
      }));
  hookFills_.push_back(FillSlot(
      &AdsHooks::connectVideoPaid,
      [](std::function<void(AdsPlacement, const platform::AdInfo&)> handler) {
        AdsModel* ads = instance();
        return ads ? ads->VideoPaidDelegate.Connect(
                         [handler = std::move(handler)](AdsPlacement placement,
                                                        platform::AdInfo info) {
                           if (handler) handler(placement, info);
                         })
                   : platform::Connection();
      }));
  hookFills_.push_back(FillSlot(
      &AdsHooks::connectVideoRewardReceived, [](std::function<void(AdsPlacement)> handler) {
        AdsModel* ads = instance();
        return ads ? ads->VideoRewardReceivedDelegate.Connect(std::move(handler))
                   : platform::Connection();
      }));
}

void AdsModel::FillSlots() {
  // Makes a slot for listeners that take no argument out of an event that carries a placement. The
  // event is kept as a member pointer and bound to the model when a listener connects, not when
  // the slot is filled.
  auto forward = [](platform::Event<AdsPlacement> AdsModel::*event) {
    return [event](std::function<void()> handler) {
      AdsModel* ads = instance();
      return ads ? (ads->*event).Connect([handler = std::move(handler)](AdsPlacement) {
        if (handler) handler();
      })
                 : platform::Connection();
    };
  };
  hookFills_.push_back(FillSlot(&SkillHooks::connectRewardedVideoStarted,
                                forward(&AdsModel::ShowRewardedVideoDelegate)));
  hookFills_.push_back(
      FillSlot(&SkillHooks::connectRewardedVideoClosed, forward(&AdsModel::VideoClosedDelegate)));
  hookFills_.push_back(
      FillSlot(&PerkScreenHooks::showRewardedVideo,
               [](const std::string& name, std::function<void()> onReward) {
                 // A name that matches no placement becomes None, and the request is then dropped
                 // without a reward.
                 const AdsPlacement placement =
                     ParseEnum<AdsPlacement>(name, true, false, AdsPlacement::None);
                 AdsModel* ads = instance();
                 if (ads == nullptr || placement == AdsPlacement::None) return;
                 // A player who may skip gets the reward immediately, with no video and no events.
                 // Otherwise the reward waits for a watched video; a refused, failed or unrewarded
                 // one ends without calling onReward.
                 if (ads->CanSkipPlacement(placement)) {
                   if (onReward) onReward();
                   return;
                 }
                 ads->ShowVideo(placement, [onReward = std::move(onReward)](bool watched) {
                   if (watched && onReward) onReward();
                 });
               }));
  // Without the analytics the record is only logged when it is closed.
  hookFills_.push_back(FillSlot(&WelcomeBackHooks::sendAdDisplayNotAccepted, [] {
    AdsModel* ads = instance();
    // ShowVideo sets the record and Finish leaves it, so it outlives the video. Whichever of the
    // two welcome-back slots comes first clears it, and a second call logs nothing; a video shown
    // for another placement in between replaces the record, and then neither slot logs.
    if (ads == nullptr || ads->displayRecord_ != AdsPlacement::WelcomeBackPanel) return;
    ads->displayRecord_ = AdsPlacement::None;
    platform::LogInfo("ads", "ad display WelcomeBackPanel: not accepted");
  }));
  hookFills_.push_back(FillSlot(&WelcomeBackHooks::sendAdDisplayRewarded, [](int stages) {
    AdsModel* ads = instance();
    if (ads == nullptr || ads->displayRecord_ != AdsPlacement::WelcomeBackPanel) return;
    ads->displayRecord_ = AdsPlacement::None;
    platform::LogInfo(
        "ads", "ad display WelcomeBackPanel: rewarded, " + std::to_string(stages) + " stages");
  }));
  hookFills_.push_back(
      FillSlot(&ServerGameState::chestTypeStringList, [] { return AdChestTypeNames(); }));
  hookFills_.push_back(FillSlot(&ServerGameState::bundleBotDict, [] {
    AdsModel* ads = instance();
    // The sessions are counted by the reward network's model, in the play scene.
    const FairyController* fairies = FairyController::instance();
    // The device texts are not known to a desktop build: empty, as for any unknown input.
    return platform::Json{
        {"device_model", ""},
        {"device_platform", ""},
        {"device_platform_version", ""},
        {"install_app_version", ""},
        {"current_app_version", ""},
        {"cumulative_iaa_revenue", ads ? ads->TotalAdsRevenue() : 0.0f},
        {"cumulative_ads_watched", ads ? ads->TotalAdsWatched() : 0},
        {"cumulative_number_of_sessions", fairies ? fairies->neuralNet.SessionCount : 0}};
  }));
}

void AdsModel::OnRevenuePaid(const platform::AdInfo& info) {
  AdsModel* ads = instance();
  if (ads == nullptr) return;
  // Listeners hear of the payment even when it carries no amount. One that arrives after the
  // request was finished has no placement left: it is not announced, but it can still be counted
  // below.
  if (ads->showing_ != AdsPlacement::None) ads->VideoPaidDelegate.Invoke(ads->showing_, info);
  // Written as a negated comparison so that NaN is rejected too. With no revenue or 0 both totals
  // stay as they are; with 0.02 the revenue grows by 0.02 and the count by one. The count
  // therefore follows paid videos, not granted rewards.
  if (!info.revenue || !(*info.revenue > 0)) return;
  ads->totalAdsRevenue_ += static_cast<float>(*info.revenue);
  ++ads->totalAdsWatched_;
}

void AdsModel::OnDestroy() {
  // Settles a pending request as not watched before the base teardown, or its caller would never
  // get an answer.
  Finish(false);
  Singleton<AdsModel>::OnDestroy();
}

void AdsModel::InitializeService() {
  // Later calls do nothing, so the callbacks are registered and the service started once.
  if (requested) return;
  requested = true;
  platform::AdCallbacks callbacks;
  callbacks.onInitialized = [] {
    // Consent is passed on before `initialized` is set, since that flag is what lets Update ask
    // for loads.
    platform::Services::Ads().SetConsent(kConsent);
    initialized = true;
    platform::LogInfo("ads", "ad service initialised");
  };
  callbacks.onRewardReceived = [](const platform::AdInfo&) { OnRewardReceived(); };
  callbacks.onRevenuePaid = [](const platform::AdInfo& info) { OnRevenuePaid(info); };
  // Hidden means the video ended, not that it was earned: OnVideoEnded still checks whether a
  // reward came first.
  callbacks.onHidden = [](const platform::AdInfo&) { OnVideoEnded(true); };
  callbacks.onDisplayFailed = [](const platform::AdInfo&, const std::string& error) {
    OnDisplayFailed(error);
  };
  callbacks.onLoaded = [](const platform::AdInfo&) { OnLoaded(); };
  callbacks.onLoadFailed = [](const std::string&, const std::string& error) {
    OnLoadFailed(error);
  };
  // Registered before Initialize, so a result reported during that call is not missed.
  platform::Services::Ads().SetCallbacks(std::move(callbacks));
  platform::Services::Ads().Initialize(kSdkKey);
}

bool AdsModel::IsVideoReady() const {
  return !done_ && platform::Services::Ads().IsReady(kAdUnitId);
}

// Every path answers `done`: a refusal at once, an accepted request when the video ends, fails to
// show or the model is destroyed.
void AdsModel::ShowVideo(AdsPlacement placement, std::function<void(bool)> done) {
  if (done_) {
    // A second request while a video plays is refused rather than taking over the first.
    if (done) done(false);
    return;
  }
  platform::IRewardedAds& service = platform::Services::Ads();
  if (!service.IsReady(kAdUnitId)) {
    // The load is started for a later attempt. This request is not kept, so the caller has to ask
    // again once an ad is ready.
    service.Load(kAdUnitId);
    if (done) done(false);
    return;
  }
  // All request state is stored before Show, because the service's callbacks read it and may come
  // while Show is still running. The started event also goes out first, so listeners can pause
  // before the video appears.
  showing_ = placement;
  rewarded_ = false;
  done_ = std::move(done);
  displayRecord_ = placement;
  ShowRewardedVideoDelegate.Invoke(placement);
  service.Show(kAdUnitId, std::string(EnumName(placement)));
}

void AdsModel::OnRewardReceived() {
  AdsModel* ads = instance();
  // A reward with no pending request is ignored. Otherwise it is just noted here; the caller is
  // paid when the video closes.
  if (ads == nullptr || !ads->done_) return;
  ads->rewarded_ = true;
  ads->VideoRewardReceivedDelegate.Invoke(ads->showing_);
}

void AdsModel::OnVideoEnded(bool shown) {
  AdsModel* ads = instance();
  if (ads == nullptr) return;
  // Copied because Finish clears `showing_`. A reward followed by the close gives done(true), a
  // close alone done(false); in both cases the caller is answered before the closed event goes
  // out.
  const AdsPlacement closed = ads->showing_;
  ads->Finish(shown && ads->rewarded_);
  if (closed != AdsPlacement::None) ads->VideoClosedDelegate.Invoke(closed);
  // Fetches the next ad straight away, so it can be ready by the next request.
  platform::Services::Ads().Load(kAdUnitId);
}

void AdsModel::OnLoaded() {
  AdsModel* ads = instance();
  if (ads == nullptr) return;
  // A success starts the delays over, so the next failure waits 2 seconds again, and the line
  // below cancels a retry that was still scheduled.
  ads->retryAttempt_ = 0;
  ads->nextRetry_ = std::numeric_limits<double>::infinity();
  ads->VideoLoadedDelegate.Invoke();
}

void AdsModel::OnLoadFailed(const std::string& error) {
  AdsModel* ads = instance();
  if (ads == nullptr) return;
  platform::LogWarning("ads", "rewarded ad failed to load: " + error);
  const int n = ads->retryAttempt_;
  if (n > ServerVarsModel::maxNumRewardedAdRetries) {
    platform::LogError("ads", "We've retried loading failed rewarded ad " +
                                  std::to_string(ServerVarsModel::maxNumRewardedAdRetries) +
                                  " times now, stop retrying.");
    // The attempt count stays as it is, so further failures also end here until a load succeeds
    // and OnLoaded resets it.
    return;
  }
  ads->retryAttempt_ = n + 1;
  // 2, 4, 8, ... seconds on the engine clock, so a headless run retries at the same frames.
  const double delay = static_cast<double>(1LL << std::min(n + 1, 30));
  ads->nextRetry_ = platform::Time::unscaledTimeAsDouble() + delay;
}

void AdsModel::Update() {
  // Infinity means no retry is scheduled, and this comparison then returns on every frame.
  if (platform::Time::unscaledTimeAsDouble() < nextRetry_) return;
  // Cleared before Load, so one due time starts one load, and a failure reported from inside Load
  // can schedule the next retry without being overwritten.
  nextRetry_ = std::numeric_limits<double>::infinity();
  platform::IRewardedAds& service = platform::Services::Ads();
  if (initialized && !service.IsReady(kAdUnitId)) service.Load(kAdUnitId);
}

void AdsModel::OnDisplayFailed(const std::string& error) {
  AdsModel* ads = instance();
  if (ads == nullptr) return;
  // The placement that was being watched, as it was captured at the show: not whichever
  // placement asked for the last load.
  const AdsPlacement failed = ads->showing_;
  platform::LogWarning("ads", "video of " + std::string(EnumName(failed)) + " not shown: " + error);
  if (failed != AdsPlacement::None) ads->VideoFailedToLoadDelegate.Invoke(failed, error);
  ads->Finish(false);
  // Whoever paused for the video (the skills) hears it is over, as after a close.
  if (failed != AdsPlacement::None) ads->VideoClosedDelegate.Invoke(failed);
  platform::Services::Ads().Load(kAdUnitId);
}

// Ends the pending request and answers it at most once. The callback is moved out and the state
// cleared before it runs, so a callback that asks for another video is not refused as busy and its
// new state is not wiped. With nothing pending this just resets the fields.
void AdsModel::Finish(bool watched) {
  std::function<void(bool)> done = std::move(done_);
  // A moved-from std::function is not guaranteed to be empty, and an empty `done_` is what marks
  // the model as free.
  done_ = nullptr;
  showing_ = AdsPlacement::None;
  rewarded_ = false;
  if (done) done(watched);
}
