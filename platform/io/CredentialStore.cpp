/*
 * Keeps each secret in its own file, relying on file modes to limit access to the owner. Store
 * writes through WriteOwnerOnly, which fills a temporary file and renames it into place, and Read
 * opens the file that FileOf derives from the same key.
 */
#include "platform/io/CredentialStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/io/StreamText.h"

namespace platform::CredentialStore {
namespace {

constexpr const char* kLog = "credentials";

std::filesystem::path Folder() { return FileSystem::DataRoot() / "credentials"; }

// Two hex digits per byte, so different keys get different names: "../x" becomes "2e2e2f78".
// "empty" is not valid hex and cannot clash with a real key.
std::filesystem::path FileOf(std::string_view key) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name;
  for (unsigned char c : key) {
    name += kHex[c >> 4];
    name += kHex[c & 15];
  }
  return Folder() / (name.empty() ? std::string("empty") : name);
}

bool WriteOwnerOnly(const std::filesystem::path& path, std::string_view secret) {
  const std::filesystem::path temp = path.string() + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // A file left by an older run keeps its mode through O_CREAT: set it again.
  bool ok = ::fchmod(fd, 0600) == 0;
  for (std::size_t done = 0; ok && done < secret.size();) {
    ssize_t n = ::write(fd, secret.data() + done, secret.size() - done);
    if (n <= 0) ok = false;
    else done += static_cast<std::size_t>(n);
  }
  // The data is synced before the rename exposes it. Each call stands before "&& ok" so that the
  // descriptor is closed even after a failure.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace

bool Store(std::string_view key, std::string_view secret) {
  const std::filesystem::path path = FileOf(key);
  std::error_code error;
  if (secret.empty()) {
    std::filesystem::remove(path, error);
    return !error;
  }
  std::filesystem::create_directories(Folder(), error);
  // An existing folder keeps its old mode, so it is set before any secret is written.
  if (error || ::chmod(Folder().c_str(), 0700) != 0 || !WriteOwnerOnly(path, secret)) {
    LogError(kLog, "a credential could not be stored");
    return false;
  }
  return true;
}

std::string Read(std::string_view key) {
  std::ifstream in(FileOf(key), std::ios::binary);
  if (!in) return {};
  return ReadStreamText(in);
}

}  // namespace platform::CredentialStore
