#pragma once
// Scripted sign-in services for tests. Each answer is the scripted result, delivered through
// the service queue after `delaySeconds` (Apple's from Update, like the real SDK's per-frame
// pump). A request while `answers` is false never answers, as a stuck SDK would.
#include <string>
#include <vector>

#include "platform/services/ISignIn.h"

namespace platform {

class FakeFacebookSignIn : public IFacebookSignIn {
 public:
  bool initializeSucceeds = true;
  SignInResult loginResult{.success = true, .token = "fb-token", .userId = "fb-user"};
  double delaySeconds = 0.0;
  bool answers = true;

  bool IsInitialized() const override { return initialized_; }
  void Initialize(std::function<void(bool)> done) override;
  void ActivateApp() override { ++activations_; }
  bool IsLoggedIn() const override { return loggedIn_; }
  void LogIn(const std::vector<std::string>& readPermissions, SignInCallback done) override;
  void LogOut() override { loggedIn_ = false; }
  SignInResult CurrentAccessToken() const override;

  int activations() const { return activations_; }
  int loginRequests() const { return loginRequests_; }
  const std::vector<std::string>& lastPermissions() const { return lastPermissions_; }

 private:
  bool initialized_ = false;
  bool loggedIn_ = false;
  int activations_ = 0;
  int loginRequests_ = 0;
  std::vector<std::string> lastPermissions_;
};

class FakeGooglePlayGames : public IGooglePlayGames {
 public:
  SignInResult signInResult{.success = true, .userId = "gpg-player"};
  // Each request gets this code with a running number appended ("code-1", "code-2", ...).
  std::string authCodePrefix = "code-";
  bool authCodeFails = false;
  std::string displayName = "Player One";
  double delaySeconds = 0.0;

  void SignInSilently(SignInCallback done) override;
  bool IsSignedIn() const override { return signedIn_; }
  void RequestServerAuthCode(bool forceRefresh, SignInCallback done) override;
  std::string PlayerDisplayName() const override { return signedIn_ ? displayName : ""; }

  bool lastForceRefresh() const { return lastForceRefresh_; }

 private:
  bool signedIn_ = false;
  bool lastForceRefresh_ = false;
  int codes_ = 0;
};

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
