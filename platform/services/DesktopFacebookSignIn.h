#pragma once
// Facebook on a desktop: a local identity provider. Login grants every permission asked for (as
// the scripted outcome allows) and a signed token valid for an hour; a token past its expiry
// counts as logged out, so an old login is never taken for a live one. Answers go through the
// service queue.
#include <set>
#include <memory>
#include <string>

#include "platform/services/DesktopIdentity.h"
#include "platform/services/IFacebookSignIn.h"

namespace platform {

class DesktopFacebookSignIn : public IFacebookSignIn {
 public:
  static constexpr std::int64_t kTokenLifetimeSeconds = 3600;

  bool IsInitialized() const override { return initialized_; }
  void Initialize(std::function<void(bool)> done) override;
  void ActivateApp() override {}
  bool IsLoggedIn() const override;
  void LogIn(const std::vector<std::string>& readPermissions, SignInCallback done) override;
  void LogInWithPublishPermissions(const std::vector<std::string>& publishPermissions,
                                   SignInCallback done) override;
  void LogOut() override;
  SignInResult CurrentAccessToken() const override;
  void GraphRequest(const std::string& query,
                    std::function<void(const std::string& raw)> done) override;

  DesktopIdentity& identity() { return identity_; }

 private:
  void Answer(const std::vector<std::string>& permissions, SignInCallback done);

  DesktopIdentity identity_{"facebook"};
  bool initialized_ = false;
  std::string token_;
  std::int64_t expiry_ = 0;
  std::set<std::string> granted_;
  // Expires with this service: answers still queued when it is replaced are dropped.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace platform
