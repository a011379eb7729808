/*
 * Builds toasts from templates, places them at the HUD's top edge and keeps a list of the plain
 * ones so that a new toast can push or remove those before it. Other modules reach it through
 * hooks filled in Awake, which look the model up on each call. Toasts destroy themselves without
 * telling the list, so a routine started in Start drops the dead handles, and OnDestroy stops it.
 */
#include "ui/NotificationModel.h"

#include "data/LocalizationHooks.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/Log.h"
#include "platform/io/Templates.h"
#include "server/EnforcingInfodocsController.h"
#include "server/ServerReplyInterface.h"
#include "ui/CrateBarHooks.h"
#include "ui/HUD.h"
#include "ui/HudLayout.h"
#include "ui/ZVToolTransform.h"

// Puts up the toast hooks in its Awake, for every model that awakes after it: before the server
// variables, which lead the models. After the panels, where it has always come.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("PanelModel").Before("ServerVarsModel"),
                        NotificationModel);

namespace {
constexpr const char* kLog = "UI";
// With three toasts standing, a fourth pushes the newest two down and destroys the third, so three
// stand again, the new one included.
constexpr int kStackedToasts = 2;  // pushed down; older ones go
}  // namespace

// Returns null when the template is missing or carries no toast component; in the second case the
// object just built is destroyed, so nothing stray stays in the scene.
Notification* NotificationModel::Make(const std::string& path, const std::string& message,
                                      float seconds) {
  platform::GameObject* object = platform::Templates::Instantiate(path);
  if (object == nullptr) return nullptr;
  auto* toast = object->GetComponent<Notification>();
  if (toast == nullptr) {
    platform::LogError(kLog, "The template " + path + " has no toast component");
    platform::GameObject::Destroy(object);
    return nullptr;
  }
  // It hangs from the HUD's top edge, where only the HUD's camera looks.
  if (platform::GameObject* hud = HudLayout::Get().hud()) {
    ZVTool::SetLayerRecursively(object, hud->layer());
  }
  // Must come before any placing: it measures the background and sets the height that the callers
  // read.
  toast->InitWithText(message, seconds);
  return toast;
}

Notification* NotificationModel::ShowNotification(const std::string& message, float destroyTime) {
  Notification* toast = Make(notificationPrefab, message, destroyTime);
  if (toast == nullptr) return nullptr;
  MoveInNotification(toast, kToastZ);
  // The new toast joins the list only after the push; listed earlier, it would be pushed down by
  // its own height and counted among the two.
  PushAllNotifications(toast->height());
  allNotifications.emplace_back(toast);
  return toast;
}

Notification* NotificationModel::ShowNotificationCountdown(const std::string& textID,
                                                           float seconds) {
  Notification* toast = Make(notificationCountdownPrefab, textID, seconds);
  if (toast != nullptr) MoveInNotification(toast, kCountdownZ);
  return toast;
}

// Hangs the toast from the HUD's top edge and slides it in from the left.
void NotificationModel::MoveInNotification(Notification* toast, float z) {
  HudLayout& hooks = HudLayout::Get();
  platform::GameObject* hud = hooks.hud();
  float hudY = hud ? hud->transform()->localPosition().y : 0;
  // Half the height goes off because the position is the toast's centre: with the edge at 5 and a
  // height of 1, it stands at 4.5 and its top touches the edge.
  float y = hudY + hooks.hudTopAnchorLocalY() - toast->height() / 2;
  float startX = -2 * hooks.hudCameraOrthographicSize();
  ZVTool::Move(toast->gameObject(), {startX, y, z}, {0, y, z}, notificationAnimationSpeed);
}

void NotificationModel::PushAllNotifications(float newHeight) {
  int live = 0;
  // Runs from the newest entry to the oldest, so the two that are kept are the latest.
  for (auto it = allNotifications.rbegin(); it != allNotifications.rend(); ++it) {
    Notification* toast = it->Get();
    // Dead or dying toasts may still be listed until the sweep; they are skipped without being
    // counted, so they take no place from a live one.
    if (toast == nullptr || toast->gameObject()->IsDestroyPending()) continue;
    if (live++ < kStackedToasts) {
      // The slide has to end first: it aims at the old height and, left running, would move the
      // toast back there.
      ZVTool::StopAnimation(toast->gameObject(), true);
      platform::Vector3 p = toast->transform()->localPosition();
      toast->transform()->SetLocalPosition({0, p.y - newHeight, p.z});
    } else {
      toast->DestroySoon();
    }
  }
}

void NotificationModel::AddCrateNotification(const std::string& userName, float destroyTime) {
  // The HUD's bar group at the ground's edge, unless one was given.
  platform::GameObject* group = fairyRewardBarLayoutGroup.Get();
  if (group == nullptr) {
    if (HUD* hud = HUD::instance()) group = hud->fairyRewardBarLayoutGroupGO.Get();
  }
  platform::GameObject* bar = platform::Templates::Instantiate("Prefabs/CrateDropNotification", group);
  if (bar == nullptr) {
    platform::LogError(kLog, "The crate-drop notice has no template");
    return;
  }
  // The group's camera draws it.
  if (group != nullptr) ZVTool::SetLayerRecursively(bar, group->layer());
  bar->transform()->SetLocalPosition({0, -1.24f, 0});
  CrateBarHooks::Get().initCrateNotification(bar, userName, destroyTime);
}

// ---- sweep ----

void NotificationModel::RemoveEmptyEntries() {
  // A handle turns empty once its toast is destroyed.
  std::erase_if(allNotifications, [](const platform::Handle<Notification>& h) { return !h; });
}

platform::Routine NotificationModel::RemoveEmptyTextLoop() {
  const platform::WaitForSeconds wait{5};
  while (true) {
    co_await wait;
    RemoveEmptyEntries();
  }
}

// ---- lifecycle ----

void NotificationModel::Awake() {
  InstallHooks();
}

void NotificationModel::Start() {
  StartRoutine("RemoveEmptyTextLoop", RemoveEmptyTextLoop());
}

void NotificationModel::OnDestroy() {
  StopAllRoutinesWithTag("RemoveEmptyTextLoop");
  // Dropping the fills gives the localisation slot back its default. The other two hooks stay
  // assigned and, with no model, answer false or null.
  hookFills_.clear();
}

// The server client, localisation and the document enforcer raise toasts through these.
void NotificationModel::InstallHooks() {
  // The result tells the caller whether a toast was really put up.
  ServerReplyInterface::Get().showNotification = [](const std::string& message, float seconds) {
    NotificationModel* model = instance();
    return model != nullptr && model->ShowNotification(message, seconds) != nullptr;
  };
  hookFills_.push_back(FillSlot(&LocalizationHooks::showNotification,
                                [](const std::string& message, float seconds) {
                                  if (NotificationModel* model = instance()) {
                                    model->ShowNotification(message, seconds);
                                  }
                                }));
  EnforcingInfodocsController::hooks().showNotificationCountdown =
      [](const std::string& key, double seconds) -> platform::GameObject* {
    NotificationModel* model = instance();
    Notification* toast =
        model ? model->ShowNotificationCountdown(key, static_cast<float>(seconds)) : nullptr;
    return toast ? toast->gameObject() : nullptr;
  };
}
