#include "data/DocumentFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/io/FileSystem.h"

#if __has_include("platform/io/Resources.h")
#define SKYREND_HAS_RESOURCES 1
#include "platform/io/Resources.h"
#endif

std::optional<std::string> DocumentFiles::ReadDataFile(std::string_view relativePath) {
  return platform::FileSystem::ReadAllText(relativePath);
}

bool DocumentFiles::DataFileExists(std::string_view relativePath) {
  return platform::FileSystem::FileExists(relativePath);
}

#ifdef SKYREND_HAS_RESOURCES
std::optional<std::string> DocumentFiles::ReadResourceText(std::string_view resourcePath) {
  for (const char* extension : {"", ".csv", ".json", ".txt"}) {
    auto text = platform::Resources::LoadText(std::string(resourcePath) + extension);
    if (text) return text;
  }
  return std::nullopt;
}
#else
std::optional<std::string> DocumentFiles::ReadResourceText(std::string_view resourcePath) {
  for (const char* extension : {".csv", ".json", ".txt", ""}) {
    std::filesystem::path path =
        std::filesystem::path(SKYREND_RESOURCE_DIR) / (std::string(resourcePath) + extension);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in) return buffer.str();
  }
  return std::nullopt;
}
#endif
