#pragma once
// The registry of platform services. Every accessor returns a live service: the desktop
// default unless the app or a test installed another. Main thread only, except Queue().Post.
#include <memory>

#include "platform/core/Event.h"
#include "platform/services/DeepLinks.h"
#include "platform/services/IAdvertisingId.h"
#include "platform/services/IAnalytics.h"
#include "platform/services/IAppleSignIn.h"
#include "platform/services/IBrowser.h"
#include "platform/services/IClipboard.h"
#include "platform/services/ICrashReporter.h"
#include "platform/services/IFacebookSignIn.h"
#include "platform/services/IGooglePlayGames.h"
#include "platform/services/ILocalNotifications.h"
#include "platform/services/INeuralNetwork.h"
#include "platform/services/IRewardedAds.h"
#include "platform/services/IStoreBilling.h"
#include "platform/services/ISupportChat.h"
#include "platform/services/ServiceQueue.h"

namespace platform {

class Engine;

class Services {
 public:
  static IStoreBilling& Store();
  static IRewardedAds& Ads();
  static IFacebookSignIn& Facebook();
  static IGooglePlayGames& GooglePlayGames();
  static IAppleSignIn& Apple();
  static IAnalytics& Analytics(AnalyticsChannel channel);
  static ICrashReporter& CrashReporter();
  static ILocalNotifications& Notifications();
  static ISupportChat& SupportChat();
  static IClipboard& Clipboard();
  static IBrowser& Browser();
  static IAdvertisingId& AdvertisingId();
  static INeuralNetwork& NeuralNetwork();
  static DeepLinks& Links();
  // Where service callbacks wait for the main thread.
  static ServiceQueue& Queue();

  static void Install(std::unique_ptr<IStoreBilling> service);
  static void Install(std::unique_ptr<IRewardedAds> service);
  static void Install(std::unique_ptr<IFacebookSignIn> service);
  static void Install(std::unique_ptr<IGooglePlayGames> service);
  static void Install(std::unique_ptr<IAppleSignIn> service);
  static void Install(AnalyticsChannel channel, std::unique_ptr<IAnalytics> service);
  static void Install(std::unique_ptr<ICrashReporter> service);
  static void Install(std::unique_ptr<ILocalNotifications> service);
  static void Install(std::unique_ptr<ISupportChat> service);
  static void Install(std::unique_ptr<IClipboard> service);
  static void Install(std::unique_ptr<IBrowser> service);
  static void Install(std::unique_ptr<IAdvertisingId> service);
  static void Install(std::unique_ptr<INeuralNetwork> service);

  // Back to the desktop defaults with an empty queue and no pending link (tests).
  static void Reset();
  // Drains the queue by the unscaled frame time and updates the Apple sign-in, each frame
  // before Update. Keep the connection as long as the engine runs.
  [[nodiscard]] static Connection AttachTo(Engine& engine);
};

}  // namespace platform
