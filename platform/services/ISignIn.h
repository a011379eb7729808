#pragma once
// The three sign-in services. Each answers exactly once per request, on the main thread.
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct SignInResult {
  bool success = false;
  std::string token{};  // access token, server auth code or authorization code (Base64)
  std::string userId{};
  std::string error{};  // failure text or numeric error code; empty on success
  bool cancelled = false;
};

using SignInCallback = std::function<void(const SignInResult&)>;

class IFacebookSignIn {
 public:
  virtual ~IFacebookSignIn() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Initialize(std::function<void(bool initialized)> done) = 0;
  virtual void ActivateApp() = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual void LogIn(const std::vector<std::string>& readPermissions, SignInCallback done) = 0;
  virtual void LogOut() = 0;
  // The current token and user id; empty when logged out.
  virtual SignInResult CurrentAccessToken() const = 0;
};

class IGooglePlayGames {
 public:
  virtual ~IGooglePlayGames() = default;
  virtual void SignInSilently(SignInCallback done) = 0;
  virtual bool IsSignedIn() const = 0;
  // A one-time code for the game server; forceRefresh asks for a new one.
  virtual void RequestServerAuthCode(bool forceRefresh, SignInCallback done) = 0;
  virtual std::string PlayerDisplayName() const = 0;
};

class IAppleSignIn {
 public:
  virtual ~IAppleSignIn() = default;
  virtual bool IsSupported() const = 0;
  // Delivers pending answers; called once a frame.
  virtual void Update() = 0;
  // Asks for the e-mail address only; success carries the authorization code as Base64.
  virtual void LogInWithEmail(SignInCallback done) = 0;
};

}  // namespace platform
