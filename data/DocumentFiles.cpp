/*
 * Forwards data-folder requests to the file system and looks up resource texts by trying a list of
 * extensions.
 */
#include "data/DocumentFiles.h"

#include "platform/io/FileSystem.h"
#include "platform/io/Resources.h"

std::optional<std::string> DocumentFiles::ReadDataFile(std::string_view relativePath) {
  return platform::FileSystem::ReadAllText(relativePath);
}

bool DocumentFiles::DataFileExists(std::string_view relativePath) {
  return platform::FileSystem::FileExists(relativePath);
}

std::optional<std::string> DocumentFiles::ReadResourceText(std::string_view resourcePath) {
  // The order decides: the exact name wins, then .csv before .json before .txt.
  for (const char* extension : {"", ".csv", ".json", ".txt"}) {
    auto text = platform::Resources::LoadText(std::string(resourcePath) + extension);
    if (text) return text;
  }
  return std::nullopt;
}
