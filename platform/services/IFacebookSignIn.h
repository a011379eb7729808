#pragma once
// Facebook login, app activation and graph requests.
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
  // A login that asks for these publish permissions alone.
  virtual void LogInWithPublishPermissions(const std::vector<std::string>& publishPermissions,
                                           SignInCallback done) = 0;
  virtual void LogOut() = 0;
  // The current token and user id; empty when logged out.
  virtual SignInResult CurrentAccessToken() const = 0;
  // A graph request such as "/me/permissions"; `done` gets the raw JSON reply, empty on failure.
  virtual void GraphRequest(const std::string& query,
                            std::function<void(const std::string& raw)> done) = 0;
};

}  // namespace platform
