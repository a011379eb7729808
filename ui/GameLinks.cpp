/*
 * Opens a web address in the browser if it is https and its host is one of the known ones; others
 * are logged and refused. Open asks IsKnownLink first and uses Shown to shorten the address for
 * the log.
 */
#include "ui/GameLinks.h"

#include <algorithm>

#include "platform/core/AsciiCase.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"

namespace GameLinks {
namespace {

constexpr std::string_view kLog = "UI";
constexpr std::string_view kScheme = "https://";

// Rejects spaces, control characters and backslashes; browsers may read a backslash as a slash and
// so find a different host.
bool Clean(std::string_view url) {
  return std::none_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f || c == '\\';
  });
}

// The address as far as its host: a path or query may carry the player's token.
std::string Shown(std::string_view url) {
  std::size_t schemeEnd = url.find("://");
  std::size_t from = schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3;
  std::string_view head = url.substr(0, url.find_first_of("/?#", from));
  std::string shown(head.substr(0, 80));
  for (char& c : shown) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) c = '?';
  }
  return head.size() < url.size() || head.size() > 80 ? shown + "..." : shown;
}

}  // namespace

bool IsKnownLink(std::string_view url) {
  if (!platform::StartsWithIgnoreCase(url, kScheme) || !Clean(url)) return false;
  std::string_view rest = url.substr(kScheme.size());
  std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  // "@" would make what stands before it a user name and the host what follows; ":" a port.
  if (host.find_first_of("@:") != std::string_view::npos) return false;
  // Host names ignore case, and the whole host must match, so a longer name that merely begins
  // with a known one fails.
  const std::string lower = platform::ToLowerAscii(std::string(host));
  return std::find(kKnownHosts.begin(), kKnownHosts.end(), lower) != kKnownHosts.end();
}

bool Open(const std::string& url, std::string_view what) {
  if (!IsKnownLink(url)) {
    platform::LogError(kLog, "Not opening the address of " + std::string(what) + " \"" +
                                 Shown(url) + "\": not an https address of the game's own sites");
    return false;
  }
  return platform::Services::Browser().OpenUrl(url);
}

}  // namespace GameLinks
