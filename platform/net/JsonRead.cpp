#include "platform/net/JsonRead.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/core/Utf8.h"
#include "platform/net/Json.h"
#include "platform/net/JsonObjectBuilder.h"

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

namespace {

// Builds the value the library's own parse builds, but objects collect their entries first and
// take them in one piece: filled entry by entry, an object searches every earlier key for each
// new one and copies its entries whole, values and all, each time its storage grows. Strings
// are moved out of the lexer rather than copied.
class DomSax {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  std::string error;

  bool null() { return Put(Json(nullptr)); }
  bool boolean(bool v) { return Put(Json(v)); }
  bool number_integer(number_integer_t v) { return Put(Json(v)); }
  bool number_unsigned(number_unsigned_t v) { return Put(Json(v)); }
  bool number_float(number_float_t v, const string_t&) { return Put(Json(v)); }
  bool string(string_t& v) { return Put(Json(std::move(v))); }
  bool binary(binary_t& v) { return Put(Json(std::move(v))); }
  bool start_object(std::size_t) {
    levels_.emplace_back();
    return true;
  }
  bool key(string_t& k) {
    levels_.back().key = std::move(k);
    return true;
  }
  bool end_object() {
    Json object = std::move(levels_.back().object).Take();
    levels_.pop_back();
    return Put(std::move(object));
  }
  bool start_array(std::size_t) {
    levels_.emplace_back();
    levels_.back().array = Json::array();
    return true;
  }
  bool end_array() {
    Json array = std::move(levels_.back().array);
    levels_.pop_back();
    return Put(std::move(array));
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    if (error.empty()) error = e.what();
    return false;
  }

  Json Take() && { return std::move(root_); }

 private:
  // An open object (`array` null) or array.
  struct Level {
    JsonObjectBuilder object;
    Json array;
    std::string key;
  };

  bool Put(Json&& value) {
    if (levels_.empty()) {
      root_ = std::move(value);
    } else if (Level& open = levels_.back(); open.array.is_array()) {
      open.array.get_ref<Json::array_t&>().push_back(std::move(value));
    } else {
      open.object.Add(std::move(open.key), std::move(value));
    }
    return true;
  }

  std::vector<Level> levels_;
  Json root_;
};

// Reads the text directly into its value, without the library's lexer (which takes the text a
// character at a time through its input adapter). It reads the strict grammar only and stops at
// anything else, a number the library would read another way included: the library's own parse
// then reads the text and says why it does not read, so the two never differ.
class DirectReader {
 public:
  // Containers nest no deeper than `maxDepth`, counted as JsonDepthWithin counts them.
  DirectReader(std::string_view text, int maxDepth)
      : p_(reinterpret_cast<const unsigned char*>(text.data())),
        end_(p_ + text.size()),
        maxDepth_(static_cast<std::size_t>(std::max(maxDepth, 0))) {}

  bool Read(Json& out) {
    Json value;
    SkipSpace();
    while (true) {
      const Step step = ReadValue(value);
      if (step == Step::Failed) return false;
      if (step == Step::Opened) continue;
      // Close what the value completes, then find where the next one goes.
      while (true) {
        if (open_.empty()) {
          SkipSpace();
          if (p_ != end_) return false;
          out = std::move(value);
          return true;
        }
        Open& top = open_.back();
        if (top.array.is_array()) {
          top.array.get_ref<Json::array_t&>().push_back(std::move(value));
        } else {
          top.object.Add(std::move(top.key), std::move(value));
        }
        SkipSpace();
        if (p_ == end_) return false;
        const unsigned char c = *p_++;
        if (c == ',') {
          SkipSpace();
          if (!top.array.is_array() && !ReadKey(top.key)) return false;
          break;
        }
        if (top.array.is_array() ? c != ']' : c != '}') return false;
        value = top.array.is_array() ? std::move(top.array) : std::move(top.object).Take();
        open_.pop_back();
      }
    }
  }

