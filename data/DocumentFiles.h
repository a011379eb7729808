#pragma once
// The two places document texts come from: files in the data folder and the built-in
// resources. A missing or unreadable file reads as none.
#include <optional>
#include <string>
#include <string_view>

class DocumentFiles {
 public:
  static std::optional<std::string> ReadDataFile(std::string_view relativePath);
  static bool DataFileExists(std::string_view relativePath);
  // "Documents/Name" finds Name, Name.csv, Name.json or Name.txt under the resources folder.
  static std::optional<std::string> ReadResourceText(std::string_view resourcePath);
};
