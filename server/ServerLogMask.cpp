#include "server/ServerLogMask.h"

#include <array>
#include <string_view>

namespace ServerLogMask {
namespace {

constexpr std::array<std::string_view, 8> kSecretKeys = {
    "password",   "facebook_token", "apple_token", "google_games_token",
    "auth_token", "receipt",        "signature",   "token"};

bool IsSecret(std::string_view key) {
  for (std::string_view secret : kSecretKeys) {
    if (key == secret) return true;
  }
  return false;
}

void MaskInPlace(platform::Json& value) {
  if (value.is_object()) {
    for (auto& [key, member] : value.items()) {
      if (IsSecret(key) && !member.is_null()) {
        member = kMask;
      } else {
        MaskInPlace(member);
      }
    }
  } else if (value.is_array()) {
    for (auto& element : value) MaskInPlace(element);
  }
}

}  // namespace

platform::Json Masked(const platform::Json& value) {
  platform::Json copy = value;
  MaskInPlace(copy);
  return copy;
}

std::string MaskedText(const platform::Json& value) {
  return SafeDump(Masked(value));
}

std::string SafeDump(const platform::Json& value) {
  return value.dump(-1, ' ', false, platform::Json::error_handler_t::replace);
}

}  // namespace ServerLogMask
