#include "server/ServerLogMask.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/JsonWalk.h"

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

// A scalar as itself, a list or dictionary as an empty one of its kind, filled in later.
platform::Json Shell(const platform::Json& value) {
  if (value.is_object()) return platform::Json::object();
  if (value.is_array()) return platform::Json::array();
  return value;
}

}  // namespace

// Built level by level with an explicit stack: a reply may nest far deeper than the call stack
// allows a recursive copy to go.
platform::Json Masked(const platform::Json& value) {
  using platform::Json;
  Json copy = Shell(value);
  std::vector<std::pair<const Json*, Json*>> pending;
  if (value.is_structured()) pending.emplace_back(&value, &copy);
  while (!pending.empty()) {
    auto [source, target] = pending.back();
    pending.pop_back();
    // Room for every member first, so the addresses kept in `pending` stay valid.
    if (source->is_object()) {
      auto& members = *target->get_ptr<Json::object_t*>();
      members.reserve(source->size());
      for (auto it = source->begin(); it != source->end(); ++it) {
        const bool secret = IsSecret(it.key()) && !it->is_null();
        members.emplace_back(it.key(), secret ? Json(kMask) : Shell(*it));
        if (!secret && it->is_structured()) pending.emplace_back(&*it, &members.back().second);
      }
    } else {
      auto& elements = *target->get_ptr<Json::array_t*>();
      elements.reserve(source->size());
      for (const Json& element : *source) {
        elements.push_back(Shell(element));
        if (element.is_structured()) pending.emplace_back(&element, &elements.back());
      }
    }
  }
  return copy;
}

std::string MaskedText(const platform::Json& value) {
  return SafeDump(Masked(value));
}

std::string SafeDump(const platform::Json& value) {
  return platform::DumpJson(value);
}

}  // namespace ServerLogMask
