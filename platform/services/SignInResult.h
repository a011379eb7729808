#pragma once
// The answer of a sign-in service, delivered once per request on the main thread.
#include <functional>
#include <string>

namespace platform {

struct SignInResult {
  bool success = false;
  std::string token{};  // access token, server auth code or authorization code (Base64)
  std::string userId{};
  std::string error{};  // failure text or numeric error code; empty on success
  bool cancelled = false;
};

using SignInCallback = std::function<void(const SignInResult&)>;

}  // namespace platform
