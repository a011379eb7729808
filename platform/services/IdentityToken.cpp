/*
 * Signs and checks identity tokens and keeps their shared key on disk. Make joins provider,
 * subject and expiry with dots and appends an HMAC over that text; Verify splits the token,
 * recomputes the HMAC over the same bytes and only then looks at the expiry. ReadOrMakeKeyFile
 * tries to read first and, without a key, writes a complete temporary file, puts it in place and
 * reads the result back. Failures come back as an empty string or nullopt, with the reason passed
 * on through Fail.
 */
#include "platform/services/IdentityToken.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/StreamText.h"
#include "platform/net/Crypto.h"

namespace platform {
namespace {

// A dot is refused because it separates the token's parts: the subject "a.b" would turn four parts
// into five. The ranges are spelled out and so do not depend on the locale, as isalnum does.
bool IsNamePart(std::string_view s) {
  if (s.empty() || s.size() > 256) return false;
  for (char c : s) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

bool Fail(std::string* error, std::string_view why) {
  if (error) *error = why;
  return false;
}

constexpr std::size_t kMinKeyBytes = 32;
constexpr std::size_t kMaxKeyBytes = 4096;
// Written as hex, 32 bytes become 64 characters, which is within the limits above, so a new key
// passes IsKeyText.
constexpr std::size_t kNewKeyBytes = 32;

bool IsKeyText(std::string_view key) {
  if (key.size() < kMinKeyBytes || key.size() > kMaxKeyBytes) return false;
  for (char c : key) {
    if (c <= ' ' || c == '\x7f') return false;
  }
  return true;
}

// write may take only part of the text; the view then shrinks by that much and the loop goes on.
// An interrupted call is repeated with the same remainder.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A temporary file in the key's folder holding a new key, written through to the disk; empty
// when it could not be made.
std::filesystem::path WriteNewKey(const std::filesystem::path& file) {
  std::filesystem::path temp =
      file.string() + "." + Crypto::ToHex(Crypto::RandomBytes(8)) + ".tmp";
  // O_EXCL refuses a name that already exists, and mode 0600 applies from creation, so the key is
  // at no moment readable by others.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return {};
  bool ok = WriteAll(fd, Crypto::ToHex(Crypto::RandomBytes(kNewKeyBytes)) + "\n");
  // ok stands on the right so that fsync and close run even after a failed write; on the left it
  // would skip close and leak the descriptor.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    ::unlink(temp.c_str());
    return {};
  }
  return temp;
}

// A new name in a folder survives a power loss only once the folder itself is synced. Failure is
// ignored, since the key file is already in place.
void SyncFolder(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string IdentityToken::KeyFromEnvironment() {
  const char* key = std::getenv("SKYREND_IDENTITY_KEY");
  return key ? std::string(key) : std::string();
}

std::string IdentityToken::ReadKeyFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Fail(error, "the key file " + file.string() + " cannot be read");
    return {};
  }
  std::string text = ReadStreamText(in);
  // One line; an editor may have added a line break at the end.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (!IsKeyText(text)) {
    Fail(error, "the key file " + file.string() + " holds no key");
    return {};
  }
  return text;
}

