#pragma once
// Toasts under the top of the play screen. At most three plain toasts stand at once: each new
// one slides in at the top and pushes the two before it down by its height; older ones go. A
// countdown toast stands on its own layer, neither pushing nor pushed.
#include <string>
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "platform/core/Handle.h"
#include "ui/Notification.h"

class NotificationModel : public Singleton<NotificationModel> {
 public:
  static constexpr float kToastZ = -65;
  static constexpr float kCountdownZ = -64;

  platform::Handle<platform::GameObject> fairyRewardBarLayoutGroup;
  std::string notificationPrefab = "Prefabs/Notification";
  std::string notificationCountdownPrefab = "Prefabs/NotificationCountdown";
  float notificationAnimationSpeed = 0.2f;
  std::vector<platform::Handle<Notification>> allNotifications;

  // `message` is display text (already localised); null when the template is missing.
  Notification* ShowNotification(const std::string& message, float destroyTime);
  Notification* ShowNotificationCountdown(const std::string& textID, float seconds);
  void AddCrateNotification(const std::string& userName, float destroyTime);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Notification* Make(const std::string& path, const std::string& message, float seconds);
  void MoveInNotification(Notification* toast, float z);
  void PushAllNotifications(float newHeight);
  void RemoveEmptyEntries();
  platform::Routine RemoveEmptyTextLoop();
  void InstallHooks();

  std::vector<SlotFill> hookFills_;
};
