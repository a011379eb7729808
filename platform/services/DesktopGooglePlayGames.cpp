#include "platform/services/DesktopGooglePlayGames.h"

#include "platform/services/Services.h"

namespace platform {

void DesktopGooglePlayGames::SignInSilently(SignInCallback done) {
  PostWhileAlive(Services::Queue(), alive_, [this, done = std::move(done)] {
    if (silentOutcome) {
      Answer(*silentOutcome, done);
    } else if (signedIn_) {
      Answer(SignInOutcome::Grant, done);
    } else if (done) {
      done(SignInResult{.error = "not signed in"});
    }
  });
}

void DesktopGooglePlayGames::SignIn(SignInCallback done) {
  PostWhileAlive(Services::Queue(), alive_,
                 [this, done = std::move(done)] { Answer(identity_.outcome, done); });
}

void DesktopGooglePlayGames::Answer(SignInOutcome outcome, const SignInCallback& done) {
  SignInResult answer;
  if (outcome == SignInOutcome::Grant) {
    answer = SignInResult{.success = true, .userId = identity_.Subject()};
  } else {
    SignInOutcome scripted = identity_.outcome;
    identity_.outcome = outcome;
    answer = identity_.Answer(kCodeLifetimeSeconds);
    identity_.outcome = scripted;
  }
  signedIn_ = answer.success;
  if (done) done(answer);
}

void DesktopGooglePlayGames::RequestServerAuthCode(bool, SignInCallback done) {
  PostWhileAlive(Services::Queue(), alive_, [this, done = std::move(done)] {
    SignInResult answer =
        signedIn_ ? identity_.Answer(kCodeLifetimeSeconds) : SignInResult{.error = "not signed in"};
    if (done) done(answer);
  });
}

std::string DesktopGooglePlayGames::PlayerDisplayName() const {
  const std::string& subject = identity_.subjectIfKnown();
  if (!signedIn_ || subject.empty()) return "";
  return "Player " + subject.substr(0, 6);
}

}  // namespace platform
