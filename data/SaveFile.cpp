#include "data/SaveFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "data/CryptoController.h"
#include "data/SaveModelHooks.h"
#include "foundation/ExceptionHandlerScript.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/net/Json.h"
#include "platform/net/JsonRead.h"

namespace {

bool ReadString(const platform::Json& record, const char* key, std::string& out) {
  auto it = record.find(key);
  if (it == record.end() || it->is_null()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

bool ReadCount(const platform::Json& record, std::int32_t& out) {
  auto it = record.find("saveCount");
  if (it == record.end() || it->is_null()) return true;
  if (!it->is_number_integer()) return false;
  auto value = it->get<std::int64_t>();
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  out = static_cast<std::int32_t>(value);
  return true;
}

// The members of a record as read from its text.
struct RecordFields {
  std::string saveString;
  std::string playerData;
  std::int32_t saveCount = 0;
};

// The record's text is written and read here directly, without a JSON value of its own: the
// save text is most of a file, and a value would copy it twice more. The output is byte for
// byte what the serializer writes; anything the direct path does not expect goes to the
// serializer or the parser instead, so both paths always agree.

// Bytes that stand for themselves inside a JSON string, as written and as read.
constexpr std::array<bool, 256> kPlainBytes = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
  return plain;
}();

// How many of the 8 bytes at `p` stand for themselves before the first that does not (see
// kPlainBytes), found for all 8 at once: runs between quotes are short but many.
unsigned PlainPrefix(const unsigned char* p) {
  if constexpr (std::endian::native != std::endian::little) {
    unsigned n = 0;
    while (n < 8 && kPlainBytes[p[n]]) ++n;
    return n;
  } else {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    std::uint64_t x;
    std::memcpy(&x, p, sizeof x);
    // Each test marks the first byte it matches exactly; later marks may be false, which the
    // count of trailing zeros never reaches.
    const auto zeroBytes = [](std::uint64_t y) { return (y - kOnes) & ~y & kHighs; };
    const std::uint64_t marks = (x & kHighs) | ((x - kOnes * 0x20) & ~x & kHighs) |
                                zeroBytes(x ^ (kOnes * '"')) | zeroBytes(x ^ (kOnes * '\\'));
    return marks == 0 ? 8 : static_cast<unsigned>(std::countr_zero(marks)) / 8;
  }
}

// The length of the well-formed UTF-8 sequence at `at` (lead byte >= 0x80), or 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
  };
  const unsigned char lead = byte(at);
  const auto continuation = [&](std::size_t i, unsigned char low = 0x80,
                                unsigned char high = 0xBF) {
    const unsigned char c = byte(i);
    return c >= low && c <= high;
  };
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(at + 1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
    return continuation(at + 1, low, high) && continuation(at + 2) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
    return continuation(at + 1, low, high) && continuation(at + 2) && continuation(at + 3) ? 4 : 0;
  }
  return 0;
}

// Appends the body of the JSON string of `text`; false (and `out` as it was) at invalid UTF-8,
// whose replacement is left to the serializer. Writes through a pointer into room made ahead
// for each chunk: the save text is a megabyte of short runs between quotes.
bool AppendEscaped(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  constexpr std::size_t kChunk = 4096;
  const std::size_t start = out.size();
  char* w = out.data() + start;
  char* limit = w;
  const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* r = begin;
  const unsigned char* const end = begin + text.size();
  while (r < end) {
    // Each byte writes at most 6 ("\u001f"); the last step of a chunk may run up to 7 bytes
    // past it, and the 8-byte copy writes ahead of what it keeps.
    const std::size_t need = std::min<std::size_t>(kChunk, end - r) * 6 + 16;
    if (static_cast<std::size_t>(limit - w) < need) {
      const std::size_t used = static_cast<std::size_t>(w - out.data());
      out.resize(used + need);
      w = out.data() + used;
      limit = out.data() + out.size();
    }
    const unsigned char* const chunkEnd = r + std::min<std::size_t>(kChunk, end - r);
    while (r < chunkEnd) {
      if (end - r >= 8) {
        const unsigned plain = PlainPrefix(r);
        std::memcpy(w, r, 8);
        w += plain;
        r += plain;
        if (plain == 8) continue;
      }
      const unsigned char c = *r;
      if (kPlainBytes[c]) {
        *w++ = static_cast<char>(c);
        ++r;
        continue;
      }
      if (c >= 0x80) {
        const std::size_t length = Utf8SequenceLength(text, static_cast<std::size_t>(r - begin));
        if (length == 0) {
          out.resize(start);
          return false;
        }
        std::memcpy(w, r, length);
        w += length;
        r += length;
        continue;
      }
      *w++ = '\\';
      switch (c) {
        case '"': *w++ = '"'; break;
        case '\\': *w++ = '\\'; break;
        case '\b': *w++ = 'b'; break;
        case '\t': *w++ = 't'; break;
        case '\n': *w++ = 'n'; break;
        case '\f': *w++ = 'f'; break;
        case '\r': *w++ = 'r'; break;
        default:
          *w++ = 'u';
          *w++ = '0';
          *w++ = '0';
          *w++ = kHex[c >> 4];
          *w++ = kHex[c & 0xF];
      }
      ++r;
    }
  }
  out.resize(static_cast<std::size_t>(w - out.data()));
  return true;
}

