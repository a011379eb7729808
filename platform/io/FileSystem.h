#pragma once
// Files in the persistent data folder. Callers pass paths relative to that folder; a path that
// is absolute or climbs out with ".." is refused with a logged error. Every write replaces the
// file atomically (temporary file in the same folder, fsync, rename), so a crash leaves either
// the old or the new content, never a torn file.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/Crypto.h"

namespace platform {

class FileSystem {
 public:
  // $XDG_DATA_HOME/skyrend, else ~/.local/share/skyrend, else ./skyrend-data.
  static std::filesystem::path DefaultDataRoot();
  static void SetDataRoot(const std::filesystem::path& root);
  static std::filesystem::path DataRoot();
  // Whether `root` is the data folder now, without copying it (asked on every preference read).
  static bool IsDataRoot(const std::filesystem::path& root);

  // The absolute path for a caller path, or none when it would leave the data folder.
  // "" names the data folder itself.
  static std::optional<std::filesystem::path> Resolve(std::string_view path);

  static bool Exists(std::string_view path);
  static bool FileExists(std::string_view path);
  static bool DirectoryExists(std::string_view path);

  static std::optional<std::string> ReadAllText(std::string_view path);
  static std::optional<Bytes> ReadAllBytes(std::string_view path);

  // Missing parent folders are created. False (and the old file untouched) on any failure.
  static bool WriteAllText(std::string_view path, std::string_view text);
  static bool WriteAllBytes(std::string_view path, ByteView bytes);
  // Replaces `to` atomically with the content of `from`.
  static bool Copy(std::string_view from, std::string_view to);

  // True when the file is gone afterwards (also when it never existed).
  static bool Delete(std::string_view path);
  static bool DeleteDirectory(std::string_view path);
  static bool CreateDirectory(std::string_view path);
  // Entry names directly inside a folder, sorted; folders end with '/'. Hidden
  // (dot) entries, such as temporaries left by a crash, are skipped. Empty when missing.
  static std::vector<std::string> List(std::string_view folder);
  // Removes the temporaries that writes of this file left when the process died mid-write;
  // call it where the file is loaded, while nothing else writes it. Other names, those of other
  // files' temporaries included, are kept. The number removed.
  static int RemoveStaleTemporaries(std::string_view path);

  // Test seam: when set and returning true for a target, the write fails midway, after part of
  // the data reached the temporary file.
  using WriteFault = std::function<bool(const std::filesystem::path& target)>;
  static void SetWriteFaultForTesting(WriteFault fault);
};

}  // namespace platform
