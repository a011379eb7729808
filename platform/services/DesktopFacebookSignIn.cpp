#include "platform/services/DesktopFacebookSignIn.h"

#include "platform/services/Services.h"

namespace platform {

void DesktopFacebookSignIn::Initialize(std::function<void(bool)> done) {
  Services::Queue().Post([done = std::move(done)] {
    if (done) done(false);
  });
}

void DesktopFacebookSignIn::LogIn(const std::vector<std::string>&, SignInCallback done) {
  Services::Queue().Post([done = std::move(done)] {
    if (done) done(SignInResult{.error = "unavailable"});
  });
}

}  // namespace platform
