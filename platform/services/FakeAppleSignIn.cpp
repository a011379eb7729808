/*
 * Answers waiting logins in request order; the list is emptied first, so a login started inside a
 * callback waits for the next Update.
 */
#include "platform/services/FakeAppleSignIn.h"

namespace platform {

void FakeAppleSignIn::Update() {
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& done : waiting) {
    if (done) done(result);
  }
}

}  // namespace platform
