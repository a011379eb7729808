/*
 * Turns an HTTP exchange, a refused request or a nested dictionary into a ServerResponse value,
 * and reads typed values back out of it. Parse turns the body text into JSON, the constructor
 * checks its depth and looks for an "_error" entry, and Parse then sets the error fields when the
 * exchange itself failed. The constructors replace data that is no object with an empty one, so
 * lookups through Find start from a dictionary. A missing value or one of the wrong kind shows in
 * an accessor's result.
 */
#include "server/ServerResponse.h"

#include <cmath>

#include "foundation/NetFormat.h"
#include "platform/core/Log.h"
#include "platform/net/JsonRead.h"
#include "platform/net/JsonWalk.h"
#include "server/ServerErrorCode.h"
#include "server/ServerLogMask.h"

namespace {

constexpr const char* kLogCategory = "server";

constexpr const char* kTooDeep = "Server response is nested too deep to read";

// The body's dictionary; none for a body nested too deep, which fails the reply. Any other body
// that is no dictionary reads as an empty one, as a server that sent nothing.
std::optional<platform::Json> ParseBody(const std::string& text) {
  std::string error;
  std::optional<platform::Json> parsed = platform::ReadJson(text, &error);
  // The read refuses such a body too; the depth is scanned only for the reason.
  if (!parsed && !platform::JsonDepthWithin(text)) {
    platform::LogError(kLogCategory, std::string("Error! response.DataAsText: ") + kTooDeep +
                                         " (over " + std::to_string(platform::kJsonMaxDepth) +
                                         " levels)");
    return std::nullopt;
  }
  // A body holding just null counts as an empty reply and, unlike other non-dictionaries such as
  // [1], is not logged as an error.
  if (parsed && parsed->is_null()) return platform::Json::object();
  if (!parsed || !parsed->is_object()) {
    platform::LogError(kLogCategory, "Error! response.DataAsText could not Deserialize! " +
                                         (parsed ? std::string("not a dictionary") : error));
    return platform::Json::object();
  }
  return parsed;
}

std::string TextOf(const platform::Json* value) {
  if (value == nullptr || value->is_null()) return "";
  if (value->is_string()) return value->get<std::string>();
  return ServerLogMask::SafeDump(*value);
}

// Gives 0 for an element that does not fit instead of dropping it, so the result keeps the list's
// length and positions. With the int range, 7 gives 7, while 2.5, 3000000000 and null give 0.
template <typename Int>
Int ParseElement(const platform::Json& element, std::int64_t min, std::int64_t max) {
  if (element.is_number_integer()) {
    std::int64_t v = element.get<std::int64_t>();
    return (v < min || v > max) ? 0 : static_cast<Int>(v);
  }
  // A whole double's text is its integer ("4.0" reads as 4); any other fraction does not parse.
  if (element.is_number_float()) {
    double v = element.get<double>();
    // The range is tested before the cast, because casting an out-of-range double to an integer is
    // undefined. 9.0e15 lies just below 2^53, up to which a double holds each integer exactly, so
    // the double 1e16 gives 0 although it would fit in 64 bits.
    bool whole = std::isfinite(v) && std::trunc(v) == v && v >= static_cast<double>(min) &&
                 v <= static_cast<double>(max) && std::fabs(v) < 9.0e15;
    return whole ? static_cast<Int>(v) : 0;
  }
  std::int64_t parsed = 0;
  if (element.is_string() &&
      NetFormat::TryParseInteger(element.get<std::string>(), parsed, min, max)) {
    return static_cast<Int>(parsed);
  }
  return 0;
}

}  // namespace

ServerResponse::ServerResponse(platform::Json dataParam, ServerSender sender)
    : data(dataParam.is_object() ? std::move(dataParam) : platform::Json::object()),
      Sender(std::move(sender)) {
  // Copies of a response (its callback, the cache) recurse once per level of its data.
  if (!platform::JsonValueDepthWithin(data)) {
    platform::LogError(kLogCategory, kTooDeep);
    // The deep value is replaced before this response can be copied, and the return skips the
    // "_error" lookup so that the too-deep reason stands.
    data = platform::Json::object();
    FailAsTooDeep();
    return;
  }
  // An "_error" entry fails the reply even when the HTTP status was a success. The entry also
  // stays in data.
  auto it = data.find("_error");
  if (it != data.end()) {
    IsSuccess = false;
    if (it->is_object()) {
      auto code = it->find("http_code");
      auto message = it->find("message");
      // A partial error object still fails, with "Unknown" standing in for what is missing.
      ErrorCode = code != it->end() && !code->is_null() ? TextOf(&*code) : "Unknown";
      // A null message gives an empty text, whereas a null code becomes "Unknown".
      ErrorMessage = message != it->end() ? TextOf(&*message) : "";
      auto extra = it->find("extra");
      if (extra != it->end() && extra->is_object()) ErrorExtra = *extra;
    } else {
      ErrorCode = "Unknown";
      ErrorMessage = "Server response resulted in a null error dictionary";
    }
  }
}

ServerResponse::ServerResponse(std::string url, platform::Json dataParam, ServerSender sender)
    : ServerResponse(std::move(dataParam), std::move(sender)) {
  Url = std::move(url);
}

