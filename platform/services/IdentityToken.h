#pragma once
// The tokens a desktop stand-in identity provider hands out and the local game server checks:
//
//   <provider>.<subject>.<expiry>.<mac>
//
// provider and subject are letters, digits, '-' and '_'; expiry is in Unix seconds; mac is the
// lower-case hex HMAC-SHA256 of everything before its dot, under a key the providers and the
// server share. The key is a setting (SKYREND_IDENTITY_KEY), so a deployment can change it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct IdentityClaims {
  std::string provider;
  std::string subject;
  std::int64_t expiry = 0;
};

class IdentityToken {
 public:
  static constexpr std::string_view kDefaultKey = "skyrend-local-identity-key";
  // SKYREND_IDENTITY_KEY when set and not empty, else the default.
  static std::string KeyFromEnvironment();

  // Empty when provider or subject hold other characters or are empty.
  static std::string Make(std::string_view provider, std::string_view subject,
                          std::int64_t expiryUnixSeconds, std::string_view key);
  // The claims of a well-formed token signed with `key` that has not expired at `nowUnixSeconds`;
  // otherwise none, with the reason in `error` when given.
  static std::optional<IdentityClaims> Verify(std::string_view token, std::string_view key,
                                              std::int64_t nowUnixSeconds,
                                              std::string* error = nullptr);
};

}  // namespace platform
