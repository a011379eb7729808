#pragma once
// A fresh temporary data folder for one test: points the FileSystem root at it, and on
// destruction restores the previous root and removes the folder.
#include <filesystem>

namespace testing_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previousRoot_;
};

}  // namespace testing_support
