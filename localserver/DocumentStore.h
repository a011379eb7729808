#pragma once
// The game-data documents the server hands out: every .csv, .json or .txt file directly in one
// folder, named without its extension. The folder is listed on each use, so edited files are
// served at once; hashes are remembered per file size and modification time.
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/net/Json.h"

class DocumentStore {
 public:
  explicit DocumentStore(std::filesystem::path folder);

  // {"<name>": {"hash": md5 of the text, "url": downloadBase + name}, ...}
  platform::Json InfoFiles(const std::string& downloadBase);

  // The text of a listed document; none for every name that is not one of the listed files,
  // so a request can never reach outside the folder.
  std::optional<std::string> Read(const std::string& name);

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  struct Entry {
    std::filesystem::path path;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    std::string hash;
  };

  std::map<std::string, std::filesystem::path> List() const;
  std::optional<std::string> HashOf(const std::string& name, const std::filesystem::path& path);

  std::filesystem::path folder_;
  std::mutex mutex_;
  std::map<std::string, Entry> hashes_;
};
