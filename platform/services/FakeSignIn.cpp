/*
 * Plays back scripted results for three sign-in services. Facebook and Google Play Games post
 * tasks to the service queue that read the scripted fields when they run, while Apple's callbacks
 * wait in a list for Update. Order matters: a Facebook login fails unless initialisation has been
 * answered, and a code request fails unless a sign-in has. The queued tasks point to the fake, so
 * it must outlive them.
 */
#include "platform/services/FakeSignIn.h"

#include "platform/services/Services.h"

namespace platform {

void FakeFacebookSignIn::Initialize(std::function<void(bool)> done) {
  if (!answers) return;
  Services::Queue().Post(
      [this, done = std::move(done)] {
        initialized_ = initializeSucceeds;
        if (done) done(initialized_);
      },
      delaySeconds);
}

void FakeFacebookSignIn::LogIn(const std::vector<std::string>& readPermissions,
                               SignInCallback done) {
  // Counted even when no answer will come, so tests can see that the attempt was made.
  ++loginRequests_;
  lastPermissions_ = readPermissions;
  if (!answers) return;
  Services::Queue().Post(
      [this, done = std::move(done)] {
        SignInResult answer = loginResult;
        if (!initialized_) answer = SignInResult{.error = "not initialised"};
        // The logged-in state follows the latest answer, so a failure clears an earlier success.
        loggedIn_ = answer.success;
        if (done) done(answer);
      },
      delaySeconds);
}

SignInResult FakeFacebookSignIn::CurrentAccessToken() const {
  if (!loggedIn_) return {};
  return loginResult;
}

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
          // The number grows only when a code is granted: a refusal followed by two successes
          // gives code-1 and code-2.
          answer.token = authCodePrefix + std::to_string(++codes_);
          answer.userId = signInResult.userId;
        }
        if (done) done(answer);
      },
      delaySeconds);
}

void FakeAppleSignIn::Update() {
  // Taking the list out first lets a callback request another login without disturbing this loop;
  // that login waits for the next Update.
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& done : waiting) {
    if (done) done(result);
  }
}

}  // namespace platform
