#pragma once
// Sign in with Apple on a desktop: a local identity provider. The authorization code is a signed
// token valid for five minutes, handed over as the Base64 of its bytes as the real service does;
// a refusal, cancel or error answers with the service's numeric error code. Answers wait for
// Update, like the real service's per-frame pump.
#include <vector>

#include "platform/services/DesktopIdentity.h"
#include "platform/services/IAppleSignIn.h"

namespace platform {

class DesktopAppleSignIn : public IAppleSignIn {
 public:
  static constexpr std::int64_t kCodeLifetimeSeconds = 300;
  // The service's error codes for an unknown failure, a cancel and a failed authorization.
  static constexpr const char* kErrorUnknown = "1000";
  static constexpr const char* kErrorCanceled = "1001";
  static constexpr const char* kErrorFailed = "1004";

  bool IsSupported() const override { return true; }
  void Update() override;
  void LogInWithEmail(SignInCallback done) override { waiting_.push_back(std::move(done)); }

  DesktopIdentity& identity() { return identity_; }

 private:
  DesktopIdentity identity_{"apple"};
  std::vector<SignInCallback> waiting_;
};

}  // namespace platform
