#pragma once
// Composite formatting of texts: "{0}" and "{1}" take the arguments in order, "{{" and "}}"
// are literal braces. A bad placeholder leaves the whole text unfilled.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TextFormat {
 public:
  static std::optional<std::string> TryFormat(std::string_view format,
                                              const std::vector<std::string>& args);
  // Logs and returns the format unfilled when it does not fit the arguments.
  static std::string Format(std::string_view format, const std::vector<std::string>& args);
};
