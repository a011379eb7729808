#pragma once
// Scripted Sign in with Apple for tests: answers wait for Update, like the SDK's per-frame pump.
#include <vector>

#include "platform/services/IAppleSignIn.h"

namespace platform {

class FakeAppleSignIn : public IAppleSignIn {
 public:
  bool supported = true;
  SignInResult result{.success = true, .token = "YXBwbGUtY29kZQ=="};

  bool IsSupported() const override { return supported; }
  void Update() override;
  void LogInWithEmail(SignInCallback done) override { waiting_.push_back(std::move(done)); }

 private:
  std::vector<SignInCallback> waiting_;
};

}  // namespace platform
