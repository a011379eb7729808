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

}  // namespace platform
