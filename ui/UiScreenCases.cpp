// The interface's own screens for the screen check and the gallery.
#include <string>

#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "server/ServerResponse.h"
#include "ui/AlertPanelScript.h"
#include "ui/EnforcingInfodocsPanel.h"
#include "ui/GameSettingsPanel.h"
#include "ui/GraphicsSettingsPanel.h"
#include "ui/HUD.h"
#include "ui/LanguageSelectPanelScript.h"
#include "ui/MediaPanel.h"
#include "ui/Notification.h"
#include "ui/NotificationModel.h"
#include "ui/NotificationsSettingsPanel.h"
#include "ui/NumbersSettingsPanel.h"
#include "ui/OptionsPanel.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"
#include "ui/ScreenCases.h"
#include "ui/ServicesPanel.h"

namespace {

// Can be null, so the cases test the result before using it. They call this inside their lambdas,
// which looks the model up when a case runs, not when it is registered.
PanelModel* Panels() { return PanelModel::instance(); }

// Toasts are no panels: they go with the case.
void RemoveToasts() {
  if (NotificationModel* toasts = NotificationModel::instance()) {
    for (const auto& toast : toasts->allNotifications) {
      // A handle in the list may outlive its toast, hence the check before destroying.
      if (Notification* live = toast.Get()) platform::GameObject::DestroyImmediate(live->gameObject());
    }
    // The handles stay in the list after their toasts are gone, so it is emptied as well.
    toasts->allNotifications.clear();
  }
  // A second sweep by type catches toasts the model does not list, and it runs even when there is
  // no model.
  for (Notification* left : platform::GameObject::FindObjectsOfType<Notification>(true)) {
    platform::GameObject::DestroyImmediate(left->gameObject());
  }
}

void RemoveCrateBars() {
  HUD* hud = HUD::instance();
  platform::GameObject* group = hud ? hud->fairyRewardBarLayoutGroupGO.Get() : nullptr;
  if (group == nullptr) return;
  const auto children = group->transform()->children();  // a copy: each goes as it is destroyed
  for (platform::Transform* child : children) {
    // Matched by the start of the name, so other children of the layout group stay.
    if (child->gameObject()->name().starts_with("CrateDropNotification")) {
      platform::GameObject::DestroyImmediate(child->gameObject());
    }
  }
}

void EndThemeBanner() {
  ScreenBlocker* blocker = ScreenBlocker::instance();
  if (blocker == nullptr) return;
  // The banner and the white sheet are switched off, not destroyed: they are the blocker's own
  // objects, and it keeps its handles to them. Either may be missing without stopping the other.
  if (platform::GameObject* banner = blocker->themeGO.Get()) banner->SetActive(false);
  if (platform::Sprite* white = blocker->whiteBlocker.Get()) white->gameObject()->SetActive(false);
}

}  // namespace

// The function of a case returns whether its screen came up; here that means the factory gave back
// a panel. The settings cases call the factory directly and so need no PanelModel check of their
// own.
SKYREND_SCREEN_CASE(ui, "options", [] { return PanelFactory::CreateOptionsPanel() != nullptr; });
SKYREND_SCREEN_CASE(ui, "settings-game", [] { return PanelFactory::CreateGameSettingsPanel() != nullptr; });
SKYREND_SCREEN_CASE(ui, "settings-graphics",
                    [] { return PanelFactory::CreateGraphicsSettingsPanel() != nullptr; });
SKYREND_SCREEN_CASE(ui, "settings-language",
                    [] { return PanelFactory::CreateLanguageSelectPanel() != nullptr; });
SKYREND_SCREEN_CASE(ui, "settings-media", [] { return PanelFactory::CreateMediaSettingsPanel() != nullptr; });
SKYREND_SCREEN_CASE(ui, "settings-notifications",
                    [] { return PanelFactory::CreateNotificationsSettingsPanel() != nullptr; });
SKYREND_SCREEN_CASE(ui, "settings-numbers",
                    [] { return PanelFactory::CreateNumbersSettingsPanel() != nullptr; });
SKYREND_SCREEN_CASE(ui, "settings-services",
                    [] { return PanelFactory::CreateServiceSettingsPanel() != nullptr; });
SKYREND_SCREEN_CASE(ui, "settings-game-data-restart",
                    [] { return PanelFactory::CreateEnforcingInfodocWarning() != nullptr; });

