#pragma once
// Facebook login and app activation.
#include <functional>
#include <string>
#include <vector>

#include "platform/services/SignInResult.h"

namespace platform {

class IFacebookSignIn {
 public:
  virtual ~IFacebookSignIn() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Initialize(std::function<void(bool initialized)> done) = 0;
  virtual void ActivateApp() = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual void LogIn(const std::vector<std::string>& readPermissions, SignInCallback done) = 0;
  virtual void LogOut() = 0;
  // The current token and user id; empty when logged out.
  virtual SignInResult CurrentAccessToken() const = 0;
};

}  // namespace platform
