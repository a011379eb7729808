/*
 * Simulates the life of a rewarded ad: Load marks a unit ready, and Show uses it up while queuing
 * the callbacks of the scripted outcome. Readiness and the outcome are decided when Show is
 * called, not when the callbacks run. The queued tasks point to this object and use the callbacks
 * set at that time, so it must outlive them.
 */
#include "platform/services/FakeRewardedAds.h"

#include <algorithm>

#include "platform/services/Services.h"

namespace platform {

AdInfo FakeRewardedAds::Info(const std::string& adUnitId, const std::string& placement) const {
  return {adUnitId, networkName, "REWARDED", placement, "exact", std::nullopt};
}

void FakeRewardedAds::Initialize(const std::string& sdkKey) {
  sdkKey_ = sdkKey;
  if (!initializeAnswers) return;
  Services::Queue().Post(
      [this] {
        if (callbacks_.onInitialized) callbacks_.onInitialized();
      },
      stepSeconds);
}

void FakeRewardedAds::Load(const std::string& adUnitId) {
  ++loadCount_;
  std::string failure;
  // The failure is taken at the call, so overlapping loads get the queued errors in the order they
  // were requested.
  if (!loadFailures.empty()) {
    failure = loadFailures.front();
    loadFailures.pop_front();
  }
  Services::Queue().Post(
      [this, adUnitId, failure] {
        if (!failure.empty()) {
          if (callbacks_.onLoadFailed) callbacks_.onLoadFailed(adUnitId, failure);
          return;
        }
        // A unit is listed once however often it is loaded, so repeated loads do not stock up
        // several shows.
        if (!IsReady(adUnitId)) readyUnits_.push_back(adUnitId);
        if (callbacks_.onLoaded) callbacks_.onLoaded(Info(adUnitId, ""));
      },
      stepSeconds);
}

bool FakeRewardedAds::IsReady(const std::string& adUnitId) const {
  return std::find(readyUnits_.begin(), readyUnits_.end(), adUnitId) != readyUnits_.end();
}

void FakeRewardedAds::Show(const std::string& adUnitId, const std::string& placement) {
  shownPlacements_.push_back(placement);
  AdInfo info = Info(adUnitId, placement);
  ServiceQueue& queue = Services::Queue();
  // Both failures return before the unit is erased, so a scripted display failure leaves a loaded
  // ad ready for another try.
  if (!IsReady(adUnitId) || showOutcome == ShowOutcome::DisplayFailed) {
    const std::string error = IsReady(adUnitId) ? "Scripted display failure" : "No ad is loaded";
    queue.Post(
        [this, info, error] {
          if (callbacks_.onDisplayFailed) callbacks_.onDisplayFailed(info, error);
        },
        stepSeconds);
    return;
  }
  std::erase(readyUnits_, adUnitId);  // a shown ad is used up
  // Delays count from this call and add up: with stepSeconds at 1, a completed show reports
  // displayed at 1, revenue at 2, reward at 3 and hidden at 4. Closed early, it skips the reward
  // and hides at 3.
  double at = stepSeconds;
  queue.Post(
      [this, info] {
        if (callbacks_.onDisplayed) callbacks_.onDisplayed(info);
      },
      at);
  // Only the revenue callback carries an amount; the other steps get info with no revenue set.
  AdInfo paid = info;
  paid.revenue = revenue;
  queue.Post(
      [this, paid] {
        if (callbacks_.onRevenuePaid) callbacks_.onRevenuePaid(paid);
      },
      at += stepSeconds);
  if (showOutcome == ShowOutcome::Completed) {
    queue.Post(
        [this, info] {
          if (callbacks_.onRewardReceived) callbacks_.onRewardReceived(info);
        },
        at += stepSeconds);
  }
  queue.Post(
      [this, info] {
        if (callbacks_.onHidden) callbacks_.onHidden(info);
      },
      at += stepSeconds);
}

}  // namespace platform