// The serializer's compact form of a value, written straight into `out` rather than one
// character at a time through its output adapter. Floats and invalid UTF-8 are still written by
// the serializer itself; false for the kinds a save never holds (binary, discarded).
std::string DumpedBySerializer(const platform::Json& value) {
  return value.dump(-1, ' ', false, platform::Json::error_handler_t::replace);
}

void AppendQuoted(std::string& out, const std::string& text) {
  // Most keys and values need no escape at all.
  if (text.size() <= 64 && std::all_of(text.begin(), text.end(), [](char c) {
        return kPlainBytes[static_cast<unsigned char>(c)];
      })) {
    out += '"';
    out += text;
    out += '"';
    return;
  }
  const std::size_t start = out.size();
  out += '"';
  if (AppendEscaped(out, text)) {
    out += '"';
    return;
  }
  out.resize(start);
  out += DumpedBySerializer(platform::Json(text));
}

template <typename Number>
void AppendNumber(std::string& out, Number number) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, number);
  out.append(digits, result.ptr);
}

bool AppendCompact(std::string& out, const platform::Json& value) {
  using Type = platform::Json::value_t;
  switch (value.type()) {
    case Type::null: out += "null"; return true;
    case Type::boolean: out += value.get<bool>() ? "true" : "false"; return true;
    case Type::number_integer: AppendNumber(out, value.get<std::int64_t>()); return true;
    case Type::number_unsigned: AppendNumber(out, value.get<std::uint64_t>()); return true;
    case Type::number_float: out += DumpedBySerializer(value); return true;
    case Type::string: AppendQuoted(out, value.get_ref<const std::string&>()); return true;
    case Type::object: {
      out += '{';
      bool first = true;
      for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out += ',';
        first = false;
        AppendQuoted(out, it.key());
        out += ':';
        if (!AppendCompact(out, it.value())) return false;
      }
      out += '}';
      return true;
    }
    case Type::array: {
      out += '[';
      bool first = true;
      for (const platform::Json& item : value) {
        if (!first) out += ',';
        first = false;
        if (!AppendCompact(out, item)) return false;
      }
      out += ']';
      return true;
    }
    default: return false;
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Four hex digits at `at`, or -1.
int ReadHex4(std::string_view text, std::size_t at) {
  if (at + 4 > text.size()) return -1;
  int value = 0;
  for (std::size_t i = at; i < at + 4; ++i) {
    const int digit = HexDigit(text[i]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

// Reads the body of a JSON string from `pos` up to and past its closing quote. False for
// anything the parser would have to judge (a raw control, invalid UTF-8, an odd escape). The
// body never grows when unescaped, so the rest of the text is room enough.
bool ReadStringBody(std::string_view text, std::size_t& pos, std::string& out) {
  out.resize(text.size() - std::min(pos, text.size()));
  char* w = out.data();
  std::size_t i = pos;
  const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
  while (i < text.size()) {
    // The output never runs ahead of the input, so 8 bytes always fit while 8 remain.
    if (text.size() - i >= 8) {
      const unsigned plain = PlainPrefix(bytes + i);
      std::memcpy(w, bytes + i, 8);
      w += plain;
      i += plain;
      if (plain == 8) continue;
    }
    const unsigned char c = bytes[i];
    if (kPlainBytes[c]) {
      *w++ = static_cast<char>(c);
      ++i;
      continue;
    }
    if (c == '"') {
      out.resize(static_cast<std::size_t>(w - out.data()));
      pos = i + 1;
      return true;
    }
    if (c >= 0x80) {
      const std::size_t length = Utf8SequenceLength(text, i);
      if (length == 0) return false;
      std::memcpy(w, text.data() + i, length);
      w += length;
      i += length;
      continue;
    }
    if (c != '\\' || i + 1 >= text.size()) return false;
    const char escaped = text[i + 1];
    i += 2;
    switch (escaped) {
      case '"': *w++ = '"'; break;
      case '\\': *w++ = '\\'; break;
      case '/': *w++ = '/'; break;
      case 'b': *w++ = '\b'; break;
      case 't': *w++ = '\t'; break;
      case 'n': *w++ = '\n'; break;
      case 'f': *w++ = '\f'; break;
      case 'r': *w++ = '\r'; break;
      case 'u': {
        const int unit = ReadHex4(text, i);
        if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) return false;
        i += 4;
        char32_t codePoint = static_cast<char32_t>(unit);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
          if (i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u') return false;
          const int low = ReadHex4(text, i + 2);
          if (low < 0xDC00 || low > 0xDFFF) return false;
          i += 6;
          codePoint = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                      (static_cast<char32_t>(low) - 0xDC00);
        }
        // At most 4 bytes for the 6 or 12 read.
        std::string encoded;
        platform::AppendUtf8(encoded, codePoint);
        std::memcpy(w, encoded.data(), encoded.size());
        w += encoded.size();
        break;
      }
      default: return false;
    }
  }
  return false;
}

bool Expect(std::string_view text, std::size_t& pos, std::string_view literal) {
  if (text.substr(pos, literal.size()) != literal) return false;
  pos += literal.size();
  return true;
}

// A JSON integer in the 32-bit range at `pos`; anything else is left to the parser.
bool ReadSmallInteger(std::string_view text, std::size_t& pos, std::int32_t& out) {
  std::size_t i = pos;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  const std::size_t first = i;
  std::int64_t value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - first < 11) {
    value = value * 10 + (text[i] - '0');
    ++i;
  }
  const std::size_t digits = i - first;
  if (digits == 0 || digits > 10 || (digits > 1 && text[first] == '0')) return false;
  if (i < text.size() && (text[i] == '.' || text[i] == 'e' || text[i] == 'E')) return false;
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  out = static_cast<std::int32_t>(value);
  pos = i;
  return true;
}

// The record in the exact form this code writes it; false for any other form.
bool ReadWrittenForm(std::string_view text, RecordFields& fields) {
  std::size_t pos = 0;
  return Expect(text, pos, R"({"saveString":")") && ReadStringBody(text, pos, fields.saveString) &&
         Expect(text, pos, R"(,"playerData":")") && ReadStringBody(text, pos, fields.playerData) &&
         Expect(text, pos, R"(,"saveCount":)") && ReadSmallInteger(text, pos, fields.saveCount) &&
         Expect(text, pos, "}") && pos == text.size();
}

// Any other form, through the parser; `problem` says why it does not read.
bool ReadAnyForm(std::string_view text, RecordFields& fields, std::string& problem) {
  std::string parseError;
  std::optional<platform::Json> record = platform::ReadJson(text, &parseError);
  if (!record || !record->is_object()) {
    problem = "the record is not a JSON object";
    if (!parseError.empty()) problem += " (" + parseError + ")";
    return false;
  }
  if (!ReadString(*record, "saveString", fields.saveString) ||
      !ReadString(*record, "playerData", fields.playerData) ||
      !ReadCount(*record, fields.saveCount)) {
    problem = "a record member has the wrong kind";
    return false;
  }
  return true;
}

}  // namespace

std::string SaveFile::Serialize(const platform::Json& value, std::size_t sizeHint) {
  std::string text;
  text.reserve(sizeHint);
  if (AppendCompact(text, value)) return text;
  return value.dump(-1, ' ', false, platform::Json::error_handler_t::replace);
}

bool SaveFile::Save() {
  std::optional<std::string> text = GetSaveString();
  if (!text) return false;
  saveString = std::move(*text);
  // Stops at the top of the stored 32-bit count: wrapping would turn it negative, and -1 means
  // an invalidated record.
  if (saveCount < std::numeric_limits<std::int32_t>::max()) ++saveCount;
  return true;
}

bool SaveFile::Load() {
  loadFailed_ = false;
  try {
    LoadSaveString();
    return true;
  } catch (...) {
    auto failure = std::current_exception();
    platform::LogError("Save", "LoadSaveString failed!\n" +
                                   ExceptionHandlerScript::Describe(failure) + ": " +
                                   ExceptionHandlerScript::Message(failure));
    loadFailed_ = true;
    return false;
  }
}

void SaveFile::PrepareForSave() {
  playerData =
      CryptoController::instance().TransformDigest(CryptoController::HashSHA256(saveString));
}

void SaveFile::PrepareForLoad() {
  try {
    std::string digest = CryptoController::instance().TransformDigest(playerData);
    const SaveModelHooks& hooks = SaveModelHooks::Get();
    if (hooks.isTestMode() && hooks.loadFromTestSave()) return;
    if (digest != CryptoController::HashSHA256(saveString)) {
      platform::LogError("Save", "Save file hash check failed!!");
      InvalidateSave();
    }
  } catch (...) {
    platform::LogError("Save", "Decryption fail! Save file tempered!\n" +
                                   ExceptionHandlerScript::Describe(std::current_exception()));
    InvalidateSave();
  }
}

void SaveFile::InvalidateSave() {
  saveCount = -1;
  saveString.clear();
}

std::string SaveFile::ToJsonText() {
  PrepareForSave();
  std::string text;
  text.reserve(saveString.size() + saveString.size() / 4 + playerData.size() + 64);
  text += R"({"saveString":")";
  bool direct = AppendEscaped(text, saveString);
  text += R"(","playerData":")";
  direct = direct && AppendEscaped(text, playerData);
  if (!direct) {
    // Invalid UTF-8 keeps the serializer's own replacement.
    platform::Json record = platform::Json::object();
    record["saveString"] = saveString;
    record["playerData"] = playerData;
    record["saveCount"] = saveCount;
    return Serialize(record);
  }
  text += R"(","saveCount":)";
  text += std::to_string(saveCount);
  text += '}';
  return text;
}

