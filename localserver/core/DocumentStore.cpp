#include "localserver/core/DocumentStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>

#include "data/InfoDocs.h"
#include "localserver/core/ServerCrypto.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {

// In the order a name is looked up: when two files share a name the first of these is served.
constexpr std::string_view kExtensions[] = {".csv", ".json", ".txt"};

int ExtensionRank(const fs::path& path) {
  const std::string ext = path.extension().string();
  for (size_t i = 0; i < std::size(kExtensions); ++i) {
    if (ext == kExtensions[i]) return static_cast<int>(i);
  }
  return -1;
}

// Names are one path segment of the folder: no separator, no "." or "..", and not empty (a
// bare extension is a hidden file with no extension of its own).
bool ServableName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

std::int64_t Nanoseconds(const timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

std::int64_t NowNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now);
}

DocumentStore::Stamp StampOf(const struct stat& file) {
  return {static_cast<std::uint64_t>(file.st_dev), static_cast<std::uint64_t>(file.st_ino),
          static_cast<std::int64_t>(file.st_size), Nanoseconds(file.st_mtim),
          Nanoseconds(file.st_ctim)};
}

// Names kept as looked at while nothing of theirs is on disk, at most.
constexpr size_t kMaxMissingLooks = 1024;

// Longer than any file system's timestamp step and the lag of the clock files are stamped by.
constexpr std::int64_t kStampSettleNs = 2'000'000'000;

// The client reads documents with a byte-order mark honoured, so the text it hashes has none.
void DropByteOrderMark(std::string& text) {
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
}

// Names are served as one path segment; anything but unreserved characters is escaped.
std::string EscapeSegment(const std::string& name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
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

DocumentStore::DocumentStore(fs::path folder, std::chrono::milliseconds lookEvery, LookClock clock)
    : folder_(std::move(folder)),
      folderPrefix_((folder_ / "").string()),
      lookEvery_(lookEvery),
      clock_(clock ? std::move(clock) : [] { return std::chrono::steady_clock::now(); }) {}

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
    const int rank = ExtensionRank(entry.path());
    if (rank < 0) continue;
    auto [found, added] = names.emplace(entry.path().stem().string(), entry.path());
    if (!added && rank < ExtensionRank(found->second)) found->second = entry.path();
  }
  return names;
}

namespace {

thread_local DocumentStore::RequestLook* tRequestLook = nullptr;

}  // namespace

DocumentStore::RequestLook::RequestLook() : outer_(tRequestLook) { tRequestLook = this; }
DocumentStore::RequestLook::~RequestLook() { tRequestLook = outer_; }

DocumentStore::Text DocumentStore::Shared(const std::string& name) {
  RequestLook* look = tRequestLook;
  if (!look) return SharedOnDisk(name);
  for (const auto& [key, text] : look->seen_) {
    if (key.first == this && key.second == name) return text;
  }
  Text text = SharedOnDisk(name);
  look->seen_.push_back({{this, name}, text});
  return text;
}

// A sync reads some twenty documents: each looked at on disk at every request was three file
// status calls a name for texts that change a few times a day.
DocumentStore::Text DocumentStore::SharedOnDisk(const std::string& name) {
  if (lookEvery_.count() <= 0) return LookOnDisk(name);
  const auto now = clock_();
  {
    std::lock_guard lock(mutex_);
    auto found = looks_.find(name);
    if (found != looks_.end() && now - found->second.at < lookEvery_) return found->second.text;
  }
  Text text = LookOnDisk(name);
  std::lock_guard lock(mutex_);
  // Any name may be asked for: missing ones are remembered only up to a bound.
  if (text || looks_.size() < kMaxMissingLooks) {
    looks_[name] = Look{now, text};
  } else {
    looks_.erase(name);
  }
  return text;
}

// The fairy reward network's keys were read from their file at every sync.
DocumentStore::Text DocumentStore::SharedFile(const std::filesystem::path& path) {
  const auto now = clock_();
  if (lookEvery_.count() > 0) {
    std::lock_guard lock(mutex_);
    auto found = fileLooks_.find(path);
    if (found != fileLooks_.end() && now - found->second.at < lookEvery_) {
      return found->second.text;
    }
  }
  Text text;
  std::error_code error;
  if (std::filesystem::is_regular_file(path, error)) {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      text = std::make_shared<const std::string>(std::istreambuf_iterator<char>(in),
                                                 std::istreambuf_iterator<char>());
    }
  }
  if (lookEvery_.count() > 0) {
    std::lock_guard lock(mutex_);
    fileLooks_[path] = Look{now, text};
  }
  return text;
}

