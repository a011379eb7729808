/*
 * Reads, writes, lists and deletes files below one data root. Methods given a caller path first
 * pass it through Resolve, and the writing ones, Copy included, end in AtomicWrite. The root and
 * the test fault are process-wide state behind one mutex, which is not held during the file
 * operations themselves. Failures come back as false, none, zero or an empty list rather than as
 * file system exceptions in most methods, and many are logged.
 */
#include "platform/io/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/io/StreamText.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr std::string_view kCategory = "FileSystem";

// Function-local statics are built on first use, so other static initialisers may call in here
// whatever their order.
std::mutex& StateMutex() {
  static std::mutex mutex;
  return mutex;
}

// Hold StateMutex while using the reference. The default is worked out once, on first use, so
// later changes to the environment have no effect.
fs::path& RootStorage() {
  static fs::path root = FileSystem::DefaultDataRoot();
  return root;
}

FileSystem::WriteFault& FaultStorage() {
  static FileSystem::WriteFault fault;
  return fault;
}

void LogFailure(std::string_view what, const fs::path& path, std::string_view reason) {
  LogError(kCategory,
           std::string(what) + " failed for " + path.string() + ": " + std::string(reason));
}

// write may take fewer bytes than asked: if 4 of 10 go through, the loop goes on with the
// remaining 6. EINTR means nothing was written, so the same range is tried again.
bool WriteFully(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Syncing the folder makes the rename itself survive a power loss. Errors are ignored because the
// new content is already in place by then.
void SyncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The hook runs with StateMutex held, and that mutex is not recursive: a hook that calls DataRoot
// or Resolve would deadlock.
bool InjectedFault(const fs::path& target) {
  std::lock_guard lock(StateMutex());
  return FaultStorage() && FaultStorage()(target);
}

// A write's temporary sibling: "." + file name + "." + the six characters mkstemp fills in.
std::string TemporaryPrefix(const fs::path& target) {
  return "." + target.filename().string() + ".";
}
// Must equal the number of X characters in AtomicWrite's pattern.
constexpr std::size_t kTemporaryUniqueLength = 6;

// Whether `name` is a temporary of a write whose names start with `prefix`: mkstemp fills in
// letters and digits only.
bool IsTemporaryName(std::string_view name, std::string_view prefix) {
  // The exact length keeps other files' temporaries apart. For "save" the prefix is ".save." and a
  // match has 12 characters; ".save.x.AbC123" belongs to "save.x", shares the prefix and has 14.
  if (name.size() != prefix.size() + kTemporaryUniqueLength || !name.starts_with(prefix)) {
    return false;
  }
  return std::all_of(
      name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      });
}

// Writes to a temporary sibling, syncs it and renames it over the target.
bool AtomicWrite(const fs::path& target, ByteView bytes) {
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec) {
    LogFailure("Creating the folder", target.parent_path(), ec.message());
    return false;
  }
  // It sits in the target's folder because rename cannot cross file systems. mkstemp writes the
  // chosen name back into pattern, which the rename and the unlink below use, and creates the file
  // with mode 0600, which the target then takes on.
  std::string pattern = target.parent_path() / (TemporaryPrefix(target) + "XXXXXX");
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    LogFailure("Creating a temporary file", target, std::strerror(errno));
    return false;
  }
  const bool fault = InjectedFault(target);
  // An injected fault writes half, 4 bytes of 9 for example, and then !fault forces the failure
  // path.
  const std::size_t firstPart = fault ? bytes.size() / 2 : bytes.size();
  bool ok = WriteFully(fd, bytes.data(), firstPart) && !fault && ::fsync(fd) == 0;
  // close may overwrite errno, so the value from the write or the sync is kept first.
  const int savedErrno = errno;
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(pattern.c_str(), target.c_str()) == 0) {
    SyncDirectory(target.parent_path());
    return true;
  }
  // If ok is still true here, the rename is what failed and errno is its own.
  LogFailure("Writing", target, fault ? "injected fault" : std::strerror(ok ? errno : savedErrno));
  ::unlink(pattern.c_str());
  return false;
}

// Compares whole path components: "a..b" passes, while "a/../b" is refused even though it would
// stay inside.
bool Escapes(const fs::path& relative) {
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
    return true;
  }
  for (const auto& part : relative) {
    if (part == "..") return true;
  }
  return false;
}

}  // namespace

fs::path FileSystem::DefaultDataRoot() {
  // Only absolute values count; a relative one would move the data folder with the working
  // directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    return fs::path(xdg) / "skyrend";
  }
  if (const char* home = std::getenv("HOME"); home && *home == '/') {
    return fs::path(home) / ".local" / "share" / "skyrend";
  }
  return fs::current_path() / "skyrend-data";
}

void FileSystem::SetDataRoot(const fs::path& root) {
  std::lock_guard lock(StateMutex());
  // Stored absolute and normalised, so paths built on it do not depend on the working directory.
  // IsDataRoot compares spelling: after setting "/data/x/../game" it matches "/data/game" only.
  RootStorage() = fs::absolute(root).lexically_normal();
}

fs::path FileSystem::DataRoot() {
  std::lock_guard lock(StateMutex());
  return RootStorage();
}

bool FileSystem::IsDataRoot(const fs::path& root) {
  std::lock_guard lock(StateMutex());
  return RootStorage() == root;
}

