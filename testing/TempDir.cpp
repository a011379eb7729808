/*
 * Makes a fresh folder the data root, and on destruction restores the former root, clears any
 * write fault and deletes the folder.
 */
#include "testing/TempDir.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/io/FileSystem.h"

namespace testing_support {

TempDir::TempDir() : previousRoot_(platform::FileSystem::DataRoot()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "skyrend-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  // mkdtemp has replaced the X's in place, so pattern now holds the real name.
  path_ = pattern;
  platform::FileSystem::SetDataRoot(path_);
}

TempDir::~TempDir() {
  platform::FileSystem::SetDataRoot(previousRoot_);
  platform::FileSystem::SetWriteFaultForTesting(nullptr);
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
