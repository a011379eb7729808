#include "platform/services/DesktopGooglePlayGames.h"

#include "platform/services/Services.h"

namespace platform {
namespace {

void FailLater(SignInCallback done) {
  Services::Queue().Post([done = std::move(done)] {
    if (done) done(SignInResult{.error = "unavailable"});
  });
}

}  // namespace

void DesktopGooglePlayGames::SignInSilently(SignInCallback done) {
  FailLater(std::move(done));
}

void DesktopGooglePlayGames::RequestServerAuthCode(bool, SignInCallback done) {
  FailLater(std::move(done));
}

}  // namespace platform