SaveFile::ReadResult SaveFile::FromJsonText(std::string_view text, std::string* error) {
  RecordFields fields;
  std::string problem;
  if (!ReadWrittenForm(text, fields)) {
    fields = RecordFields();
    if (!ReadAnyForm(text, fields, problem)) {
      if (error) *error = problem;
      return ReadResult::Unreadable;
    }
  }
  // The previous members stay in `fields` until the text is known to read.
  std::swap(saveString, fields.saveString);
  std::swap(playerData, fields.playerData);
  std::swap(saveCount, fields.saveCount);
  PrepareForLoad();
  if (IsInvalidated()) return ReadResult::Invalidated;
  if (!ParseSaveString(problem)) {
    saveString = std::move(fields.saveString);
    playerData = std::move(fields.playerData);
    saveCount = fields.saveCount;
    if (error) *error = "the save text does not read: " + problem;
    return ReadResult::Unreadable;
  }
  return ReadResult::Ok;
}

platform::Bytes SaveFile::EncodeFile() {
  return CryptoController::instance().EncryptToBytes(ToJsonText());
}

SaveFile::ReadResult SaveFile::DecodeFile(platform::ByteView bytes, std::string* error) {
  platform::Bytes plain;
  try {
    plain = CryptoController::instance().DecryptToBytes(bytes);
  } catch (const SaveDecryptError& e) {
    if (error) *error = e.what();
    return ReadResult::Unreadable;
  }
  return FromJsonText(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()),
                      error);
}
