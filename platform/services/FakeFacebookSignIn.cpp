/*
 * Plays back scripted Facebook answers as tasks on the service queue. Initialize and LogIn read
 * their scripted result when the task runs, so a test can still change it while a request waits,
 * whereas GraphRequest fixes its reply at the call. The tasks for initialisation and login point
 * back to this object, which must outlive them.
 */
#include "platform/services/FakeFacebookSignIn.h"

#include "platform/services/Services.h"

namespace platform {

void FakeFacebookSignIn::Initialize(std::function<void(bool)> done) {
  if (!answers) return;
  Services::Queue().Post(
      [this, done = std::move(done)] {
        initialized_ = initializeSucceeds;
        if (done) done(initialized_);
      },
      delaySeconds);
}

void FakeFacebookSignIn::LogIn(const std::vector<std::string>& readPermissions,
                               SignInCallback done) {
  // Recorded before the check of answers, so tests can see requests that stay unanswered.
  ++loginRequests_;
  lastPermissions_ = readPermissions;
  lastWasPublish_ = false;
  if (!answers) return;
  Services::Queue().Post(
      [this, done = std::move(done)] {
        SignInResult answer = loginResult;
        if (!initialized_) answer = SignInResult{.error = "not initialised"};
        // A failed login also ends an earlier successful one.
        loggedIn_ = answer.success;
        if (done) done(answer);
      },
      delaySeconds);
}

void FakeFacebookSignIn::LogInWithPublishPermissions(
    const std::vector<std::string>& publishPermissions, SignInCallback done) {
  LogIn(publishPermissions, std::move(done));
  // Set after LogIn, which resets the flag to false; the other order would lose it.
  lastWasPublish_ = true;
}

void FakeFacebookSignIn::GraphRequest(const std::string& query,
                                      std::function<void(const std::string&)> done) {
  graphQueries_.push_back(query);
  if (!answers) return;
  auto it = graphReplies.find(query);
  std::string raw = it == graphReplies.end() ? "" : it->second;
  Services::Queue().Post(
      [raw, done = std::move(done)] {
        if (done) done(raw);
      },
      delaySeconds);
}

SignInResult FakeFacebookSignIn::CurrentAccessToken() const {
  if (!loggedIn_) return {};
  return loginResult;
}

}  // namespace platform
