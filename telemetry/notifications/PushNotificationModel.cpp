/*
 * Names the push platform from the device type and, on Android, from the store build, reading both
 * through hooks at each call.
 */
#include "telemetry/notifications/PushNotificationModel.h"

#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/AsciiCase.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerVarHooks.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("LocalNotificationController"),
                        PushNotificationModel);

std::string PushNotificationModel::GetNotificationPlatformString() {
  const std::string device = platform::ToLowerAscii(ServerRequestIdentity::Get().deviceTypeName());
  if (device != "android") return device;
  const ServerVarHooks& build = ServerVarHooks::Get();
  // Amazon is asked first and wins if both checks hold; "google" is the fallback for the remaining
  // Android builds.
  if (build.isAmazonAppStore()) return "amazon";
  if (build.isHuaweiBuild()) return "huawei";
  return "google";
}
