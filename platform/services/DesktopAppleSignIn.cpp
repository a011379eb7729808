#include "platform/services/DesktopAppleSignIn.h"

#include "platform/services/Services.h"

namespace platform {

void DesktopAppleSignIn::LogInWithEmail(SignInCallback done) {
  Services::Queue().Post([done = std::move(done)] {
    if (done) done(SignInResult{.error = "unavailable"});
  });
}

}  // namespace platform
