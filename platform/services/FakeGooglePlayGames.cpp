/*
 * Plays back silent sign-in and server auth codes through the service queue, reading the scripted
 * fields when each task runs. A code request therefore succeeds if a sign-in queued ahead of it
 * has been answered by then. The tasks point to this object, so it must outlive them.
 */
#include "platform/services/FakeGooglePlayGames.h"

#include "platform/services/Services.h"

namespace platform {

void FakeGooglePlayGames::SignInSilently(SignInCallback done) {
  Services::Queue().Post(
      [this, done = std::move(done)] {
        signedIn_ = signInResult.success;
        if (done) done(signInResult);
      },
      delaySeconds);
}

void FakeGooglePlayGames::RequestServerAuthCode(bool forceRefresh, SignInCallback done) {
  lastForceRefresh_ = forceRefresh;
  Services::Queue().Post(
      [this, done = std::move(done)] {
        SignInResult answer;
        if (!signedIn_ || authCodeFails) {
          answer.error = signedIn_ ? "auth code refused" : "not signed in";
        } else {
          answer.success = true;
          // Only a granted code advances the counter, so refused requests leave no gap in the
          // numbering.
          answer.token = authCodePrefix + std::to_string(++codes_);
          answer.userId = signInResult.userId;
        }
        if (done) done(answer);
      },
      delaySeconds);
}

}  // namespace platform
