#pragma once
// No Facebook on a desktop: initialisation and login fail once, through the service queue.
#include "platform/services/IFacebookSignIn.h"

namespace platform {

class DesktopFacebookSignIn : public IFacebookSignIn {
 public:
  bool IsInitialized() const override { return false; }
  void Initialize(std::function<void(bool)> done) override;
  void ActivateApp() override {}
  bool IsLoggedIn() const override { return false; }
  void LogIn(const std::vector<std::string>& readPermissions, SignInCallback done) override;
  void LogOut() override {}
  SignInResult CurrentAccessToken() const override { return {}; }
};

}  // namespace platform
