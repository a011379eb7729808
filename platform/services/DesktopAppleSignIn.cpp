/*
 * Answers the waiting sign-ins from `identity_`, Base64-encoding the code on success and setting
 * an error code otherwise.
 */
#include "platform/services/DesktopAppleSignIn.h"

#include "platform/net/Crypto.h"

namespace platform {

void DesktopAppleSignIn::Update() {
  // Taking the list out first means a callback that queues another sign-in does not change the
  // list being walked; the new one waits for the next Update.
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& done : waiting) {
    SignInResult answer = identity_.Answer(kCodeLifetimeSeconds);
    if (answer.success) {
      const std::string& code = answer.token;
      answer.token = Crypto::Base64Encode(
          ByteView(reinterpret_cast<const std::uint8_t*>(code.data()), code.size()));
    } else if (answer.cancelled) {
      answer.error = kErrorCanceled;
    } else {
      answer.error = identity_.outcome == SignInOutcome::Refuse ? kErrorFailed : kErrorUnknown;
    }
    if (done) done(answer);
  }
}

}  // namespace platform