  // One object of scalars, as ReadJsonTextTable gives it.
  bool ReadTable(std::vector<std::pair<std::string, std::string>>& entries) {
    SkipSpace();
    if (p_ == end_ || *p_ != '{') return false;
    ++p_;
    SkipSpace();
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      SkipSpace();
      return p_ == end_;
    }
    std::string key;
    while (true) {
      if (!ReadKey(key) || p_ == end_) return false;
      std::string text;
      Json scalar;
      switch (*p_) {
        case '"':
          if (!ReadString(text)) return false;
          break;
        case 't':
          if (!ReadLiteral("true", Json(true), scalar)) return false;
          text = "true";
          break;
        case 'f':
          if (!ReadLiteral("false", Json(false), scalar)) return false;
          text = "false";
          break;
        case 'n':
          if (!ReadLiteral("null", Json(nullptr), scalar)) return false;
          break;
        case '{':
        case '[': return false;
        default:
          if (!ReadNumber(scalar)) return false;
          text = scalar.dump();
      }
      entries.emplace_back(std::move(key), std::move(text));
      SkipSpace();
      if (p_ == end_) return false;
      const unsigned char c = *p_++;
      if (c == '}') {
        SkipSpace();
        return p_ == end_;
      }
      if (c != ',') return false;
      SkipSpace();
    }
  }

 private:
  // An open object (`array` null) or array.
  struct Open {
    JsonObjectBuilder object;
    Json array;
    std::string key;
  };

  void SkipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  enum class Step { Read, Opened, Failed };

  static Step Done(bool read) { return read ? Step::Read : Step::Failed; }

