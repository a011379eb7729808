/*
 * Finds one member of the outermost JSON object in a single forward pass over the text.
 * ScanTopLevelMember drives a Scanner, whose one moving state is its position: names and wanted
 * strings are decoded, and other values are stepped over. The Scanner views the text without
 * owning it, so the body must outlive the scan.
 */
#include "localserver/core/RawBody.h"

#include <optional>

#include "platform/core/Utf8.h"

namespace {

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  // The NUL returned at the end looks the same as a NUL byte in the text, so loops ask AtEnd as
  // well.
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

  void SkipSpace() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) {
      ++pos_;
    }
  }

  // Leading space is consumed even when the wanted character is not there; the character itself
  // then stays unread.
  bool Take(char c) {
    SkipSpace();
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }

  // A string starting at the current quote, decoded; none when it does not end.
  std::optional<std::string> String() {
    if (Peek() != '"') return std::nullopt;
    ++pos_;
    std::string out;
    while (!AtEnd()) {
      char c = text_[pos_++];
      if (c == '"') return out;
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (AtEnd()) return std::nullopt;
      char escaped = text_[pos_++];
      switch (escaped) {
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'u': {
          auto unit = Hex4();
          if (!unit) return std::nullopt;
          char32_t code = *unit;
          // A high surrogate followed by an escaped low one is a single code point.
          if (code >= 0xD800 && code <= 0xDBFF && text_.substr(pos_, 2) == "\\u") {
            size_t mark = pos_;
            pos_ += 2;
            auto low = Hex4();
            if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
              code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
            } else {
              // What followed was no low surrogate, so the position returns to its backslash and
              // the loop decodes that escape by itself.
              pos_ = mark;
            }
          }
          platform::AppendUtf8(out, code);
          break;
        }
        default: out.push_back(escaped); break;  // '"', '\\', '/' and anything malformed
      }
    }
    return std::nullopt;
  }

  // Steps over one value of any kind; false when the text ends inside it.
  bool SkipValue() {
    SkipSpace();
    char first = Peek();
    if (first == '"') return String().has_value();
    if (first == '{' || first == '[') {
      // Brackets are only counted, never remembered: the parse checks that they match.
      size_t depth = 0;
      // The first turn reads the opening bracket itself, so depth is at least 1 before a closing
      // one is met and the decrement cannot wrap. Strings are passed whole, which keeps brackets
      // inside them out of the count.
      while (!AtEnd()) {
        char c = Peek();
        if (c == '"') {
          if (!String()) return false;
          continue;
        }
        ++pos_;
        if (c == '{' || c == '[') {
          ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
          return true;
        }
      }
      return false;
    }
    size_t start = pos_;
    while (!AtEnd() && Peek() != ',' && Peek() != '}' && Peek() != ']' && Peek() != ' ' &&
           Peek() != '\t' && Peek() != '\n' && Peek() != '\r') {
      ++pos_;
    }
    // No character before the delimiter means the value is absent, as in {"a":}.
    return pos_ > start;
  }

  // Looks ahead without consuming the word, so the caller still has to skip the value. The check
  // of the next character keeps "nullx" from counting as null.
  bool NextIsNull() {
    SkipSpace();
    if (text_.substr(pos_, 4) != "null") return false;
    size_t after = pos_ + 4;
    if (after < text_.size()) {
      char c = text_[after];
      if (c != ',' && c != '}' && c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    }
    return true;
  }

 private:
  std::optional<char32_t> Hex4() {
    if (pos_ + 4 > text_.size()) return std::nullopt;
    char32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      char c = text_[pos_++];
      value <<= 4;
      if (c >= '0' && c <= '9') {
        value |= static_cast<char32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        value |= static_cast<char32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        value |= static_cast<char32_t>(c - 'A' + 10);
      } else {
        return std::nullopt;
      }
    }
    return value;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

RawMember ScanTopLevelMember(std::string_view body, std::string_view key) {
  const RawMember notAnObject{RawMember::Kind::NotAnObject, {}};
  Scanner scan(body);
  scan.SkipSpace();
  if (scan.AtEnd()) return {};
  if (!scan.Take('{')) return notAnObject;
  RawMember found;
  if (scan.Take('}')) return found;
  do {
    scan.SkipSpace();
    auto name = scan.String();
    if (!name || !scan.Take(':')) return notAnObject;
    scan.SkipSpace();
    if (*name != key) {
      if (!scan.SkipValue()) return notAnObject;
      // In a do-while loop, continue jumps to the condition, so the comma after this value is
      // still taken.
      continue;
    }
    if (scan.Peek() == '"') {
      auto text = scan.String();
      if (!text) return notAnObject;
      found = {RawMember::Kind::Text, std::move(*text)};
      continue;
    }
    // This overwrites an earlier match: a string followed by a repeated key with null ends as
    // Missing.
    found = {scan.NextIsNull() ? RawMember::Kind::Missing : RawMember::Kind::Other, {}};
    if (!scan.SkipValue()) return notAnObject;
  } while (scan.Take(','));
  // Text after this closing brace is not looked at.
  if (!scan.Take('}')) return notAnObject;
  return found;
}
