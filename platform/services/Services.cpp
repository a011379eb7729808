/*
 * One process-wide Registry holds a slot for each service, and the Services functions are the way
 * in to it. A getter fills an empty slot with the desktop default, Install replaces what a slot
 * holds, and Reset empties the slots so that defaults are built afresh. AttachTo ties the queue
 * and the Apple service to an engine's frames.
 */
#include "platform/services/Services.h"

#include <array>

#include "platform/engine/Engine.h"
#include "platform/services/DesktopAdvertisingId.h"
#include "platform/services/DesktopAppleSignIn.h"
#include "platform/services/DesktopBrowser.h"
#include "platform/services/DesktopClipboard.h"
#include "platform/services/DesktopFacebookSignIn.h"
#include "platform/services/DesktopGooglePlayGames.h"
#include "platform/services/DesktopRewardedAds.h"
#include "platform/services/DesktopStoreBilling.h"
#include "platform/services/OnnxNetwork.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/RecordingCrashReporter.h"
#include "platform/services/RecordingNotifications.h"
#include "platform/services/RecordingSupportChat.h"

namespace platform {
namespace {

// The position is the channel's numeric value, so the order here must match the AnalyticsChannel
// enumerators. Each name becomes the log tag of that channel's default sink.
constexpr std::array<const char*, 4> kChannelNames = {"Attribution", "EngineAnalytics", "AppEvents",
                                                      "MobileAnalytics"};

// Members are destroyed in reverse order, so the queue goes first and its waiting work is dropped
// while the services still exist. Keep the queue last when adding a service.
struct Registry {
  std::unique_ptr<IStoreBilling> store;
  std::unique_ptr<IRewardedAds> ads;
  std::unique_ptr<IFacebookSignIn> facebook;
  std::unique_ptr<IGooglePlayGames> googlePlayGames;
  std::unique_ptr<IAppleSignIn> apple;
  // Sized from the name table, so adding a channel name adds its slot as well.
  std::array<std::unique_ptr<IAnalytics>, kChannelNames.size()> analytics;
  std::unique_ptr<ICrashReporter> crashReporter;
  std::unique_ptr<ILocalNotifications> notifications;
  std::unique_ptr<ISupportChat> supportChat;
  std::unique_ptr<IClipboard> clipboard;
  std::unique_ptr<IBrowser> browser;
  std::unique_ptr<IAdvertisingId> advertisingId;
  std::unique_ptr<INeuralNetwork> neuralNetwork;
  DeepLinks links;
  ServiceQueue queue;
};

Registry& State() {
  // Built on the first call, which lets other static initialisers use Services without depending
  // on the order in which source files are initialised.
  static Registry registry;
  return registry;
}

// The desktop default is made on first use, so tests that install a fake never build it.
template <typename Interface, typename Default, typename... Args>
Interface& OrDefault(std::unique_ptr<Interface>& slot, Args&&... args) {
  // The arguments matter only when the slot is empty; a service already there, default or
  // installed, is returned as it is.
  if (!slot) slot = std::make_unique<Default>(std::forward<Args>(args)...);
  return *slot;
}

template <typename Interface>
void Put(std::unique_ptr<Interface>& slot, std::unique_ptr<Interface> service) {
  // The previous service is destroyed here, so references obtained from a getter before an Install
  // must not be used after it. Installing null leaves the slot empty, and the next getter call
  // builds the default again.
  slot = std::move(service);
}

}  // namespace

IStoreBilling& Services::Store() {
  return OrDefault<IStoreBilling, DesktopStoreBilling>(State().store);
}
IRewardedAds& Services::Ads() {
  return OrDefault<IRewardedAds, DesktopRewardedAds>(State().ads);
}
IFacebookSignIn& Services::Facebook() {
  return OrDefault<IFacebookSignIn, DesktopFacebookSignIn>(State().facebook);
}
IGooglePlayGames& Services::GooglePlayGames() {
  return OrDefault<IGooglePlayGames, DesktopGooglePlayGames>(State().googlePlayGames);
}
IAppleSignIn& Services::Apple() {
  return OrDefault<IAppleSignIn, DesktopAppleSignIn>(State().apple);
}
IAnalytics& Services::Analytics(AnalyticsChannel channel) {
  const auto index = static_cast<std::size_t>(channel);
  // Channel value 1 takes slot 1 and the name "EngineAnalytics". Both lookups use at(), so a value
  // outside the table throws std::out_of_range instead of reading past the array.
  return OrDefault<IAnalytics, RecordingAnalytics>(State().analytics.at(index),
                                                   kChannelNames.at(index));
}
ICrashReporter& Services::CrashReporter() {
  return OrDefault<ICrashReporter, RecordingCrashReporter>(State().crashReporter);
}
ILocalNotifications& Services::Notifications() {
  return OrDefault<ILocalNotifications, RecordingNotifications>(State().notifications);
}
ISupportChat& Services::SupportChat() {
  return OrDefault<ISupportChat, RecordingSupportChat>(State().supportChat);
}
IClipboard& Services::Clipboard() {
  return OrDefault<IClipboard, DesktopClipboard>(State().clipboard);
}
IBrowser& Services::Browser() {
  return OrDefault<IBrowser, DesktopBrowser>(State().browser);
}
IAdvertisingId& Services::AdvertisingId() {
  return OrDefault<IAdvertisingId, DesktopAdvertisingId>(State().advertisingId);
}
// The default here is OnnxNetwork, made like the others on first use and not at startup.
INeuralNetwork& Services::NeuralNetwork() {
  return OrDefault<INeuralNetwork, OnnxNetwork>(State().neuralNetwork);
}
// Links and the queue are held by value and have no Install: the same two objects serve the whole
// process, and Reset only empties them.
DeepLinks& Services::Links() {
  return State().links;
}
ServiceQueue& Services::Queue() {
  return State().queue;
}

void Services::Install(std::unique_ptr<IStoreBilling> s) {
  Put(State().store, std::move(s));
}
void Services::Install(std::unique_ptr<IRewardedAds> s) {
  Put(State().ads, std::move(s));
}
void Services::Install(std::unique_ptr<IFacebookSignIn> s) {
  Put(State().facebook, std::move(s));
}
void Services::Install(std::unique_ptr<IGooglePlayGames> s) {
  Put(State().googlePlayGames, std::move(s));
}
void Services::Install(std::unique_ptr<IAppleSignIn> s) {
  Put(State().apple, std::move(s));
}
void Services::Install(AnalyticsChannel channel, std::unique_ptr<IAnalytics> s) {
  // An out-of-range channel throws before Put runs, so no installed sink is disturbed.
  Put(State().analytics.at(static_cast<std::size_t>(channel)), std::move(s));
}
void Services::Install(std::unique_ptr<ICrashReporter> s) {
  Put(State().crashReporter, std::move(s));
}
void Services::Install(std::unique_ptr<ILocalNotifications> s) {
  Put(State().notifications, std::move(s));
}
void Services::Install(std::unique_ptr<ISupportChat> s) {
  Put(State().supportChat, std::move(s));
}
void Services::Install(std::unique_ptr<IClipboard> s) {
  Put(State().clipboard, std::move(s));
}
void Services::Install(std::unique_ptr<IBrowser> s) {
  Put(State().browser, std::move(s));
}
void Services::Install(std::unique_ptr<IAdvertisingId> s) {
  Put(State().advertisingId, std::move(s));
}
void Services::Install(std::unique_ptr<INeuralNetwork> s) {
  Put(State().neuralNetwork, std::move(s));
}

// Brings the registry back to empty slots, for instance between tests. References to services
// taken earlier are invalid afterwards, while those to Links and Queue stay valid.
void Services::Reset() {
  Registry& r = State();
  // Cleared before the services go, so queued work that captured one of them cannot run after its
  // destruction. The queue's clock is not set back.
  r.queue.Clear();
  // Called for its effect alone; the returned value is ignored.
  r.links.TakePending();
  r.links.onOpened().Clear();
  r.store.reset();
  r.ads.reset();
  r.facebook.reset();
  r.googlePlayGames.reset();
  r.apple.reset();
  for (auto& channel : r.analytics) channel.reset();
  // If this is the desktop reporter, its destructor waits for running dependency checks, so Reset
  // can block until their callbacks return.
  r.crashReporter.reset();
  r.notifications.reset();
  r.supportChat.reset();
  r.clipboard.reset();
  r.browser.reset();
  r.advertisingId.reset();
  r.neuralNetwork.reset();
}

// The hook keeps a reference to the engine, so the engine must outlive it.
Connection Services::AttachTo(Engine& engine) {
  return engine.AddPreUpdateHook([&engine] {
    // Unscaled time keeps a 2-second delay at 2 seconds of frame time whatever the time scale.
    Queue().Update(engine.time().unscaledDeltaTime);
    // Looked up each frame, so a service installed later gets its updates without attaching again.
    // With nothing installed, the first frame builds the desktop default. It runs after the queue,
    // so it sees the effects of work that came due in this frame.
    Apple().Update();
  });
}

}  // namespace platform
