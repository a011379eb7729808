#include "platform/services/DesktopGooglePlayGames.h"

#include "platform/services/Services.h"

namespace platform {

void DesktopGooglePlayGames::SignInSilently(SignInCallback done) {
  Services::Queue().Post([this, done = std::move(done)] {
    SignInResult answer = identity_.outcome == SignInOutcome::Grant
                              ? SignInResult{.success = true, .userId = identity_.Subject()}
                              : identity_.Answer(kCodeLifetimeSeconds);
    signedIn_ = answer.success;
    if (done) done(answer);
  });
}

void DesktopGooglePlayGames::RequestServerAuthCode(bool, SignInCallback done) {
  Services::Queue().Post([this, done = std::move(done)] {
    SignInResult answer = signedIn_ ? identity_.Answer(kCodeLifetimeSeconds)
                                    : SignInResult{.error = "not signed in"};
    if (done) done(answer);
  });
}

std::string DesktopGooglePlayGames::PlayerDisplayName() const {
  const std::string& subject = identity_.subjectIfKnown();
  if (!signedIn_ || subject.empty()) return "";
  return "Player " + subject.substr(0, 6);
}

}  // namespace platform
