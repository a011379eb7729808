#pragma once
// The device's advertising id, asked of the platform's component and answered, cleaned up, on
// the main thread whatever thread the component answers on: lower case, "no_ad_id" for none.
#include <functional>
#include <string>

class AdIdRequester {
 public:
  static constexpr const char* JAVA_REQUESTER_CLASS_NAME =
      "com.zorvik.adidrequester.android.AdIdRequester";
  static constexpr const char* JAVA_METHOD_NAME = "RequestAdId";
  static constexpr const char* NO_AD_ID = "no_ad_id";

  static void GetAdId(std::function<void(const std::string& adId)> callback);
  // The answer as the callback receives it.
  static std::string Clean(const std::string& adId);
};
