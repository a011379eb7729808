// Composite formatting and the non-enum name fallback of ZVTool.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "foundation/NetFormat.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"

namespace ZVTool {
namespace {

constexpr std::string_view kBadFormat = "Input string was not in a correct format.";
constexpr std::string_view kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the "
    "argument list.";

// Thrown by the parsing helpers and caught in Format, so it does not leave this file. The message
// views one of the constants above.
struct FormatFailure {
  std::string_view message;
};

void SkipSpaces(std::string_view f, size_t& i) {
  while (i < f.size() && f[i] == ' ') ++i;
}

// Reads digits from i and leaves i on the first character after them. No digit at all is a
// failure, so "{}" and "{x}" are rejected.
int ReadNumber(std::string_view f, size_t& i) {
  size_t start = i;
  int value = 0;
  while (i < f.size() && f[i] >= '0' && f[i] <= '9') {
    // Tested before the multiplication: the largest value that passes becomes at most 10,000,009,
    // so the int cannot overflow.
    if (value > 1'000'000) throw FormatFailure{kBadFormat};
    value = value * 10 + (f[i++] - '0');
  }
  if (i == start) throw FormatFailure{kBadFormat};
  return value;
}

// Writes the argument straight into out, then pads by the length it took, counted in bytes. For
// "abc", width 6 puts three spaces in front and width -6 puts them behind; a longer text is not
// cut.
void AppendAligned(std::string& out, const FormatArg& arg, std::string_view spec, int width) {
  size_t start = out.size();
  arg.AppendTo(out, spec);
  size_t written = out.size() - start;
  size_t target = static_cast<size_t>(width < 0 ? -width : width);
  if (written >= target) return;
  if (width > 0) {
    out.insert(start, target - written, ' ');
  } else {
    out.append(target - written, ' ');
  }
}

// Reads one "{index[,alignment][:format]}" starting after '{'.
void AppendItem(std::string& out, std::string_view f, size_t& i, std::span<const FormatArg> args) {
  // For "{0,-6:0.0}" this reads index 0, then width -6, then the spec "0.0".
  int index = ReadNumber(f, i);
  SkipSpaces(f, i);
  int width = 0;
  if (i < f.size() && f[i] == ',') {
    ++i;
    SkipSpaces(f, i);
    bool negative = i < f.size() && f[i] == '-';
    if (negative) ++i;
    width = ReadNumber(f, i);
    if (negative) width = -width;
    SkipSpaces(f, i);
  }
  std::string_view spec;
  if (i < f.size() && f[i] == ':') {
    size_t start = ++i;
    // The spec ends at the first closing brace, so a doubled brace is no escape inside it.
    while (i < f.size() && f[i] != '}') {
      if (f[i] == '{') throw FormatFailure{kBadFormat};
      ++i;
    }
    spec = f.substr(start, i - start);
  }
  if (i >= f.size() || f[i] != '}') throw FormatFailure{kBadFormat};
  ++i;
  // Checked after the closing brace, so a malformed item reports the format error even when its
  // index is also too large.
  if (static_cast<size_t>(index) >= args.size()) throw FormatFailure{kBadIndex};
  AppendAligned(out, args[static_cast<size_t>(index)], spec, width);
}

void FormatInto(std::string& out, std::string_view f, std::span<const FormatArg> args) {
  for (size_t i = 0; i < f.size();) {
    char c = f[i];
    // True for any repeated character, but it matters only for braces: "{{0}}" comes out as "{0}".
    bool doubled = i + 1 < f.size() && f[i + 1] == c;
    if (c == '{' && !doubled) {
      ++i;
      AppendItem(out, f, i, args);
    } else if (c == '}' && !doubled) {
      throw FormatFailure{kBadFormat};
    } else {
      out += c;
      i += (c == '{' || c == '}') ? 2 : 1;
    }
  }
}

}  // namespace

// Does not throw for a bad format: the partial output is dropped, the error is logged and the
// format text is returned as it came.
std::string Format(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16);
  std::string description;
  try {
    FormatInto(out, format, args);
    return out;
  } catch (const FormatFailure& e) {
    description = std::string("FormatException: ") + std::string(e.message);
  } catch (const std::exception& e) {
    description = std::string("FormatException: ") + e.what();
  }
  std::string message = "string:";
  message.append(format);
  message += " has missing params {0}.  ";
  message += description;
  platform::LogError("ZVTool", message);
  return std::string(format);
}

namespace detail {

std::string NotAnEnum(const FormatArg& value, const std::type_info& type) {
  int status = 0;
  // The demangled name is allocated with malloc, so it must be released with std::free.
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string text = value.ToString();
  platform::LogError("ZVTool", "<" + text + "> is not an enum, type: " +
                                   (status == 0 && name ? name.get() : type.name()));
  return text;
}

}  // namespace detail
}  // namespace ZVTool