// The body is read only for a successful status, so an error status reports its own number and
// reason phrase: 404 gives the code "404" whatever its body holds. A readable body with an
// "_error" entry reaches none of the branches below and keeps the failure the constructor set.
ServerResponse ServerResponse::Parse(const std::string& url,
                                     const std::optional<ServerHttpResponse>& response,
                                     ServerSender sender) {
  platform::Json body = platform::Json::object();
  bool tooDeep = false;
  bool httpSuccess = response && IsHttpSuccess(response->statusCode);
  // A successful reply without a body, as with 304, skips the parse and stays a success with empty
  // data.
  if (httpSuccess && !response->body.empty()) {
    std::optional<platform::Json> parsed = ParseBody(response->body);
    tooDeep = !parsed;
    if (parsed) body = std::move(*parsed);
  }
  ServerResponse result(url, std::move(body), std::move(sender));
  // The failures are set after construction, because the constructor gets an empty object in these
  // cases and leaves IsSuccess true. A too-deep body came with a successful status, so the other
  // branches would not catch it.
  if (tooDeep) {
    result.FailAsTooDeep();
  } else if (response && !httpSuccess) {
    result.IsSuccess = false;
    result.ErrorCode = std::to_string(response->statusCode);
    result.ErrorMessage = response->reasonPhrase;
  } else if (!response) {
    result.IsSuccess = false;
    result.ErrorCode = "Unknown";
    result.ErrorMessage = kCouldNotConnect;
  }
  return result;
}

ServerResponse ServerResponse::NotSent(const std::string& url, std::string code,
                                       std::string message, ServerSender sender) {
  ServerResponse result(url, platform::Json::object(), std::move(sender));
  result.IsSuccess = false;
  result.ErrorCode = std::move(code);
  result.ErrorMessage = std::move(message);
  return result;
}

// Leaves data alone: both callers have already put an empty object there.
void ServerResponse::FailAsTooDeep() {
  IsSuccess = false;
  ErrorCode = "Unknown";
  ErrorMessage = kTooDeep;
}

bool ServerResponse::HasServerError() const {
  return !IsSuccess && ServerErrorCode::IsServerError(ErrorCode);
}

// Recognises the failure by its message, since the code "Unknown" is shared with too-deep replies
// and incomplete error objects. Parse must therefore store kCouldNotConnect unchanged.
bool ServerResponse::CouldNotConnectToServer() const {
  return !IsSuccess && ErrorMessage == kCouldNotConnect;
}

// The pointer leads into data, so it holds only while this response lives and its data is
// unchanged. A key whose value is null is still found, which makes ContainsKey true for it.
const platform::Json* ServerResponse::Find(const std::string& key) const {
  auto it = data.find(key);
  return it == data.end() ? nullptr : &*it;
}

bool ServerResponse::ContainsKey(const std::string& key) const {
  return Find(key) != nullptr;
}

std::string ServerResponse::GetString(const std::string& key, const std::string& defaultVal) const {
  return GetValueOrDefault<std::string>(key, defaultVal);
}

const platform::Json* ServerResponse::GetList(const std::string& key) const {
  const platform::Json* value = Find(key);
  return value != nullptr && value->is_array() ? value : nullptr;
}

// A missing key or a value that is no list gives an empty vector, just as an empty list does;
// GetList tells the two apart.
std::vector<int> ServerResponse::GetIntList(const std::string& key) const {
  std::vector<int> result;
  const platform::Json* list = GetList(key);
  if (list == nullptr) {
    platform::LogError(kLogCategory, "can't parse key:" + key);
    return result;
  }
  for (const auto& element : *list)
    result.push_back(ParseElement<int>(element, INT32_MIN, INT32_MAX));
  return result;
}

// Works like GetIntList but over the full 64-bit range, so 3000000000 is kept here and read as 0
// there.
std::vector<std::int64_t> ServerResponse::GetLongList(const std::string& key) const {
  std::vector<std::int64_t> result;
  const platform::Json* list = GetList(key);
  if (list == nullptr) {
    platform::LogError(kLogCategory, "can't parse key: " + key);
    return result;
  }
  for (const auto& element : *list) {
    result.push_back(ParseElement<std::int64_t>(element, INT64_MIN, INT64_MAX));
  }
  return result;
}

std::optional<ServerResponse> ServerResponse::GetServerResponse(const std::string& key) const {
  const platform::Json* value = Find(key);
  if (value == nullptr || !value->is_object()) return std::nullopt;
  // The nested reply has no url and no owner, and is judged by its own "_error" entry, so it can
  // be a failure inside a successful reply.
  return ServerResponse(*value);
}

std::optional<std::vector<ServerResponse>> ServerResponse::GetServerResponseList(
    const std::string& key) const {
  const platform::Json* value = Find(key);
  // A missing key gives no list at all, while a present value that is no array, null included,
  // gives an empty one.
  if (value == nullptr) return std::nullopt;
  std::vector<ServerResponse> result;
  if (!value->is_array()) return result;
  for (const auto& element : *value) {
    // Reading ends at the first element that is no dictionary and keeps those before it: [{}, 3,
    // {}] gives one response.
    if (!element.is_object()) break;
    result.emplace_back(element);
  }
  return result;
}

// ErrorExtra is masked like data because the constructor copies it out of the same dictionary.
std::string ServerResponse::ToString() const {
  return "[ServerResponse: url=" + Url + ", data=" + ServerLogMask::MaskedText(data) +
         ", success=" + (IsSuccess ? "True" : "False") + ", error_code=" + ErrorCode +
         ", error_msg=" + ErrorMessage + ", error_extra=" + ServerLogMask::MaskedText(ErrorExtra) +
         "]";
}
