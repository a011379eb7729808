#pragma once
// Indents compact JSON text for reading; white space already in the text is kept.
#include <string>
#include <string_view>

class JsonHelper {
 public:
  static constexpr const char* INDENT_STRING = "    ";
  static std::string FormatJson(std::string_view str);
};
