/*
 * Fills numbered placeholders in one pass from left to right. TryFormat gives nothing at the first
 * bad brace or index, and Format turns that into a logged error and the unchanged text.
 */
#include "data/TextFormat.h"

#include <cctype>

#include "platform/core/Log.h"

std::optional<std::string> TextFormat::TryFormat(std::string_view format,
                                                 const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size() + 16);
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      // A single closing brace outside a placeholder makes the whole text invalid.
      return std::nullopt;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    size_t close = format.find('}', i);
    if (close == std::string_view::npos) return std::nullopt;
    // For "{0,5}" this is "0,5": one digit is counted, the comma is accepted, and argument 0 is
    // inserted without padding.
    std::string_view inside = format.substr(i + 1, close - i - 1);
    size_t digits = 0;
    while (digits < inside.size() && std::isdigit(static_cast<unsigned char>(inside[digits]))) {
      ++digits;
    }
    // Alignment and format parts (",5", ":00") are accepted and ignored: arguments are texts.
    if (digits == 0 || (digits < inside.size() && inside[digits] != ',' && inside[digits] != ':')) {
      return std::nullopt;
    }
    // Six digits at most, so that std::stoul cannot throw for a number out of range.
    if (digits > 6) return std::nullopt;
    size_t index = std::stoul(std::string(inside.substr(0, digits)));
    if (index >= args.size()) return std::nullopt;
    out += args[index];
    // Continues after the closing brace; inserted arguments are not scanned, so braces in them
    // stay as they are.
    i = close;
  }
  return out;
}

std::string TextFormat::Format(std::string_view format, const std::vector<std::string>& args) {
  if (auto filled = TryFormat(format, args)) return *filled;
  platform::LogError("TextFormat", "Format error in text: " + std::string(format));
  return std::string(format);
}
