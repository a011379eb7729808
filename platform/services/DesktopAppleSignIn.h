#pragma once
// Sign in with Apple is unsupported on a desktop; a request fails once, through the queue.
#include "platform/services/IAppleSignIn.h"

namespace platform {

class DesktopAppleSignIn : public IAppleSignIn {
 public:
  bool IsSupported() const override { return false; }
  void Update() override {}
  void LogInWithEmail(SignInCallback done) override;
};

}  // namespace platform
