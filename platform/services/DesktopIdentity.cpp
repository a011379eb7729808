#include "platform/services/DesktopIdentity.h"

#include <algorithm>
#include <chrono>

#include "platform/core/Log.h"
#include "platform/io/Preferences.h"
#include "platform/net/Crypto.h"
#include "platform/services/IdentityToken.h"

namespace platform {
namespace {

std::int64_t WallClock() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::filesystem::path& KeyFilePath() {
  static std::filesystem::path path;
  return path;
}

bool IsValidSubject(const std::string& subject) {
  return subject.size() >= 16 && std::all_of(subject.begin(), subject.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace

DesktopIdentity::DesktopIdentity(std::string provider)
    : now(WallClock), provider_(std::move(provider)) {}

std::string DesktopIdentity::Subject() {
  if (!subject_.empty()) return subject_;
  const std::string key = "desktop_" + provider_ + "_subject";
  std::string stored = Preferences::GetString(key);
  if (IsValidSubject(stored)) {
    subject_ = stored;
    return subject_;
  }
  if (!stored.empty()) LogWarning("signin", "the stored " + provider_ + " identity is unreadable");
  subject_ = Crypto::ToHex(Crypto::RandomBytes(16));
  Preferences::SetString(key, subject_);
  // The identity must outlive a crash right after the first sign-in.
  if (!Preferences::Save()) LogWarning("signin", "could not store the " + provider_ + " identity");
  return subject_;
}

std::string DesktopIdentity::IssueToken(std::int64_t lifetimeSeconds) {
  // Tokens differ only by their expiry, so two asked for in the same second get distinct ones.
  lastExpiry_ = std::max(now() + lifetimeSeconds, lastExpiry_ + 1);
  return IdentityToken::Make(provider_, Subject(), lastExpiry_, SigningKey());
}

void DesktopIdentity::SetKeyFile(std::filesystem::path file) {
  KeyFilePath() = std::move(file);
}

const std::filesystem::path& DesktopIdentity::KeyFile() {
  return KeyFilePath();
}

std::string DesktopIdentity::SigningKey() {
  std::string key = IdentityToken::KeyFromEnvironment();
  if (!key.empty()) return key;
  std::string why = "no key file is named";
  if (!KeyFilePath().empty()) key = IdentityToken::ReadKeyFile(KeyFilePath(), &why);
  if (key.empty()) {
    LogError("signin", "no identity key: SKYREND_IDENTITY_KEY is not set and " + why +
                           " (skyrend-server makes it beside its database at its first start)");
  }
  return key;
}

SignInResult DesktopIdentity::Answer(std::int64_t lifetimeSeconds) {
  switch (outcome) {
    case SignInOutcome::Grant: {
      std::string token = IssueToken(lifetimeSeconds);
      if (token.empty()) return SignInResult{.error = "error"};
      return SignInResult{.success = true, .token = token, .userId = Subject()};
    }
    case SignInOutcome::Refuse: return SignInResult{.error = "refused"};
    case SignInOutcome::Cancel: return SignInResult{.error = "cancelled", .cancelled = true};
    case SignInOutcome::Error: break;
  }
  return SignInResult{.error = "error"};
}

}  // namespace platform
