#pragma once
// Keeps the address the game was opened with until the game can act on it, then opens the
// screen its keyword names. Only the address text is read, and only to pick one of four
// screens: nothing in it reaches a server, a file or a panel's contents. One controller lives
// for the whole run; a second one removes itself. Main thread only.
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Singleton.h"
#include "platform/core/Event.h"

class DeepLinkController : public Singleton<DeepLinkController> {
 public:
  static constexpr const char* kTryHandleDeepLink = "TryHandleDeepLink";
  static constexpr float kRetrySeconds = 1.0f;
  // Longer addresses are refused: no link of ours needs more, and it is kept in memory.
  static constexpr size_t kMaxAddressLength = 4096;

  bool NeedHandleDeepLink() const { return needHandleDeepLink_; }
  void NeedHandleDeepLink(bool value) { needHandleDeepLink_ = value; }
  const std::optional<std::string>& DeepLinkInfo() const { return deepLinkInfo_; }
  void DeepLinkInfo(std::optional<std::string> value) { deepLinkInfo_ = std::move(value); }

  // The receiver's handler: keeps the address (a newer one replaces a waiting one) and tries it.
  void Instance_LinkActivated(const std::string& address);
  // Opens the waiting address's screen once the game has loaded and no critical tutorial runs.
  void TryHandleDeepLink();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  enum class Outcome { Done, Wait };
  Outcome Handle(const std::string& address);
  Outcome OpenShopTab();
  Outcome OpenHolidayEventRewards();

  bool needHandleDeepLink_ = false;
  std::optional<std::string> deepLinkInfo_;
  bool registered_ = false;
  // A refresh reply that arrives after the controller went is dropped.
  int refreshGeneration_ = 0;
  platform::Connection linkActivated_;
};