  // A scalar or an empty container (Read), or the opening of a container whose first value
  // comes next (Opened: pushed, and an object's first key read).
  Step ReadValue(Json& value) {
    if (p_ == end_) return Step::Failed;
    if ((*p_ == '{' || *p_ == '[') && open_.size() >= maxDepth_) return Step::Failed;
    switch (*p_) {
      case '{':
        ++p_;
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
          ++p_;
          value = Json::object();
          return Step::Read;
        }
        open_.emplace_back();
        return ReadKey(open_.back().key) ? Step::Opened : Step::Failed;
      case '[':
        ++p_;
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
          ++p_;
          value = Json::array();
          return Step::Read;
        }
        open_.emplace_back();
        open_.back().array = Json::array();
        return Step::Opened;
      case '"': {
        std::string text;
        if (!ReadString(text)) return Step::Failed;
        value = Json(std::move(text));
        return Step::Read;
      }
      case 't': return Done(ReadLiteral("true", Json(true), value));
      case 'f': return Done(ReadLiteral("false", Json(false), value));
      case 'n': return Done(ReadLiteral("null", Json(nullptr), value));
      default: return Done(ReadNumber(value));
    }
  }

  // A key and the colon after it.
  bool ReadKey(std::string& key) {
    if (p_ == end_ || *p_ != '"' || !ReadString(key)) return false;
    SkipSpace();
    if (p_ == end_ || *p_ != ':') return false;
    ++p_;
    SkipSpace();
    return true;
  }

  bool ReadLiteral(std::string_view word, Json literal, Json& value) {
    if (static_cast<std::size_t>(end_ - p_) < word.size() ||
        std::memcmp(p_, word.data(), word.size()) != 0) {
      return false;
    }
    p_ += word.size();
    value = std::move(literal);
    return true;
  }

  static bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

  // As the library reads a number: an integer is unsigned when not negative and signed when
  // negative, as long as it fits; otherwise, or with a fraction or exponent, a double.
  bool ReadNumber(Json& value) {
    const unsigned char* const start = p_;
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_ || !IsDigit(*p_)) return false;
    if (*p_ == '0') {
      ++p_;
    } else {
      while (p_ != end_ && IsDigit(*p_)) ++p_;
    }
    const unsigned char* const digitsEnd = p_;
    bool integer = true;
    if (p_ != end_ && *p_ == '.') {
      integer = false;
      ++p_;
      if (p_ == end_ || !IsDigit(*p_)) return false;
      while (p_ != end_ && IsDigit(*p_)) ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      integer = false;
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !IsDigit(*p_)) return false;
      while (p_ != end_ && IsDigit(*p_)) ++p_;
    }
    if (integer) {
      std::uint64_t magnitude = 0;
      bool fits = true;
      for (const unsigned char* d = start + (negative ? 1 : 0); d != digitsEnd; ++d) {
        const unsigned digit = *d - '0';
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
          fits = false;
          break;
        }
        magnitude = magnitude * 10 + digit;
      }
      constexpr std::uint64_t kMostNegative =
          static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
      if (fits && !negative) {
        value = Json(static_cast<Json::number_unsigned_t>(magnitude));
        return true;
      }
      if (fits && magnitude <= kMostNegative) {
        value = Json(magnitude == kMostNegative ? std::numeric_limits<std::int64_t>::min()
                                                : -static_cast<Json::number_integer_t>(magnitude));
        return true;
      }
    }
    double number = 0;
    const auto* first = reinterpret_cast<const char*>(start);
    const auto* last = reinterpret_cast<const char*>(p_);
    const auto result = std::from_chars(first, last, number);
    // Out of range (overflow or underflow): the library decides.
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(number)) return false;
    value = Json(number);
    return true;
  }

  static int HexDigit(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Four hex digits after "\u", or -1.
  int ReadUnit() {
    if (end_ - p_ < 4) return -1;
    int unit = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = HexDigit(p_[i]);
      if (digit < 0) return -1;
      unit = unit * 16 + digit;
    }
    p_ += 4;
    return unit;
  }

  // The well-formed UTF-8 sequence at p_ (lead byte >= 0x80) copied to `out`; false when it is
  // not one.
  bool CopySequence(std::string& out) {
    const auto byteAt = [&](std::ptrdiff_t i) { return i < end_ - p_ ? p_[i] : 0; };
    const auto within = [&](std::ptrdiff_t i, unsigned char low, unsigned char high) {
      const unsigned char c = byteAt(i);
      return c >= low && c <= high;
    };
    const unsigned char lead = *p_;
    std::ptrdiff_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = within(1, 0x80, 0xBF) ? 2 : 0;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
      const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
      length = within(1, low, high) && within(2, 0x80, 0xBF) ? 3 : 0;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
      const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
      length = within(1, low, high) && within(2, 0x80, 0xBF) && within(3, 0x80, 0xBF) ? 4 : 0;
    }
    if (length == 0) return false;
    out.append(reinterpret_cast<const char*>(p_), static_cast<std::size_t>(length));
    p_ += length;
    return true;
  }

  // Past the bytes that stand for themselves in a string (no quote, backslash, control or
  // UTF-8), eight at a time while eight remain.
  void SkipPlain() {
    if constexpr (std::endian::native == std::endian::little) {
      constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
      constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
      // Marks the first byte each test matches exactly; later marks may be false, which the
      // count of trailing zeros never reaches.
      const auto zeroBytes = [](std::uint64_t y) { return (y - kOnes) & ~y & kHighs; };
      while (end_ - p_ >= 8) {
        std::uint64_t x;
        std::memcpy(&x, p_, sizeof x);
        const std::uint64_t marks = (x & kHighs) | ((x - kOnes * 0x20) & ~x & kHighs) |
                                    zeroBytes(x ^ (kOnes * '"')) | zeroBytes(x ^ (kOnes * '\\'));
        if (marks != 0) {
          p_ += std::countr_zero(marks) / 8;
          return;
        }
        p_ += 8;
      }
    }
    while (p_ != end_ && *p_ >= 0x20 && *p_ < 0x80 && *p_ != '"' && *p_ != '\\') ++p_;
  }

  // The string at p_ (its opening quote) up to and past its closing quote.
  bool ReadString(std::string& out) {
    out.clear();
    ++p_;
    while (true) {
      const unsigned char* run = p_;
      SkipPlain();
      out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p_ - run));
      if (p_ == end_ || *p_ < 0x20) return false;
      const unsigned char c = *p_;
      if (c == '"') {
        ++p_;
        return true;
      }
      if (c >= 0x80) {
        if (!CopySequence(out)) return false;
        continue;
      }
      // A backslash.
      if (++p_ == end_) return false;
      const unsigned char escaped = *p_++;
      switch (escaped) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          const int unit = ReadUnit();
          if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) return false;
          char32_t codePoint = static_cast<char32_t>(unit);
          if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            const int low = ReadUnit();
            if (low < 0xDC00 || low > 0xDFFF) return false;
            codePoint = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                        (static_cast<char32_t>(low) - 0xDC00);
          }
          AppendUtf8(out, codePoint);
          break;
        }
        default: return false;
      }
    }
  }

  const unsigned char* p_;
  const unsigned char* const end_;
  const std::size_t maxDepth_;
  std::vector<Open> open_;
};

}  // namespace

std::optional<Json> ReadJson(std::string_view text, std::string* error, int maxDepth) {
  {
    Json value;
    if (DirectReader(text, maxDepth).Read(value)) return value;
  }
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
  DomSax sax;
  try {
    if (Json::sax_parse(text.begin(), text.end(), &sax)) return std::move(sax).Take();
    if (error) *error = sax.error.empty() ? "not valid JSON" : sax.error;
  } catch (const Json::exception& e) {
    if (error) *error = e.what();
  }
  return std::nullopt;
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
  {
    std::vector<std::pair<std::string, std::string>> entries;
    if (DirectReader(text, 1).ReadTable(entries)) return entries;
  }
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
