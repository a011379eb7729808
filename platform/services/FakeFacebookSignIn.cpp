#include "platform/services/FakeFacebookSignIn.h"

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
  ++loginRequests_;
  lastPermissions_ = readPermissions;
  if (!answers) return;
  Services::Queue().Post(
      [this, done = std::move(done)] {
        SignInResult answer = loginResult;
        if (!initialized_) answer = SignInResult{.error = "not initialised"};
        loggedIn_ = answer.success;
        if (done) done(answer);
      },
      delaySeconds);
}

SignInResult FakeFacebookSignIn::CurrentAccessToken() const {
  if (!loggedIn_) return {};
  return loginResult;
}

}  // namespace platform
