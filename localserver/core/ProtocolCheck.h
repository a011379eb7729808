#pragma once
// Checks the signed query string and the headers that every game request carries.
#include <httplib.h>

#include <array>
#include <optional>
#include <string>

#include "localserver/core/ErrorReply.h"
#include "localserver/core/SigningKey.h"

struct ProtocolSettings {
  std::array<int, 3> signingKeyPositions = SigningKey::kDefaultPositions;
  std::string accept = "application/vnd.zorvik.vdx4-v1.0+json";
  std::string contentType = "application/json; charset=UTF-8";
};

class ProtocolCheck {
 public:
  explicit ProtocolCheck(ProtocolSettings settings) : settings_(std::move(settings)) {}

  // A refusal, or none when the query string and headers are as the client sends them.
  std::optional<ErrorReply> CheckForm(const httplib::Request& request) const;

  // Whether "s" is the HMAC-MD5 of the raw body under the key built from `adId`.
  bool SignatureMatches(const httplib::Request& request, const std::string& adId) const;

  // The token of "Authorization: token <value>"; empty when absent or malformed.
  static std::string BearerToken(const httplib::Request& request);

 private:
  std::optional<ErrorReply> CheckQuery(const httplib::Request& request) const;
  std::optional<ErrorReply> CheckHeaders(const httplib::Request& request) const;

  ProtocolSettings settings_;
};