std::string IdentityToken::ReadOrMakeKeyFile(const std::filesystem::path& file,
                                             std::string* error) {
  // Whether the file is there is asked before it is read: a file only ever appears whole (linked
  // or renamed in), so one there before the read that does not read is damaged, while one that
  // appears after the read is another server's new key, which this one must keep.
  struct stat info {};
  const bool exists = ::stat(file.c_str(), &info) == 0;
  std::string why;
  std::string key = ReadKeyFile(file, &why);
  if (!key.empty()) {
    // The file appeared between the first stat and the read, so info has to be filled before its
    // mode is tested.
    if (!exists) ::stat(file.c_str(), &info);
    // The mask keeps the group and other bits: 0644 leaves 044 and is narrowed, 0600 leaves 0.
    if ((info.st_mode & 077) != 0) {
      LogWarning("identity", "the key file " + file.string() +
                                 " could be read by others; it is now the owner's only");
      ::chmod(file.c_str(), 0600);
    }
    return key;
  }
  if (exists) LogError("identity", why + "; a new key replaces it");
  std::error_code ignored;
  if (!file.parent_path().empty()) std::filesystem::create_directories(file.parent_path(), ignored);
  std::filesystem::path temp = WriteNewKey(file);
  if (temp.empty()) {
    Fail(error, "the key file " + file.string() + " cannot be written: " + std::strerror(errno));
    return {};
  }
  // A new file is linked in, which fails when another server made one first: then both keep
  // that one. A damaged one is replaced.
  bool placed = exists ? std::rename(temp.c_str(), file.c_str()) == 0
                       : ::link(temp.c_str(), file.c_str()) == 0 || errno == EEXIST;
  // Saved at once because unlink may change errno. After a link the unlink drops the second name;
  // after a rename the temporary name is already gone.
  int failure = errno;
  ::unlink(temp.c_str());
  if (!placed) {
    Fail(error, "the key file " + file.string() + " cannot be written: " + std::strerror(failure));
    return {};
  }
  SyncFolder(file);
  // Read back instead of returning the key just written, because after EEXIST the file holds
  // another server's key.
  return ReadKeyFile(file, error);
}

std::string IdentityToken::Make(std::string_view provider, std::string_view subject,
                                std::int64_t expiryUnixSeconds, std::string_view key) {
  if (key.empty() || !IsNamePart(provider) || !IsNamePart(subject)) return {};
  std::string body =
      std::string(provider) + "." + std::string(subject) + "." + std::to_string(expiryUnixSeconds);
  return body + "." + Crypto::HmacSha256Hex(key, body);
}

std::optional<IdentityClaims> IdentityToken::Verify(std::string_view token, std::string_view key,
                                                    std::int64_t nowUnixSeconds,
                                                    std::string* error) {
  // HMAC is defined for an empty key too, so without this check anyone could compute a matching
  // mac.
  if (key.empty()) {
    Fail(error, "no identity key is set");
    return std::nullopt;
  }
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Five parts are enough to show that there are too many, so a text full of dots is not split
  // further. An empty token gives one empty part.
  while (parts.size() < 5) {
    size_t dot = token.find('.', start);
    parts.push_back(token.substr(start, dot == std::string_view::npos ? dot : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (parts.size() != 4 || !IsNamePart(parts[0]) || !IsNamePart(parts[1])) {
    Fail(error, "the token is not of the form provider.subject.expiry.mac");
    return std::nullopt;
  }
  std::int64_t expiry = 0;
  auto [end, ec] = std::from_chars(parts[2].data(), parts[2].data() + parts[2].size(), expiry);
  // from_chars stops at the first character that is no digit: "20x0" yields 20 without an error,
  // and only the end position shows the rest.
  if (ec != std::errc() || end != parts[2].data() + parts[2].size()) {
    Fail(error, "the token's expiry is not a number");
    return std::nullopt;
  }
  // The 2 counts the dots between the three parts: "apple.user_7.2000" is 5 + 6 + 4 + 2 = 17
  // characters.
  std::string_view body = token.substr(0, parts[0].size() + parts[1].size() + parts[2].size() + 2);
  if (!Crypto::ConstantTimeEquals(parts[3], Crypto::HmacSha256Hex(key, body))) {
    Fail(error, "the token's signature does not match");
    return std::nullopt;
  }
  // The expiry second itself is already too late: 2000 is accepted at 1999 and refused at 2000.
  if (expiry <= nowUnixSeconds) {
    Fail(error, "the token has expired");
    return std::nullopt;
  }
  return IdentityClaims{std::string(parts[0]), std::string(parts[1]), expiry};
}

}  // namespace platform
