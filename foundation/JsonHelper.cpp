/*
 * Copies the text once from left to right and adds line breaks, indents and a space after each
 * colon, all outside quoted strings only. Nothing is parsed or rejected; the depth and the quoted
 * flag are the whole state.
 */
#include "foundation/JsonHelper.h"

namespace {

void NewLine(std::string& out, int depth) {
  out += '\n';
  for (int i = 0; i < depth; ++i) out += JsonHelper::INDENT_STRING;
}

// An odd run of backslashes before a quote escapes it; in an even run they escape each other, so
// the quote then still ends the string.
bool QuoteIsEscaped(std::string_view str, std::size_t at) {
  std::size_t backslashes = 0;
  while (at > backslashes && str[at - backslashes - 1] == '\\') ++backslashes;
  return backslashes % 2 == 1;
}

}  // namespace

// Unbalanced closing brackets keep the depth at 0 rather than going negative.
std::string JsonHelper::FormatJson(std::string_view str) {
  std::string out;
  out.reserve(str.size() * 2);
  int depth = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < str.size(); ++i) {
    const char c = str[i];
    switch (c) {
      case '"':
        out += c;
        if (!QuoteIsEscaped(str, i)) quoted = !quoted;
        break;
      case '{':
      case '[':
        out += c;
        if (!quoted) NewLine(out, ++depth);
        break;
      case '}':
      case ']':
        if (!quoted) NewLine(out, depth = depth > 0 ? depth - 1 : 0);
        out += c;
        break;
      case ',':
        out += c;
        if (!quoted) NewLine(out, depth);
        break;
      case ':':
        out += c;
        if (!quoted) out += ' ';
        break;
      default: out += c;
    }
  }
  return out;
}
