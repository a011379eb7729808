#include "app/GameScenes.h"

#include "platform/net/HttpClient.h"
#include "startup/AppServicesScript.h"
#include "startup/StartupScenes.h"

namespace {

// Headless frames take no real time, so without a wait a run could end before any reply.
constexpr int kHeadlessNetworkWaitMs = 5;
// A fast run plays a game second in a few real milliseconds, and a file sync takes about ten.
constexpr double kFastPreferencesFlushSeconds = 1;

}  // namespace

void RegisterGameScenes(const AppOptions& options) {
  if (options.headless) AppServicesScript::networkWaitMilliseconds = kHeadlessNetworkWaitMs;
  AppServicesScript::waitForEveryReply = options.autoplay && options.headless;
  if (options.headless && options.fast) {
    AppServicesScript::preferencesFlushSeconds = kFastPreferencesFlushSeconds;
  }
  // A scripted run repeats itself only if the server takes its requests in the order sent:
  // two at once (a sync beside a prestige) could be answered either way round.
  platform::HttpClient::Main().SetOneAtATime(AppServicesScript::waitForEveryReply);
  RegisterStartupScenes();
}
