#pragma once
// Scripted Google Play Games for tests, answered through the service queue after delaySeconds.
#include <string>

#include "platform/services/IGooglePlayGames.h"

namespace platform {

class FakeGooglePlayGames : public IGooglePlayGames {
 public:
  SignInResult signInResult{.success = true, .userId = "gpg-player"};
  // Each request gets this code with a running number appended ("code-1", "code-2", ...).
  std::string authCodePrefix = "code-";
  bool authCodeFails = false;
  std::string displayName = "Player One";
  double delaySeconds = 0.0;

  void SignInSilently(SignInCallback done) override;
  bool IsSignedIn() const override { return signedIn_; }
  void RequestServerAuthCode(bool forceRefresh, SignInCallback done) override;
  std::string PlayerDisplayName() const override { return signedIn_ ? displayName : ""; }

  bool lastForceRefresh() const { return lastForceRefresh_; }

 private:
  bool signedIn_ = false;
  bool lastForceRefresh_ = false;
  int codes_ = 0;
};

}  // namespace platform
