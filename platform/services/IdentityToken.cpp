#include "platform/services/IdentityToken.h"

#include <charconv>
#include <cstdlib>
#include <vector>

#include "platform/net/Crypto.h"

namespace platform {
namespace {

bool IsNamePart(std::string_view s) {
  if (s.empty() || s.size() > 256) return false;
  for (char c : s) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

}  // namespace

std::string IdentityToken::KeyFromEnvironment() {
  const char* key = std::getenv("SKYREND_IDENTITY_KEY");
  return key && *key ? std::string(key) : std::string(kDefaultKey);
}

std::string IdentityToken::Make(std::string_view provider, std::string_view subject,
                                std::int64_t expiryUnixSeconds, std::string_view key) {
  if (!IsNamePart(provider) || !IsNamePart(subject)) return {};
  std::string body =
      std::string(provider) + "." + std::string(subject) + "." + std::to_string(expiryUnixSeconds);
  return body + "." + Crypto::HmacSha256Hex(key, body);
}

std::optional<IdentityClaims> IdentityToken::Verify(std::string_view token, std::string_view key,
                                                    std::int64_t nowUnixSeconds,
                                                    std::string* error) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (parts.size() < 5) {
    size_t dot = token.find('.', start);
    parts.push_back(token.substr(start, dot == std::string_view::npos ? dot : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (parts.size() != 4 || !IsNamePart(parts[0]) || !IsNamePart(parts[1])) {
    Fail(error, "the token is not of the form provider.subject.expiry.mac");
    return std::nullopt;
  }
  std::int64_t expiry = 0;
  auto [end, ec] = std::from_chars(parts[2].data(), parts[2].data() + parts[2].size(), expiry);
  if (ec != std::errc() || end != parts[2].data() + parts[2].size()) {
    Fail(error, "the token's expiry is not a number");
    return std::nullopt;
  }
  std::string_view body = token.substr(0, parts[0].size() + parts[1].size() + parts[2].size() + 2);
  if (!Crypto::ConstantTimeEquals(parts[3], Crypto::HmacSha256Hex(key, body))) {
    Fail(error, "the token's signature does not match");
    return std::nullopt;
  }
  if (expiry <= nowUnixSeconds) {
    Fail(error, "the token has expired");
    return std::nullopt;
  }
  return IdentityClaims{std::string(parts[0]), std::string(parts[1]), expiry};
}

}  // namespace platform