DocumentStore::Text DocumentStore::LookOnDisk(const std::string& name) {
  if (!ServableName(name)) return nullptr;
  const std::int64_t readAt = NowNs();
  std::string path = folderPrefix_;
  path += name;
  const size_t stemEnd = path.size();
  for (size_t extension = 0; extension < std::size(kExtensions); ++extension) {
    path.resize(stemEnd);
    path += kExtensions[extension];
    struct stat seen {};
    // Links could point anywhere; only plain files of the folder itself are served.
    if (::lstat(path.c_str(), &seen) != 0 || !S_ISREG(seen.st_mode)) continue;
    {
      std::lock_guard lock(mutex_);
      auto found = texts_.find(name);
      if (found != texts_.end() && found->second.stampProves &&
          found->second.extension == extension && found->second.stamp == StampOf(seen)) {
        return found->second.text;
      }
    }

    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat opened {};
    std::string text;
    bool ok = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
    if (ok) {
      text.reserve(static_cast<size_t>(opened.st_size));
      char buffer[65536];
      for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
          text.append(buffer, static_cast<size_t>(got));
        } else if (got == 0) {
          break;
        } else if (errno != EINTR) {
          ok = false;
          break;
        }
      }
    }
    ::close(fd);
    if (!ok) return nullptr;
    DropByteOrderMark(text);

    const Stamp read = StampOf(opened);
    std::lock_guard lock(mutex_);
    CachedText& cached = texts_[name];
    // The same text keeps its object, so the values parsed from it stay.
    if (!cached.text || *cached.text != text) {
      cached.text = std::make_shared<const std::string>(std::move(text));
    }
    cached.extension = extension;
    cached.stamp = read;
    cached.stampProves = read.modifiedNs < readAt - kStampSettleNs &&
                         read.changedNs < readAt - kStampSettleNs;
    return cached.text;
  }
  std::lock_guard lock(mutex_);
  texts_.erase(name);
  return nullptr;
}

std::optional<std::string> DocumentStore::Read(const std::string& name) {
  Text text = Shared(name);
  if (!text) return std::nullopt;
  return *text;
}

platform::Json DocumentStore::InfoFiles(const std::string& downloadBase) {
  platform::Json files = platform::Json::object();
  for (const auto& entry : List()) {
    const std::string& name = entry.first;
    Text text = Shared(name);
    if (!text) continue;
    std::string hash;
    {
      std::lock_guard lock(mutex_);
      auto found = hashes_.find(name);
      if (found != hashes_.end() && found->second.text == text) hash = found->second.hash;
    }
    if (hash.empty()) {
      hash = ServerCrypto::Md5Hex(*text);
      std::lock_guard lock(mutex_);
      hashes_[name] = HashedText{text, hash};
    }
    files[name] = {{"hash", hash}, {"url", downloadBase + EscapeSegment(name)}};
  }
  return files;
}

std::shared_ptr<const InfoDoc> DocumentStore::Table(const std::string& name) {
  return Parsed<InfoDoc>(name, [&](const std::string& text) { return InfoDocs::ParseInfoDoc(name, text); });
}

std::string DocumentStore::DerivedName(std::span<const std::string> names) {
  std::string key;
  for (const std::string& name : names) {
    key += name;
    key += '\n';
  }
  return key;
}

std::shared_ptr<const void> DocumentStore::DerivedInRequest(
    std::type_index type, std::span<const std::string> names) const {
  const RequestLook* look = tRequestLook;
  if (!look) return nullptr;
  for (const RequestLook::DerivedSeen& seen : look->derived_) {
    if (seen.store == this && seen.type == type &&
        std::equal(seen.names.begin(), seen.names.end(), names.begin(), names.end())) {
      return seen.value;
    }
  }
  return nullptr;
}

void DocumentStore::NoteDerivedInRequest(std::type_index type, std::span<const std::string> names,
                                         std::shared_ptr<const void> value) const {
  RequestLook* look = tRequestLook;
  if (!look) return;
  look->derived_.push_back(
      {this, type, std::vector<std::string>(names.begin(), names.end()), std::move(value)});
}

std::shared_ptr<const void> DocumentStore::FindDerived(std::type_index type,
                                                       std::span<const std::string> names,
                                                       const std::vector<Text>& texts) {
  const DerivedKey key{type, DerivedName(names)};
  std::lock_guard lock(mutex_);
  auto found = derived_.find(key);
  if (found == derived_.end() || found->second.texts != texts) return nullptr;
  return found->second.value;
}

void DocumentStore::KeepDerived(std::type_index type, std::span<const std::string> names,
                                std::vector<Text> texts, std::shared_ptr<const void> value) {
  DerivedKey key{type, DerivedName(names)};
  std::lock_guard lock(mutex_);
  derived_[std::move(key)] = DerivedValue{std::move(texts), std::move(value)};
}
