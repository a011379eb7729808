#pragma once
// Desktop stand-ins for the three sign-in services: none is available here, and every
// request fails once (through the service queue) with "unavailable".
#include "platform/services/ISignIn.h"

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

class DesktopGooglePlayGames : public IGooglePlayGames {
 public:
  void SignInSilently(SignInCallback done) override;
  bool IsSignedIn() const override { return false; }
  void RequestServerAuthCode(bool forceRefresh, SignInCallback done) override;
  std::string PlayerDisplayName() const override { return ""; }
};

class DesktopAppleSignIn : public IAppleSignIn {
 public:
  bool IsSupported() const override { return false; }
  void Update() override {}
  void LogInWithEmail(SignInCallback done) override;
};

}  // namespace platform
