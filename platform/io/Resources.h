#pragma once
// Read-only built-in resources under the resources folder (default BuildPaths::ResourceDir).
// Paths are relative to that folder and may leave out the extension, as in
// "Documents/StageInfo" for "Documents/StageInfo.csv". A missing or unreadable resource is
// none, never an exception; paths that would leave the folder are refused with a logged error.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/Crypto.h"
#include "platform/net/JsonFwd.h"

namespace platform {

class Resources {
 public:
  static std::filesystem::path DefaultRoot();
  static void SetRoot(const std::filesystem::path& root);
  static std::filesystem::path Root();

  // The file a resource path names: the exact file when it exists, else the first file (in
  // name order) in its folder whose name without extension matches.
  static std::optional<std::filesystem::path> Find(std::string_view path);
  static bool Exists(std::string_view path);

  static std::optional<std::string> LoadText(std::string_view path);
  static std::optional<Bytes> LoadBytes(std::string_view path);
  // Malformed JSON is logged and gives none.
  static std::optional<Json> LoadJson(std::string_view path);

  // Entry names directly inside a folder, sorted; folders end with '/'. Empty when missing.
  static std::vector<std::string> List(std::string_view folder);
};

}  // namespace platform
