#pragma once
// Scripted Facebook login for tests, answered through the service queue after delaySeconds.
// While `answers` is false no request is answered, as with a stuck SDK.
#include <map>
#include <string>
#include <vector>

#include "platform/services/IFacebookSignIn.h"

namespace platform {

class FakeFacebookSignIn : public IFacebookSignIn {
 public:
  bool initializeSucceeds = true;
  SignInResult loginResult{.success = true, .token = "fb-token", .userId = "fb-user"};
  double delaySeconds = 0.0;
  bool answers = true;
  // Raw replies of graph requests by query; an unknown query answers "".
  std::map<std::string, std::string> graphReplies;

  bool IsInitialized() const override { return initialized_; }
  void Initialize(std::function<void(bool)> done) override;
  void ActivateApp() override { ++activations_; }
  bool IsLoggedIn() const override { return loggedIn_; }
  void LogIn(const std::vector<std::string>& readPermissions, SignInCallback done) override;
  void LogInWithPublishPermissions(const std::vector<std::string>& publishPermissions,
                                   SignInCallback done) override;
  void LogOut() override { loggedIn_ = false; }
  SignInResult CurrentAccessToken() const override;
  void GraphRequest(const std::string& query,
                    std::function<void(const std::string& raw)> done) override;

  int activations() const { return activations_; }
  int loginRequests() const { return loginRequests_; }
  const std::vector<std::string>& lastPermissions() const { return lastPermissions_; }
  bool lastLoginWasPublish() const { return lastWasPublish_; }
  const std::vector<std::string>& graphQueries() const { return graphQueries_; }

 private:
  bool initialized_ = false;
  bool loggedIn_ = false;
  int activations_ = 0;
  int loginRequests_ = 0;
  std::vector<std::string> lastPermissions_;
  bool lastWasPublish_ = false;
  std::vector<std::string> graphQueries_;
};

}  // namespace platform
