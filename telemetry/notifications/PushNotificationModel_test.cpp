// The push platform a registration would name: the store build on an Android device, else the
// device type itself in lower case.
#include "telemetry/notifications/PushNotificationModel.h"

#include <gtest/gtest.h>

#include "server/ServerRequestIdentity.h"
#include "server/ServerVarHooks.h"
#include "testing/HookSnapshot.h"

namespace {

TEST(PushNotificationModelTest, ThePlatformIsTheStoreOnAndroidAndTheDeviceTypeElsewhere) {
  testing_support::HookSnapshot<ServerRequestIdentity, ServerVarHooks> hooks;
  struct Case {
    const char* device;
    bool amazon, huawei;
    const char* platform;
  } cases[] = {
      {"android", false, false, "google"}, {"android", true, false, "amazon"},
      {"android", false, true, "huawei"},  {"iOS", true, false, "ios"},
      {"editor", false, false, "editor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.device) + (c.amazon ? " amazon" : "") + (c.huawei ? " huawei" : ""));
    ServerRequestIdentity::Get().deviceTypeName = [d = c.device] { return std::string(d); };
    ServerVarHooks::Get().isAmazonAppStore = [a = c.amazon] { return a; };
    ServerVarHooks::Get().isHuaweiBuild = [h = c.huawei] { return h; };
    EXPECT_EQ(PushNotificationModel::GetNotificationPlatformString(), c.platform);
  }
}

}  // namespace
