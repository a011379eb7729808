/*
 * Decides whether a request has the form and the signature the game protocol asks for. CheckForm
 * looks at the query string first and the headers second, and hands back the first refusal it
 * meets, always with status 400. It judges only the shape of "s"; SignatureMatches compares its
 * value, and needs the ad id from the caller because the key is built from it.
 */
#include "localserver/core/ProtocolCheck.h"

#include <algorithm>
#include <cctype>

#include "localserver/core/ServerCrypto.h"

namespace {

ErrorReply BadRequest(std::string message) {
  return ErrorReply{400, std::move(message), {}};
}

bool IsLowerHex(const std::string& text, size_t length) {
  return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

bool IsPositiveDecimal(const std::string& text) {
  // Ten digits at most keep std::stoll in range, so it cannot throw here. Leading zeros pass
  // ("007" is 7), while "0" fails the final comparison.
  if (text.empty() || text.size() > 10) return false;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  return std::stoll(text) >= 1;
}

// "token <value>"; a client without a token yet sends "token " and the space may be trimmed.
bool IsTokenHeader(const std::string& value) {
  return value == "token" || value.rfind("token ", 0) == 0;
}

bool CarriesBody(const std::string& method) {
  return method == "GET" || method == "POST" || method == "PUT";
}

}  // namespace

std::optional<ErrorReply> ProtocolCheck::CheckForm(const httplib::Request& request) const {
  if (auto refused = CheckQuery(request)) return refused;
  return CheckHeaders(request);
}

std::optional<ErrorReply> ProtocolCheck::CheckQuery(const httplib::Request& request) const {
  for (const char* name : {"d", "v", "s"}) {
    // Exactly one of each, so that the single values read below are unambiguous.
    if (request.get_param_value_count(name) != 1) {
      return BadRequest(std::string("query parameter '") + name + "' missing or repeated");
    }
  }
  std::string device = request.get_param_value("d");
  if (device != "ios" && device != "android" && device != "editor") {
    return BadRequest("unknown device type");
  }
  if (request.get_param_value("v").empty()) return BadRequest("app version missing");
  if (!IsLowerHex(request.get_param_value("s"), 32)) return BadRequest("malformed signature");
  return std::nullopt;
}

std::optional<ErrorReply> ProtocolCheck::CheckHeaders(const httplib::Request& request) const {
  // An absent header reads as an empty string, which differs from the method, so leaving it out is
  // refused as well.
  if (request.get_header_value("X-HTTP-Method-Override") != request.method) {
    return BadRequest("method override header does not match the method");
  }
  // The session id and the vendor id may be empty, and an HTTP stack may then leave those
  // headers out entirely, so only the authorization header must be there.
  if (!request.has_header("Authorization")) return BadRequest("header Authorization missing");
  if (request.get_header_value("Accept") != settings_.accept) {
    return BadRequest("unsupported Accept header");
  }
  if (!IsTokenHeader(request.get_header_value("Authorization"))) {
    return BadRequest("malformed Authorization header");
  }
  // The header is optional, but once present it must hold a number: an empty value is refused.
  if (request.has_header("X-Skr-Current-Stage") &&
      !IsPositiveDecimal(request.get_header_value("X-Skr-Current-Stage"))) {
    return BadRequest("malformed current stage header");
  }
  // GET counts as carrying a body, so it needs the exact Content-Type too; other methods, such as
  // DELETE, are not asked for one.
  if (CarriesBody(request.method) &&
      request.get_header_value("Content-Type") != settings_.contentType) {
    return BadRequest("unsupported Content-Type");
  }
  return std::nullopt;
}

bool ProtocolCheck::SignatureMatches(const httplib::Request& request,
                                     const std::string& adId) const {
  std::string key = SigningKey::FromAdId(adId, settings_.signingKeyPositions);
  // The digest covers the body bytes as they arrived; parsing and writing the JSON again before
  // this point could change them and break the match.
  std::string expected = ServerCrypto::HmacMd5Hex(key, request.body);
  return ServerCrypto::ConstantTimeEquals(expected, request.get_param_value("s"));
}

std::string ProtocolCheck::BearerToken(const httplib::Request& request) {
  std::string header = request.get_header_value("Authorization");
  // A bare "token" passes CheckHeaders yet has no value, so it ends here as an empty token; "token
  // abc" gives "abc".
  if (header.rfind("token ", 0) != 0) return "";
  return header.substr(6);
}
