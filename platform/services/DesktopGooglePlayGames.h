#pragma once
// No Google Play Games on a desktop: every request fails once, through the service queue.
#include "platform/services/IGooglePlayGames.h"

namespace platform {

class DesktopGooglePlayGames : public IGooglePlayGames {
 public:
  void SignInSilently(SignInCallback done) override;
  bool IsSignedIn() const override { return false; }
  void RequestServerAuthCode(bool forceRefresh, SignInCallback done) override;
  std::string PlayerDisplayName() const override { return ""; }
};

}  // namespace platform
