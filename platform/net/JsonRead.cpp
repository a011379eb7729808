#include "platform/net/Json.h"
#include "platform/net/JsonRead.h"

namespace platform {

bool JsonDepthWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;  // the escaped character cannot end the string
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > maxDepth) return false;
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return true;
}

std::optional<Json> ReadJson(std::string_view text, std::string* error, int maxDepth) {
  // The parser takes a NUL for the end of the text; JSON never holds a raw one, so the bytes
  // after it would be silently ignored.
  if (text.find('\0') != std::string_view::npos) {
    if (error) *error = "parse error: a NUL byte inside the text";
    return std::nullopt;
  }
  if (!JsonDepthWithin(text, maxDepth)) {
    if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    return std::nullopt;
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

namespace {

// Collects the top-level object's entries; any nested value or other shape stops the parse.
class TextTableSax {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  std::vector<std::pair<std::string, std::string>> entries;
  std::string error;

  bool null() { return Value(""); }
  bool boolean(bool v) { return Value(v ? "true" : "false"); }
  bool number_integer(number_integer_t v) { return Value(Json(v).dump()); }
  bool number_unsigned(number_unsigned_t v) { return Value(Json(v).dump()); }
  bool number_float(number_float_t v, const string_t&) { return Value(Json(v).dump()); }
  bool string(string_t& v) { return Value(std::move(v)); }
  bool binary(binary_t&) { return Fail("a binary value"); }
  bool start_object(std::size_t) {
    if (depth_++ != 0) return Fail("a nested object");
    return true;
  }
  bool end_object() {
    --depth_;
    done_ = true;
    return true;
  }
  bool start_array(std::size_t) { return Fail(depth_ == 0 ? "not an object" : "a nested array"); }
  bool end_array() { return true; }
  bool key(string_t& k) {
    key_ = std::move(k);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    if (error.empty()) error = e.what();
    return false;
  }

 private:
  bool Value(std::string v) {
    if (depth_ != 1) return Fail("not an object");
    entries.emplace_back(std::move(key_), std::move(v));
    return true;
  }
  bool Fail(const std::string& what) {
    if (error.empty()) error = "the text holds " + what;
    return false;
  }
  int depth_ = 0;
  bool done_ = false;
  std::string key_;
};

}  // namespace

std::optional<std::vector<std::pair<std::string, std::string>>> ReadJsonTextTable(
    std::string_view text, std::string* error) {
  if (text.find('\0') != std::string_view::npos) {
    if (error) *error = "parse error: a NUL byte inside the text";
    return std::nullopt;
  }
  TextTableSax sax;
  const bool ok = Json::sax_parse(text.begin(), text.end(), &sax);
  if (!ok) {
    if (error) *error = sax.error.empty() ? "not valid JSON" : sax.error;
    return std::nullopt;
  }
  return std::move(sax.entries);
}

}  // namespace platform
