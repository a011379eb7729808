/*
 * Reads asset files out of a bundle's folder on disk, after checking that the folder exists and,
 * if asked, that its checksum matches. LoadFromFolder is the way to a usable bundle; LoadAsset
 * then reads one file per call, keeping no contents in the bundle, until Unload shuts it. The
 * record of cached bundles is separate and shared by the whole process: loading doesn't touch it,
 * so callers mark a bundle themselves.
 */
#include "data/AssetBundle.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace {

// Holds one entry per address and version, so a new version of the same bundle counts as not
// cached. The static inside the function is built on first use, whatever the order in which other
// globals start.
std::set<std::pair<std::string, int>>& Cache() {
  static std::set<std::pair<std::string, int>> cache;
  return cache;
}

std::string FolderOf(const std::string& url) {
  constexpr std::string_view kScheme = "file://";
  return url.rfind(kScheme, 0) == 0 ? url.substr(kScheme.size()) : url;
}

// The usual reflected CRC-32, one bit at a time. The inversions at start and end cancel between
// calls, so feeding "ab" and then "c" gives the same sum as feeding "abc".
uint32_t Crc32(uint32_t crc, const std::string& data) {
  crc = ~crc;
  for (unsigned char byte : data) {
    crc ^= byte;
    // The subtraction gives all ones when the low bit is set and zero otherwise, so the polynomial
    // is applied only for a set bit, without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Binary mode keeps line ends untouched, which both the checksum and binary assets need. A file
// that can't be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// Checksum over the bundle's files in name order: relative path, then contents.
uint32_t FolderCrc(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file()) files.push_back(it->path());
  }
  // The directory walk has no fixed order, and the checksum depends on order.
  std::sort(files.begin(), files.end());
  uint32_t crc = 0;
  for (const auto& file : files) {
    // The generic form uses forward slashes on every platform, so the same folder gives the same
    // sum everywhere. With the path included, renaming a file changes the sum too.
    crc = Crc32(crc, std::filesystem::relative(file, folder).generic_string());
    crc = Crc32(crc, ReadFile(file));
  }
  return crc;
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFolder(const std::string& url, uint32_t crc,
                                                         std::string& error) {
  std::filesystem::path folder = FolderOf(url);
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    error = "Cannot connect to destination host: " + url;
    return nullptr;
  }
  // A zero checksum skips the check and with it the reading of every file in the folder.
  if (crc != 0 && FolderCrc(folder) != crc) {
    error = "CRC Mismatch. Provided " + std::to_string(crc) + ", calculated " +
            std::to_string(FolderCrc(folder)) + " from data. Will not load AssetBundle";
    return nullptr;
  }
  auto bundle = std::make_shared<AssetBundle>();
  bundle->folder_ = folder.string();
  return bundle;
}

std::shared_ptr<ResourceAsset> AssetBundle::LoadAsset(const std::string& assetName) const {
  if (unloaded_ || assetName.empty()) return nullptr;
  std::filesystem::path relative(assetName);
  // Asset names stay inside the bundle's folder.
  if (relative.is_absolute()) return nullptr;
  // Compares whole path parts: "ui/../a.png" is refused while "ui/a..b.png" is allowed. Absolute
  // names had to go first, because joining one to the folder below would replace the folder.
  for (const auto& part : relative) {
    if (part == "..") return nullptr;
  }
  std::filesystem::path path = std::filesystem::path(folder_) / relative;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  return std::make_shared<ResourceAsset>(assetName, ReadFile(path));
}

void AssetBundle::Unload(bool) {
  // Nothing sets this back: after it LoadAsset answers null, and using the folder again takes a
  // new bundle from LoadFromFolder.
  unloaded_ = true;
}

// The address is compared as written, so the same folder with and without its scheme makes two
// entries.
bool AssetBundle::IsCached(const std::string& url, int version) {
  return Cache().count({url, version}) > 0;
}

void AssetBundle::MarkCached(const std::string& url, int version) {
  Cache().insert({url, version});
}

// Forgets the marks only; the folders and the bundles already loaded from them stay as they are.
void AssetBundle::ClearCache() {
  Cache().clear();
}
