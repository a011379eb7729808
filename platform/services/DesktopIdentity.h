#pragma once
// The local identity a desktop stand-in signs in as. Its subject is made once at random and kept
// in the preferences, so every run signs in as the same player; its tokens are signed the way the
// local game server checks them, with the key the server keeps on this machine. A test scripts
// what the next sign-in answers.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/services/SignInResult.h"

namespace platform {

enum class SignInOutcome { Grant, Refuse, Cancel, Error };

class DesktopIdentity {
 public:
  // `provider` names the token's issuer ("facebook", "apple", "google_games").
  explicit DesktopIdentity(std::string provider);

  SignInOutcome outcome = SignInOutcome::Grant;
  // Unix seconds; the wall clock unless a test sets another.
  std::function<std::int64_t()> now;

  const std::string& provider() const { return provider_; }
  // Made on first use and stored under "desktop_<provider>_subject".
  std::string Subject();
  // The subject once made or read; empty before.
  const std::string& subjectIfKnown() const { return subject_; }
  // A token for the subject that expires `lifetimeSeconds` from now. No two tokens of one
  // identity are equal, so a one-time code is never handed out twice.
  std::string IssueToken(std::int64_t lifetimeSeconds);
  // The answer of a sign-in under the scripted outcome: a fresh token on Grant, else an error
  // ("refused", "cancelled" with the flag, or "error").
  SignInResult Answer(std::int64_t lifetimeSeconds);

  // Where the server's key file is read from when SKYREND_IDENTITY_KEY is not set; none until
  // the program names it. Main thread only.
  static void SetKeyFile(std::filesystem::path file);
  static const std::filesystem::path& KeyFile();
  // SKYREND_IDENTITY_KEY when set, else the key file's key, read anew each time so a server
  // started after the game is followed; empty (logged) when neither holds one.
  static std::string SigningKey();

 private:
  std::string provider_;
  std::string subject_;
  std::int64_t lastExpiry_ = 0;
};

}  // namespace platform
