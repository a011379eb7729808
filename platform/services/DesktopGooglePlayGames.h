#pragma once
// Google Play Games on a desktop: a local identity provider. A desktop is a device where the
// player has not signed in to Play Games, so the silent sign-in answers "not signed in" until the
// player signs in (or a test scripts `silentOutcome`); the sign-in the player asks for answers as
// the identity's scripted outcome says. Each server auth code is a new signed token valid for
// five minutes. Answers go through the service queue.
#include <memory>
#include <optional>

#include "platform/services/DesktopIdentity.h"
#include "platform/services/IGooglePlayGames.h"

namespace platform {

class DesktopGooglePlayGames : public IGooglePlayGames {
 public:
  static constexpr std::int64_t kCodeLifetimeSeconds = 300;

  // What the silent sign-in answers when the player has not signed in in this run; none is
  // "not signed in".
  std::optional<SignInOutcome> silentOutcome;

  void SignInSilently(SignInCallback done) override;
  void SignIn(SignInCallback done) override;
  bool IsSignedIn() const override { return signedIn_; }
  void RequestServerAuthCode(bool forceRefresh, SignInCallback done) override;
  std::string PlayerDisplayName() const override;

  DesktopIdentity& identity() { return identity_; }

 private:
  void Answer(SignInOutcome outcome, const SignInCallback& done);

  DesktopIdentity identity_{"google_games"};
  bool signedIn_ = false;
  // Expires with this service: answers still queued when it is replaced are dropped.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace platform
