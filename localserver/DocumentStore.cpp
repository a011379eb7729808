/*
 * Lists, reads and hashes the documents of one folder. InfoFiles and Read each walk the folder
 * anew, and a requested name is only looked up in that listing, not joined to a path. InfoFiles
 * pairs a listed name with its hash and an escaped address, while Read returns the text. Both get
 * the text through ReadText, so the hash matches what Read gives. The mutex guards only the hash
 * cache.
 */
#include "localserver/DocumentStore.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

#include "localserver/ServerCrypto.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {

bool ServedExtension(const fs::path& path) {
  std::string ext = path.extension().string();
  return ext == ".csv" || ext == ".json" || ext == ".txt";
}

// The client reads documents with a byte-order mark honoured, so the text it hashes has none.
std::optional<std::string> ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  return text;
}

// Names are served as one path segment; anything but unreserved characters is escaped.
std::string EscapeSegment(const std::string& name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Bytes are taken as unsigned because isalnum and the index into kHex need non-negative values.
  // '#' is 0x23 and becomes %23.
  for (unsigned char c : name) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

DocumentStore::DocumentStore(fs::path folder) : folder_(std::move(folder)) {}

std::map<std::string, fs::path> DocumentStore::List() const {
  std::map<std::string, fs::path> names;
  std::error_code ec;
  fs::directory_iterator it(folder_, ec);
  if (ec) {
    platform::LogError("localserver",
                       "cannot list documents in " + folder_.string() + ": " + ec.message());
    return names;
  }
  for (const auto& entry : it) {
    // Links could point anywhere; only plain files of the folder itself are served.
    if (entry.is_symlink(ec) || !entry.is_regular_file(ec)) continue;
    if (!ServedExtension(entry.path())) continue;
    // stem() drops only the last extension: SkillTreeInfo2.0.csv is listed as SkillTreeInfo2.0.
    names.emplace(entry.path().stem().string(), entry.path());
  }
  return names;
}

std::optional<std::string> DocumentStore::HashOf(const std::string& name, const fs::path& path) {
  std::error_code ec;
  // Size and time are read before the text. If the file is edited in between, the cache holds the
  // older stamp and the next call hashes again.
  auto size = fs::file_size(path, ec);
  auto modified = fs::last_write_time(path, ec);
  if (ec) return std::nullopt;
  {
    std::lock_guard lock(mutex_);
    auto found = hashes_.find(name);
    if (found != hashes_.end() && found->second.path == path && found->second.size == size &&
        found->second.modified == modified) {
      return found->second.hash;
    }
  }
  // Reading and hashing run without the lock, so a slow file does not hold up other lookups.
  auto text = ReadText(path);
  if (!text) return std::nullopt;
  std::string hash = ServerCrypto::Md5Hex(*text);
  std::lock_guard lock(mutex_);
  hashes_[name] = Entry{path, size, modified, hash};
  return hash;
}

platform::Json DocumentStore::InfoFiles(const std::string& downloadBase) {
  platform::Json files = platform::Json::object();
  for (const auto& [name, path] : List()) {
    auto hash = HashOf(name, path);
    // A file that vanished since the listing is left out and the rest are still reported.
    if (!hash) continue;
    files[name] = {{"hash", *hash}, {"url", downloadBase + EscapeSegment(name)}};
  }
  return files;
}

std::optional<std::string> DocumentStore::Read(const std::string& name) {
  auto names = List();
  auto found = names.find(name);
  if (found == names.end()) return std::nullopt;
  return ReadText(found->second);
}
