/*
 * Splits ad mediation into commands on an abstract class and results delivered through a set of
 * handlers. Load and Show return nothing, so their outcome is known only through the AdCallbacks
 * given to SetCallbacks.
 */
#pragma once
// Rewarded-video ad mediation. Callbacks reach the main thread through the service queue.
#include <functional>
#include <optional>
#include <string>

namespace platform {

struct AdInfo {
  std::string adUnitId{};
  std::string networkName{};
  std::string format{};     // e.g. "REWARDED"
  std::string placement{};  // echoed back from Show
  std::string revenuePrecision{};
  // Unset means that no figure is known, which differs from a revenue of 0.
  std::optional<double> revenue{};  // US dollars
};

// Each handler defaults to an empty std::function, and calling an empty one throws
// std::bad_function_call, so an implementation has to test a handler before it calls it.
struct AdCallbacks {
  std::function<void()> onInitialized{};
  std::function<void(const AdInfo&)> onLoaded{};
  std::function<void(const std::string& adUnitId, const std::string& error)> onLoadFailed{};
  std::function<void(const AdInfo&, const std::string& error)> onDisplayFailed{};
  std::function<void(const AdInfo&)> onDisplayed{};
  std::function<void(const AdInfo&)> onClicked{};
  std::function<void(const AdInfo&)> onRevenuePaid{};
  std::function<void(const AdInfo&)> onRewardReceived{};
  std::function<void(const AdInfo&)> onHidden{};
};

class IRewardedAds {
 public:
  virtual ~IRewardedAds() = default;
  virtual void SetCallbacks(AdCallbacks callbacks) = 0;
  virtual void Initialize(const std::string& sdkKey) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetMuted(bool muted) = 0;
  virtual void SetConsent(bool granted) = 0;
  virtual void Load(const std::string& adUnitId) = 0;
  virtual bool IsReady(const std::string& adUnitId) const = 0;
  virtual void Show(const std::string& adUnitId, const std::string& placement) = 0;
};

}  // namespace platform
