/*
 * Passes one request to the platform's advertising id service and sees to it that Clean and the
 * callback both run on the main thread.
 */
#include "telemetry/datawarehouse/AdIdRequester.h"

#include "platform/core/AsciiCase.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/services/Services.h"

namespace {
constexpr const char* kLog = "AdIdRequester";
}  // namespace

std::string AdIdRequester::Clean(const std::string& adId) {
  std::string id = adId;
  if (id.empty()) {
    platform::LogError(kLog, "The retrieved Ad ID was either null or empty which is not expected.");
    id = NO_AD_ID;
  }
  // Lowering comes after the substitution, so both paths give lower-case text.
  id = platform::ToLowerAscii(id);
  platform::LogInfo(kLog, "Returning Ad ID: " + id + ".");
  return id;
}

void AdIdRequester::GetAdId(std::function<void(const std::string& adId)> callback) {
  if (!callback) {
    platform::LogError(kLog, "callback must not be null in order to retrieve the Ad ID.");
    return;
  }
  platform::Services::AdvertisingId().Request(
      [callback = std::move(callback)](const std::string& adId) {
        // The platform's component may answer on a thread of its own.
        if (platform::IsMainThread()) return callback(Clean(adId));
        // Captures copies, because the reference to adId may end before the queue runs.
        platform::Services::Queue().Post([callback, adId] { callback(Clean(adId)); });
      });
}
