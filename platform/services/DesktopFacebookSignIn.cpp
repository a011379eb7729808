#include "platform/services/DesktopFacebookSignIn.h"

#include "platform/net/Json.h"
#include "platform/services/Services.h"

namespace platform {

void DesktopFacebookSignIn::Initialize(std::function<void(bool)> done) {
  PostWhileAlive(Services::Queue(), alive_, [this, done = std::move(done)] {
    initialized_ = true;
    if (done) done(true);
  });
}

bool DesktopFacebookSignIn::IsLoggedIn() const {
  return !token_.empty() && expiry_ > identity_.now();
}

void DesktopFacebookSignIn::LogIn(const std::vector<std::string>& readPermissions,
                                  SignInCallback done) {
  Answer(readPermissions, std::move(done));
}

void DesktopFacebookSignIn::LogInWithPublishPermissions(
    const std::vector<std::string>& publishPermissions, SignInCallback done) {
  Answer(publishPermissions, std::move(done));
}

void DesktopFacebookSignIn::Answer(const std::vector<std::string>& permissions,
                                   SignInCallback done) {
  PostWhileAlive(Services::Queue(), alive_, [this, permissions, done = std::move(done)] {
    SignInResult answer = initialized_ ? identity_.Answer(kTokenLifetimeSeconds)
                                       : SignInResult{.error = "not initialised"};
    if (answer.success) {
      token_ = answer.token;
      expiry_ = identity_.now() + kTokenLifetimeSeconds;
      granted_.insert("public_profile");
      granted_.insert(permissions.begin(), permissions.end());
    }
    if (done) done(answer);
  });
}

void DesktopFacebookSignIn::LogOut() {
  token_.clear();
  expiry_ = 0;
  granted_.clear();
}

SignInResult DesktopFacebookSignIn::CurrentAccessToken() const {
  if (!IsLoggedIn()) return {};
  return SignInResult{.success = true, .token = token_, .userId = identity_.subjectIfKnown()};
}

void DesktopFacebookSignIn::GraphRequest(const std::string& query,
                                         std::function<void(const std::string&)> done) {
  PostWhileAlive(Services::Queue(), alive_, [this, query, done = std::move(done)] {
    if (!done) return;
    if (!IsLoggedIn()) {
      done("");
      return;
    }
    Json reply = Json::object();
    if (query == "/me/permissions") {
      Json data = Json::array();
      for (const auto& name : granted_)
        data.push_back({{"permission", name}, {"status", "granted"}});
      reply["data"] = data;
    } else if (query.rfind("/me", 0) == 0) {
      // The local identity has no e-mail address to share.
      reply["id"] = identity_.subjectIfKnown();
    }
    done(reply.dump());
  });
}

}  // namespace platform
