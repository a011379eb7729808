#pragma once
// Scripted ad service for tests. Loads succeed unless a failure is queued in loadFailures; a
// show plays the scripted outcome step by step (displayed, revenue, reward, hidden), each
// step `stepSeconds` after the last, all through the service queue.
#include <deque>
#include <string>
#include <vector>

#include "platform/services/IRewardedAds.h"

namespace platform {

class FakeRewardedAds : public IRewardedAds {
 public:
  enum class ShowOutcome { Completed, ClosedEarly, DisplayFailed };

  std::deque<std::string> loadFailures;  // error texts, consumed one per load
  ShowOutcome showOutcome = ShowOutcome::Completed;
  double revenue = 0.012;
  std::string networkName = "FakeNetwork";
  double stepSeconds = 0.0;
  bool initializeAnswers = true;

  void SetCallbacks(AdCallbacks callbacks) override { callbacks_ = std::move(callbacks); }
  void Initialize(const std::string& sdkKey) override;
  void SetUserId(const std::string& userId) override { userId_ = userId; }
  void SetMuted(bool muted) override { muted_ = muted; }
  void SetConsent(bool granted) override { consent_ = granted; }
  void Load(const std::string& adUnitId) override;
  bool IsReady(const std::string& adUnitId) const override;
  void Show(const std::string& adUnitId, const std::string& placement) override;

  const std::string& sdkKey() const { return sdkKey_; }
  const std::string& userId() const { return userId_; }
  bool muted() const { return muted_; }
  bool consent() const { return consent_; }
  const std::vector<std::string>& shownPlacements() const { return shownPlacements_; }
  int loadCount() const { return loadCount_; }

 private:
  AdInfo Info(const std::string& adUnitId, const std::string& placement) const;

  AdCallbacks callbacks_;
  std::string sdkKey_;
  std::string userId_;
  bool muted_ = false;
  bool consent_ = false;
  std::vector<std::string> readyUnits_;
  std::vector<std::string> shownPlacements_;
  int loadCount_ = 0;
};

}  // namespace platform