std::optional<fs::path> FileSystem::Resolve(std::string_view path) {
  const fs::path relative(path);
  if (Escapes(relative)) {
    LogError(kCategory, "Refused a path outside the data folder: " + std::string(path));
    return std::nullopt;
  }
  return (DataRoot() / relative).lexically_normal();
}

bool FileSystem::Exists(std::string_view path) {
  const auto full = Resolve(path);
  std::error_code ec;
  // The error_code overloads do not throw on a file system error; here and in the two checks below
  // it reads as false.
  return full && fs::exists(*full, ec);
}

bool FileSystem::FileExists(std::string_view path) {
  const auto full = Resolve(path);
  std::error_code ec;
  return full && fs::is_regular_file(*full, ec);
}

bool FileSystem::DirectoryExists(std::string_view path) {
  const auto full = Resolve(path);
  std::error_code ec;
  return full && fs::is_directory(*full, ec);
}

std::optional<std::string> FileSystem::ReadAllText(std::string_view path) {
  const auto full = Resolve(path);
  if (!full) return std::nullopt;
  std::ifstream in(*full, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text = ReadStreamText(in);
  // Reaching the end of the file also sets stream flags; only bad() marks a real read error.
  if (in.bad()) {
    LogFailure("Reading", *full, "read error");
    return std::nullopt;
  }
  return text;
}

std::optional<Bytes> FileSystem::ReadAllBytes(std::string_view path) {
  auto text = ReadAllText(path);
  if (!text) return std::nullopt;
  return Bytes(text->begin(), text->end());
}

bool FileSystem::WriteAllText(std::string_view path, std::string_view text) {
  return WriteAllBytes(path, Crypto::View(text));
}

bool FileSystem::WriteAllBytes(std::string_view path, ByteView bytes) {
  const auto full = Resolve(path);
  if (!full) return false;
  // Normalising keeps a trailing slash, so "saves/" has an empty file name and is refused here,
  // before AtomicWrite could create folders for it.
  if (full->filename().empty() || path.empty()) {
    LogFailure("Writing", *full, "not a file name");
    return false;
  }
  return AtomicWrite(*full, bytes);
}

bool FileSystem::Copy(std::string_view from, std::string_view to) {
  const auto source = Resolve(from);
  if (!source) return false;
  // The whole source is in memory before the target is touched, so a failed read leaves the target
  // alone and copying a file onto itself works.
  const auto bytes = ReadAllBytes(from);
  if (!bytes) {
    LogFailure("Copying", *source, "source cannot be read");
    return false;
  }
  return WriteAllBytes(to, *bytes);
}

bool FileSystem::Delete(std::string_view path) {
  const auto full = Resolve(path);
  if (!full) return false;
  std::error_code ec;
  // fs::remove would also delete an empty folder, so folders are turned away first.
  if (fs::is_directory(*full, ec)) {
    LogFailure("Deleting", *full, "is a folder");
    return false;
  }
  fs::remove(*full, ec);
  if (ec) LogFailure("Deleting", *full, ec.message());
  return !ec;
}

bool FileSystem::DeleteDirectory(std::string_view path) {
  const auto full = Resolve(path);
  if (!full) return false;
  if (path.empty()) {
    LogFailure("Deleting", *full, "refusing to delete the data folder itself");
    return false;
  }
  std::error_code ec;
  fs::remove_all(*full, ec);
  if (ec) LogFailure("Deleting", *full, ec.message());
  return !ec;
}

bool FileSystem::CreateDirectory(std::string_view path) {
  const auto full = Resolve(path);
  if (!full) return false;
  std::error_code ec;
  fs::create_directories(*full, ec);
  if (ec) LogFailure("Creating the folder", *full, ec.message());
  return !ec && fs::is_directory(*full, ec);
}

std::vector<std::string> FileSystem::List(std::string_view folder) {
  std::vector<std::string> names;
  const auto full = Resolve(folder);
  std::error_code ec;
  if (!full || !fs::is_directory(*full, ec)) return names;
  // The error_code forms end the loop on an error instead of throwing, and the names gathered so
  // far are returned.
  for (fs::directory_iterator it(*full, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.starts_with('.')) continue;  // temporary files of interrupted writes
    if (it->is_directory(ec)) name += '/';
    names.push_back(std::move(name));
  }
  // Directory order is unspecified. The sort goes by bytes and includes the slash, so "a.txt"
  // comes before "a/".
  std::sort(names.begin(), names.end());
  return names;
}

int FileSystem::RemoveStaleTemporaries(std::string_view path) {
  const auto target = Resolve(path);
  if (!target) return 0;
  const std::string prefix = TemporaryPrefix(*target);
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(target->parent_path(), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsTemporaryName(name, prefix)) continue;
    // Kept apart from ec so that one file that cannot be removed does not end the scan.
    std::error_code removeError;
    if (it->is_regular_file(removeError) && fs::remove(it->path(), removeError)) ++removed;
  }
  if (removed > 0) {
    LogWarning("FileSystem", "Removed " + std::to_string(removed) + " unfinished write(s) of " +
                                 target->string());
  }
  return removed;
}

void FileSystem::SetWriteFaultForTesting(WriteFault fault) {
  std::lock_guard lock(StateMutex());
  // An empty function turns the fault off, since InjectedFault tests it before calling.
  FaultStorage() = std::move(fault);
}

}  // namespace platform
