#pragma once
// Sign in with Apple; answers are delivered from the per-frame Update.
#include "platform/services/SignInResult.h"

namespace platform {

class IAppleSignIn {
 public:
  virtual ~IAppleSignIn() = default;
  virtual bool IsSupported() const = 0;
  // Delivers pending answers; called once a frame.
  virtual void Update() = 0;
  // Asks for the e-mail address only; success carries the authorization code as Base64.
  virtual void LogInWithEmail(SignInCallback done) = 0;
};

}  // namespace platform
