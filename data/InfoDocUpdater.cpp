/*
 * Brings one document up to date with the server. NeedsUpdate compares hashes, Update sends the
 * request, and its completion passes the body to StoreDownloadedText, which writes to the path
 * that InfoDocs::LoadAsText tries first. The next load therefore picks up the new copy with no
 * further step.
 */
#include "data/InfoDocUpdater.h"

#include <charconv>

#include "data/InfoDocs.h"
#include "data/ZVEncryption.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/io/FileSystem.h"
#include "platform/net/HttpClient.h"

namespace {

constexpr std::string_view kLog = "InfoDocsUpdater";

std::string GameTimeText() {
  char buffer[32];
  // to_chars writes no terminating zero, so the string's end comes from result.ptr.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, platform::Time::time());
  return std::string(buffer, result.ptr);
}

}  // namespace

// Members are initialized in the order of their declaration, so name is set before encryptedName
// reads it. The hash must use the member, since nameParam has been moved from by then.
InfoDocUpdater::InfoDocUpdater(std::string nameParam, std::string serverHashParam,
                               std::string urlParam)
    : name(std::move(nameParam)),
      // An address that already has a query gets the parameter appended to it.
      url(urlParam + (urlParam.find('?') == std::string::npos ? "?time=" : "&time=") +
          GameTimeText()),
      serverHash(std::move(serverHashParam)),
      encryptedName(ZVEncryption::Md5Sum(name)) {}

// The hash is taken over the decrypted text, whether downloaded or packaged, so the server's hash
// must be that of the plain text. A missing hash is logged, but the comparison still runs.
bool InfoDocUpdater::NeedsUpdate() const {
  if (serverHash.empty()) platform::LogError(kLog, name + " is NOT on Amazon S3!!");
  platform::FileSystem::RemoveStaleTemporaries(InfoDocs::DownloadedPath(name));
  return ZVEncryption::Md5Sum(InfoDocs::LoadAsText(name)) != serverHash;
}

void InfoDocUpdater::Update(std::function<void(bool)> callback) {
  platform::HttpRequest request;
  request.method = platform::HttpMethod::Get;
  request.url = url;
  // The completion keeps its own copy: the run that made this object may end first.
  platform::HttpClient::Main().Send(
      std::move(request), [self = *this, callback](platform::HttpResponse& response) mutable {
        // The order matters: the body is stored only after a successful response. A failure at any
        // step still reaches the callback, as false.
        bool stored = !response.IsTransportError() && response.IsSuccessStatus() &&
                      self.StoreDownloadedText(response.body);
        if (stored) self.OnUpdated();
        if (callback) callback(stored);
      });
}

bool InfoDocUpdater::StoreDownloadedText(const std::string& text) {
  std::string path = InfoDocs::DownloadedPath(name);
  // Without a hash there is nothing to check against; the server still wants the copy used.
  if (!serverHash.empty() && ZVEncryption::Md5Sum(text) != serverHash) {
    platform::LogError(kLog, "Downloaded infodoc <" + name +
                                 "> does not match the server's hash; using the packaged copy");
    platform::FileSystem::Delete(path);
    return false;
  }
  // The text is encrypted only after the check on its plain form; LoadAsText decrypts whatever it
  // reads from this path.
  if (!platform::FileSystem::WriteAllText(path, ZVEncryption::SimpleEncrypt(text))) {
    platform::LogError(kLog, "Failed to store downloaded infodoc <" + name + ">");
    return false;
  }
  return true;
}

void InfoDocUpdater::OnUpdated() {
  platform::LogInfo(kLog, name + " info file downloaded");
}
