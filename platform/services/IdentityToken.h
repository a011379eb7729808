#pragma once
// The tokens a desktop stand-in identity provider hands out and the local game server checks:
//
//   <provider>.<subject>.<expiry>.<mac>
//
// provider and subject are letters, digits, '-' and '_'; expiry is in Unix seconds; mac is the
// lower-case hex HMAC-SHA256 of everything before its dot, under a key the providers and the
// server share. There is no built-in key: SKYREND_IDENTITY_KEY when a deployment sets one, else
// the random one skyrend-server makes at its first start in the key file beside its database,
// which the game on the same machine reads.
#include <cstdint>
#include <filesystem>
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
  // The name of the key file in the server's database folder.
  static constexpr const char* kKeyFileName = "identity-key";

  // SKYREND_IDENTITY_KEY, or empty when it is not set.
  static std::string KeyFromEnvironment();
  // The key kept in `file`; empty, with the reason in `error`, when the file is missing,
  // unreadable or holds no key (fewer than 32 characters, or any blank or control character).
  static std::string ReadKeyFile(const std::filesystem::path& file, std::string* error = nullptr);
  // As ReadKeyFile, but a missing or damaged file is first replaced by a new random key that
  // only the owner may read. The file appears whole or not at all, so servers starting together
  // on one folder all keep the first one made. A file others may read is narrowed to the owner.
  static std::string ReadOrMakeKeyFile(const std::filesystem::path& file,
                                       std::string* error = nullptr);

  // Empty when provider or subject hold other characters or are empty, or the key is empty.
  static std::string Make(std::string_view provider, std::string_view subject,
                          std::int64_t expiryUnixSeconds, std::string_view key);
  // The claims of a well-formed token signed with `key` that has not expired at `nowUnixSeconds`;
  // otherwise none, with the reason in `error` when given. An empty key accepts nothing.
  static std::optional<IdentityClaims> Verify(std::string_view token, std::string_view key,
                                              std::int64_t nowUnixSeconds,
                                              std::string* error = nullptr);
};

}  // namespace platform
