/*
 * Turns resource paths into files below a root folder and reads them whole. Find() and List()
 * first pass a path through Confined(), which refuses one that would lead out. LoadBytes() and
 * LoadJson() build on LoadText(), which gets its file from Find(). The root is shared static state
 * behind a mutex; Root() hands out a copy, so the lock is not held during file access.
 */
#include "platform/io/Resources.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/io/BuildPaths.h"
#include "platform/io/StreamText.h"
#include "platform/net/Json.h"
#include "platform/net/JsonRead.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr std::string_view kCategory = "Resources";

std::mutex& RootMutex() {
  static std::mutex mutex;
  return mutex;
}

// Hold RootMutex() while using the reference. The default root is only worked out on the first
// call.
fs::path& RootStorage() {
  static fs::path root = Resources::DefaultRoot();
  return root;
}

std::optional<fs::path> Confined(std::string_view path) {
  const fs::path relative(path);
  bool escapes =
      relative.is_absolute() || relative.has_root_name() || relative.has_root_directory();
  // Judged by whole path parts: "a..b/c" passes, while "a/../b" is refused even though it would
  // end up inside.
  for (const auto& part : relative) escapes = escapes || part == "..";
  if (escapes) {
    LogError(kCategory,
             "Refused a resource path outside the resources folder: " + std::string(path));
    return std::nullopt;
  }
  // Joined only after the check, because operator/ with an absolute right side would discard the
  // root.
  return (Resources::Root() / relative).lexically_normal();
}

}  // namespace

fs::path Resources::DefaultRoot() {
  return fs::path(BuildPaths::ResourceDir());
}

void Resources::SetRoot(const fs::path& root) {
  std::lock_guard lock(RootMutex());
  // Made absolute so that a later change of the working directory does not move the root.
  RootStorage() = fs::absolute(root).lexically_normal();
}

fs::path Resources::Root() {
  std::lock_guard lock(RootMutex());
  return RootStorage();
}

std::optional<fs::path> Resources::Find(std::string_view path) {
  const auto full = Confined(path);
  if (!full || path.empty()) return std::nullopt;
  std::error_code ec;
  if (fs::is_regular_file(*full, ec)) return full;
  const fs::path folder = full->parent_path();
  // This is the whole last part, extension included. "StageInfo" matches StageInfo.csv, but
  // "StageInfo.txt" does not, since that file's stem is "StageInfo".
  const std::string stem = full->filename().string();
  std::vector<fs::path> matches;
  // With the error code, a missing folder ends the loop at once instead of throwing.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().stem() == stem) matches.push_back(it->path());
  }
  if (matches.empty()) return std::nullopt;
  // Directory order is unspecified; taking the smallest path makes the choice repeatable, so x.csv
  // wins over x.json.
  return *std::min_element(matches.begin(), matches.end());
}

bool Resources::Exists(std::string_view path) {
  return Find(path).has_value();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  const auto file = Find(path);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    LogError(kCategory, "Could not open resource " + std::string(path));
    return std::nullopt;
  }
  std::string text = ReadStreamText(in);
  if (in.bad()) return std::nullopt;
  return text;
}

std::optional<Bytes> Resources::LoadBytes(std::string_view path) {
  auto text = LoadText(path);
  if (!text) return std::nullopt;
  return Bytes(text->begin(), text->end());
}

std::optional<Json> Resources::LoadJson(std::string_view path) {
  const auto text = LoadText(path);
  // A missing resource ends here without a log message; only text that fails to parse is logged
  // below.
  if (!text) return std::nullopt;
  std::string error;
  std::optional<Json> parsed = ReadJson(*text, &error);
  if (!parsed)
    LogError(kCategory, "Resource " + std::string(path) + " is not valid JSON: " + error);
  return parsed;
}

std::vector<std::string> Resources::List(std::string_view folder) {
  std::vector<std::string> names;
  const auto full = Confined(folder);
  std::error_code ec;
  if (!full || !fs::is_directory(*full, ec)) return names;
  for (fs::directory_iterator it(*full, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (it->is_directory(ec)) name += '/';
    names.push_back(std::move(name));
  }
  // The added '/' takes part in the order: a folder "a" becomes "a/" and sorts after "a.txt", as
  // '.' comes before '/'.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace platform
