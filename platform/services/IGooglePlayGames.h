#pragma once
// Google Play Games sign-in with a one-time server auth code.
#include <string>

#include "platform/services/SignInResult.h"

namespace platform {

class IGooglePlayGames {
 public:
  virtual ~IGooglePlayGames() = default;
  virtual void SignInSilently(SignInCallback done) = 0;
  virtual bool IsSignedIn() const = 0;
  // A one-time code for the game server; forceRefresh asks for a new one.
  virtual void RequestServerAuthCode(bool forceRefresh, SignInCallback done) = 0;
  virtual std::string PlayerDisplayName() const = 0;
};

}  // namespace platform
