#pragma once
// Google Play Games sign-in with a one-time server auth code.
#include <string>
#include <utility>

#include "platform/services/SignInResult.h"

namespace platform {

class IGooglePlayGames {
 public:
  virtual ~IGooglePlayGames() = default;
  virtual void SignInSilently(SignInCallback done) = 0;
  // The sign-in the player asks for; where the platform has no other, the silent one.
  virtual void SignIn(SignInCallback done) { SignInSilently(std::move(done)); }
  virtual bool IsSignedIn() const = 0;
  // A one-time code for the game server; forceRefresh asks for a new one.
  virtual void RequestServerAuthCode(bool forceRefresh, SignInCallback done) = 0;
  virtual std::string PlayerDisplayName() const = 0;
};

}  // namespace platform
