#include "platform/services/DesktopBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "platform/core/AsciiCase.h"
#include "platform/core/Log.h"

extern char** environ;

namespace platform {
namespace {

constexpr std::string_view kCategory = "Browser";

}  // namespace

bool DesktopBrowser::IsOpenableUrl(const std::string& url) {
  std::size_t hostStart = 0;
  if (StartsWithIgnoreCase(url, "https://")) {
    hostStart = 8;
  } else if (StartsWithIgnoreCase(url, "http://")) {
    hostStart = 7;
  } else {
    return false;
  }
  const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
  return clean && hostStart < url.size() && url[hostStart] != '/';
}

bool DesktopBrowser::OpenUrl(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    LogError(kCategory, "Refused to open an address that is not http or https");
    return false;
  }
  std::string program = program_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    LogError(kCategory, "Could not start " + program_ + ": " + std::strerror(error));
    return false;
  }
  // Reaped in the background so no zombie is left behind.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace platform
