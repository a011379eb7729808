#include "platform/services/DesktopSignIn.h"

#include "platform/services/Services.h"

namespace platform {
namespace {

void FailLater(SignInCallback done) {
  Services::Queue().Post([done = std::move(done)] {
    if (done) done(SignInResult{.error = "unavailable"});
  });
}

}  // namespace

void DesktopFacebookSignIn::Initialize(std::function<void(bool)> done) {
  Services::Queue().Post([done = std::move(done)] {
    if (done) done(false);
  });
}

void DesktopFacebookSignIn::LogIn(const std::vector<std::string>&, SignInCallback done) {
  FailLater(std::move(done));
}

void DesktopGooglePlayGames::SignInSilently(SignInCallback done) {
  FailLater(std::move(done));
}

void DesktopGooglePlayGames::RequestServerAuthCode(bool, SignInCallback done) {
  FailLater(std::move(done));
}

void DesktopAppleSignIn::LogInWithEmail(SignInCallback done) {
  FailLater(std::move(done));
}

}  // namespace platform
