#pragma once
// Google Play Games on a desktop: a local identity provider. The silent sign-in answers as the
// scripted outcome says; each server auth code is a new signed token valid for five minutes.
// Answers go through the service queue.
#include "platform/services/DesktopIdentity.h"
#include "platform/services/IGooglePlayGames.h"

namespace platform {

class DesktopGooglePlayGames : public IGooglePlayGames {
 public:
  static constexpr std::int64_t kCodeLifetimeSeconds = 300;

  void SignInSilently(SignInCallback done) override;
  bool IsSignedIn() const override { return signedIn_; }
  void RequestServerAuthCode(bool forceRefresh, SignInCallback done) override;
  std::string PlayerDisplayName() const override;

  DesktopIdentity& identity() { return identity_; }

 private:
  DesktopIdentity identity_{"google_games"};
  bool signedIn_ = false;
};

}  // namespace platform
