#pragma once
// Sign in with Apple: an authorization code (as Base64 text) for the account model, which sends
// it to the game server to create or import an account. Where the platform does not support it,
// every request fails with the same error id.
#include <functional>
#include <string>

#include "foundation/Singleton.h"

class AppleLoginController : public Singleton<AppleLoginController> {
 public:
  using TextCallback = std::function<void(const std::string&)>;

  // Exactly one of the two is called once, unless the service never answers; an empty one is
  // skipped.
  void GetAuthToken(TextCallback onSuccess, TextCallback onError);
  // Whether the platform's authentication manager was made.
  bool hasAuthManager() const { return hasAuthManager_; }

 protected:
  void Start() override;

 private:
  bool hasAuthManager_ = false;
};