// The alerts of every kind, with the texts the game gives them.
SKYREND_SCREEN_CASE(ui, "alert", [] {
  PanelModel* panels = Panels();
  // Without a panel model the && stops before the call and the case reports failure instead of
  // dereferencing null.
  return panels && panels->CreateAlertPanel("ERROR_HEADER", "INTERNET_REQUIRED") != nullptr;
});
SKYREND_SCREEN_CASE(ui, "alert-without-buttons", [] {
  PanelModel* panels = Panels();
  // The two empty arguments only fill the places before the last one, the false that sets this
  // case apart; the plain alert leaves all three at their defaults.
  return panels && panels->CreateAlertPanel("OOPS", "ERROR_GENERIC", {}, {}, false) != nullptr;
});
SKYREND_SCREEN_CASE(ui, "alert-confirmation", [] {
  PanelModel* panels = Panels();
  return panels && panels->CreateConfirmationPanel("NEW_PLAYER", "NEW_PLAYER_WARNING") != nullptr;
});
SKYREND_SCREEN_CASE(ui, "alert-small-confirmation", [] {
  PanelModel* panels = Panels();
  return panels && panels->CreateSmallConfirmationPanel("QUIT", "SAVE_AND_EXIT_GAME") != nullptr;
});
SKYREND_SCREEN_CASE(ui, "alert-small-input", [] {
  PanelModel* panels = Panels();
  // One id serves as both heading and text.
  return panels && panels->CreateSmallInputPanel("CLAN_PASSWORD", "CLAN_PASSWORD") != nullptr;
});
SKYREND_SCREEN_CASE(ui, "alert-scroll-text", [] {
  PanelModel* panels = Panels();
  // The sword master's story under its own heading.
  return panels && panels->CreateScrollTextPanel("STORY", "STORY_ZEZADEVUDIZ") != nullptr;
});
SKYREND_SCREEN_CASE(ui, "alert-error", [] {
  PanelModel* panels = Panels();
  // Called without a code here and with one in the next case, so both forms of the same panel are
  // covered.
  return panels && panels->CreateGenericErrorPanel() != nullptr;
});
SKYREND_SCREEN_CASE(ui, "alert-error-code", [] {
  PanelModel* panels = Panels();
  return panels && panels->CreateGenericErrorPanel("503") != nullptr;
});
SKYREND_SCREEN_CASE(ui, "alert-too-many-requests", [] {
  PanelModel* panels = Panels();
  ServerResponse reply;
  // The reply is built by hand, so no server is needed; the wait entry is the only one filled in.
  reply.ErrorExtra["wait"] = "5m";
  return panels && panels->CreateTooManyRequestsErrorPanel(reply) != nullptr;
});
SKYREND_SCREEN_CASE(ui, "alert-unrecoverable", [] {
  PanelModel* panels = Panels();
  return panels && panels->CreateUnrecoverableErrorPanel("ERROR", "ERROR_GENERIC") != nullptr;
});
SKYREND_SCREEN_CASE(ui, "alert-restart", [] {
  PanelModel* panels = Panels();
  return panels && panels->CreateRestartGamePanel("ERROR", "ERROR_INFODOCS") != nullptr;
});
SKYREND_SCREEN_CASE(ui, "alert-update", [] {
  PanelModel* panels = Panels();
  return panels && panels->CreateUpdateGamePanel("9.9.0") != nullptr;
});
SKYREND_SCREEN_CASE(ui, "alert-maintenance", [] {
  PanelModel* panels = Panels();
  return panels && panels->CreateMaintenanceGamePanel() != nullptr;
});
SKYREND_SCREEN_CASE(ui, "alert-boss-battle-failed", [] {
  PanelModel* panels = Panels();
  return panels && panels->CreateBossBattleFailedPanel() != nullptr;
});
SKYREND_SCREEN_CASE(ui, "alert-inactive-gold", [] {
  PanelModel* panels = Panels();
  return panels && panels->CreateInactiveGoldPanel() != nullptr;
});
SKYREND_SCREEN_CASE(ui, "alert-exit-game", [] {
  PanelModel* panels = Panels();
  if (panels == nullptr) return false;
  panels->ShowExitGamePanel();
  // The result comes from asking whether an alert panel is open, since the call above hands back
  // no panel to test. The question goes by panel type, not by one particular panel.
  return PanelModel::IsPanelOpen<AlertPanelScript>();
});

// Toasts, the blocker and the banner over the bare play screen.
SKYREND_SCREEN_CASE(ui, "toast", [] {
  NotificationModel* toasts = NotificationModel::instance();
  // The text is looked up here and passed ready to show, whereas the alerts above are given ids.
  return toasts && toasts->ShowNotification(LocalizationModel::GetLocalizedString("INTERNET_REQUIRED"),
                                            30) != nullptr;
}, 0.7, RemoveToasts);
SKYREND_SCREEN_CASE(ui, "toast-three-stacked", [] {
  NotificationModel* toasts = NotificationModel::instance();
  if (toasts == nullptr) return false;
  for (const char* key : {"INTERNET_REQUIRED", "ERROR_TOO_OFTEN", "NO_CLANS_FOUND"}) {
    // The first toast that fails ends the case as failed. Those already shown are left to
    // RemoveToasts, which does not depend on how many there are.
    if (toasts->ShowNotification(LocalizationModel::GetLocalizedString(key), 30) == nullptr) return false;
  }
  return true;
}, 0.7, RemoveToasts);
SKYREND_SCREEN_CASE(ui, "toast-countdown", [] {
  NotificationModel* toasts = NotificationModel::instance();
  // Takes the id itself, unlike ShowNotification above, which gets the finished text.
  return toasts && toasts->ShowNotificationCountdown("ENFORCE_INFODOC_NOTIFICATION", 90) != nullptr;
}, 0.7, RemoveToasts);
SKYREND_SCREEN_CASE(ui, "toast-crate-drop", [] {
  NotificationModel* toasts = NotificationModel::instance();
  if (toasts == nullptr) return false;
  toasts->AddCrateNotification("Aldric", 30);
  // AddCrateNotification gives nothing to test here, so the case succeeds once the model exists.
  // Its clean-up is RemoveCrateBars, because the bars are looked for in the HUD's layout group and
  // not in the list of toasts.
  return true;
}, 0.7, RemoveCrateBars);
SKYREND_SCREEN_CASE(ui, "screen-blocker", [] {
  ScreenBlocker::Add(true, 0);
  // Asked after Add, so the case passes when a blocker exists once the request has been made.
  // Reset then clears up, so the blocker does not cover the screen of a later case.
  return ScreenBlocker::instance() != nullptr;
}, 0.7, [] { ScreenBlocker::Reset(); });
SKYREND_SCREEN_CASE(ui, "screen-blocker-theme-banner", [] {
  ScreenBlocker::PlayThemeChangeAnimation("Cybertown", {});
  // Reports that the blocker exists, not that the animation has finished. EndThemeBanner therefore
  // switches off the banner and the white sheet itself, whatever point the animation has reached.
  return ScreenBlocker::instance() != nullptr;
}, 0.7, EndThemeBanner);
