// PanelModel's generic alerts and dialogs.
#include "data/LocalizationModel.h"
#include "data/SaveModelHooks.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "server/EnforcingInfodocsController.h"
#include "server/ServerReplyInterface.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "ui/AlertPanelScript.h"
#include "ui/EnforcingInfodocsPanel.h"
#include "ui/InputPanelScript.h"
#include "ui/MaintenancePanelScript.h"
#include "ui/PanelBuildInfo.h"
#include "ui/PanelModel.h"
#include "ui/ScrollTextPanelScript.h"
#include "ui/UiGameState.h"

namespace {
constexpr const char* kLog = "UI";

// Resolves a string id at once, for text that has to be joined or formatted here. Titles and
// captions that are plain ids, such as "ERROR" or "OKAY", go to the panel as they are, so a panel
// receives both ids and finished text.
std::string Text(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}
}  // namespace

// The base of the error, restart, update and tutorial alerts below, which open it and then adjust
// the result. It returns null when the factory opens nothing, so a caller that touches the panel
// afterwards has to check first.
AlertPanelScript* PanelModel::CreateAlertPanel(const std::string& iTitle,
                                               const std::string& iDescription,
                                               PanelCallback iYesButtonDelegate,
                                               PanelCallback iCloseButtonDelegate,
                                               bool showYesButton) {
  auto* panel =
      PanelFactory::Open<AlertPanelScript>(this, {.path = alertPanelPrefab,
                                                  .title = iTitle,
                                                  .description = iDescription,
                                                  .yes = std::move(iYesButtonDelegate),
                                                  .close = std::move(iCloseButtonDelegate)});
  if (panel == nullptr) return nullptr;
  // The yes callback has been handed over in both cases; the flag only decides how the buttons are
  // set up. With it, the panel has one answer, captioned "OKAY"; without it, the buttons are
  // switched off together.
  if (showYesButton) {
    panel->SetYesButtonText("OKAY");
    panel->HideNoButton();
  } else {
    panel->ToggleButtons(false);
  }
  return panel;
}

// Unlike CreateAlertPanel it keeps both buttons, and the no and close callbacks are passed on
// separately. The parent is optional: with null the panel stays where the factory put it.
AlertPanelScript* PanelModel::CreateConfirmationPanel(const std::string& iTitle,
                                                      const std::string& iDescription,
                                                      PanelCallback iYesButtonDelegate,
                                                      PanelCallback iNoButtonDelegate,
                                                      PanelCallback iCloseButtonDelegate,
                                                      platform::GameObject* panelParent) {
  auto* panel =
      PanelFactory::Open<AlertPanelScript>(this, {.path = alertPanelPrefab,
                                                  .title = iTitle,
                                                  .description = iDescription,
                                                  .yes = std::move(iYesButtonDelegate),
                                                  .no = std::move(iNoButtonDelegate),
                                                  .close = std::move(iCloseButtonDelegate)});
  if (panel == nullptr) return nullptr;
  if (panelParent != nullptr) panel->transform()->SetParent(panelParent->transform(), false);
  panel->SetYesButtonText("YES");
  panel->SetNoButtonText("NO");
  // The panel may be held back while a tutorial runs, so a non-null result does not mean that the
  // player can see it yet.
  DisableUntilAllTutorialsDone(panel->gameObject());
  return panel;
}

// Sets no captions, so they stay as the panel came from the factory. There is no parameter for the
// no answer: a caller can act on yes and on close only, and hideNo leaves yes as the single
// button.
AlertPanelScript* PanelModel::CreateSmallConfirmationPanel(const std::string& iTitle,
                                                           const std::string& iDescription,
                                                           PanelCallback iYesButtonDelegate,
                                                           PanelCallback iCloseButtonDelegate,
                                                           bool hideNo) {
  auto* panel =
      PanelFactory::Open<AlertPanelScript>(this, {.path = "Prefabs/SmallConfirmationPanel",
                                                  .title = iTitle,
                                                  .description = iDescription,
                                                  .yes = std::move(iYesButtonDelegate),
                                                  .close = std::move(iCloseButtonDelegate)});
  if (panel != nullptr && hideNo) panel->HideNoButton();
  return panel;
}

// iLabelName goes to the panel's own label, not to the description, which is a single space
// whatever the caller passes.
InputPanelScript* PanelModel::CreateSmallInputPanel(const std::string& iTitle,
                                                    const std::string& iLabelName,
                                                    PanelCallback iYesButtonDelegate,
                                                    PanelCallback iCloseButtonDelegate) {
  auto* panel =
      PanelFactory::Open<InputPanelScript>(this, {.path = "Prefabs/SmallInputPanel",
                                                  .title = iTitle,
                                                  .description = " ",
                                                  .yes = std::move(iYesButtonDelegate),
                                                  .close = std::move(iCloseButtonDelegate)});
  if (panel != nullptr) panel->SetLabel(iLabelName);
  return panel;
}

// Has the same single "OKAY" button as CreateAlertPanel, but can't be built on it, because the
// class and the template differ. A change to the button setup there has to be repeated here.
ScrollTextPanelScript* PanelModel::CreateScrollTextPanel(const std::string& iTitle,
                                                         const std::string& iDescription,
                                                         PanelCallback iYesButtonDelegate,
                                                         PanelCallback iCloseButtonDelegate) {
  auto* panel =
      PanelFactory::Open<ScrollTextPanelScript>(this, {.path = "Prefabs/ScrollTextPanelPrefab",
                                                       .title = iTitle,
                                                       .description = iDescription,
                                                       .yes = std::move(iYesButtonDelegate),
                                                       .close = std::move(iCloseButtonDelegate)});
  if (panel == nullptr) return nullptr;
  panel->SetYesButtonText("OKAY");
  panel->HideNoButton();
  return panel;
}

// Adds nothing to the plain alert but a fixed visible yes button, so any change to
// CreateAlertPanel or to alertPanelPrefab shows here too.
AlertPanelScript* PanelModel::CreateSkillTreeTutorialPanel(const std::string& iTitle,
                                                           const std::string& iDescription,
                                                           PanelCallback iYesButtonDelegate,
                                                           PanelCallback iCloseButtonDelegate) {
  return CreateAlertPanel(iTitle, iDescription, std::move(iYesButtonDelegate),
                          std::move(iCloseButtonDelegate), true);
}

AlertPanelScript* PanelModel::CreateGenericErrorPanel(const std::string& errorCode) {
  // Without a code the description is the bare id. With one, say "17", the localized
  // ERROR_GENERIC_CODE text is fetched first and 17 is formatted into it, since the id alone could
  // not carry the code.
  std::string d =
      errorCode.empty() ? "ERROR_GENERIC" : ZVTool::Format(Text("ERROR_GENERIC_CODE"), errorCode);
  return CreateAlertPanel("ERROR", d);
}

AlertPanelScript* PanelModel::CreateTooManyRequestsErrorPanel(
    const ServerResponse& serverResponse) {
  // A reply without a "wait" entry and one with an empty value both give the text without a time.
  // With "30", the text is ERROR_TOO_OFTEN_TIME_REMAINING with 30 put in exactly as received.
  std::string wait = ZVTool::GetValueOrDefault<std::string>("wait", serverResponse.ErrorExtra, "");
  std::string d = wait.empty() ? ZVTool::Format(Text("ERROR_TOO_OFTEN"))
                               : ZVTool::Format(Text("ERROR_TOO_OFTEN_TIME_REMAINING"), wait);
  return CreateAlertPanel("OOPS", d);
}

AlertPanelScript* PanelModel::CreateUnrecoverableErrorPanel(const std::string& iTitle,
                                                            const std::string& iDescription) {
  // Quitting is the only way on: no close callback is given, and the panel is made not closable
  // below, so the player can't dismiss it and play on.
  auto* panel = CreateAlertPanel(iTitle, iDescription,
                                 [](PanelScript*) { UiGameState::Get().quitApplication(); });
  if (panel == nullptr) return nullptr;
  // Has to follow CreateAlertPanel, which has already set the caption to "OKAY".
  panel->SetYesButtonText("QUIT");
  panel->MakePanelNotClosable();
  return panel;
}

AlertPanelScript* PanelModel::CreateRestartGamePanel(const std::string& title,
                                                     const std::string& desc,
                                                     Action clickCallback) {
  // Holds its own copy of clickCallback, because the button is pressed long after this method has
  // returned. The callback runs before the restart, while the current game is still there, and it
  // may be empty.
  auto restart = [clickCallback](PanelScript*) {
    if (clickCallback) clickCallback();
    UiGameState::Get().restartGame(true, true);
  };
  auto* panel = CreateAlertPanel(title, desc, restart, {}, true);
  if (panel == nullptr) return nullptr;
  panel->MakePanelNotClosable();
  platform::Button* yes = panel->yesButton.Get();
  // The restart button is offered only while a game controller exists. Otherwise it is hidden and
  // the panel stays up as a notice that can't be closed. The button and its label are handles that
  // can be empty, so each is checked before use.
  if (UiGameState::Get().gameControllerExists()) {
    // Set on the label itself: the stored caption stays "OKAY".
    if (RichTextLabel* caption = panel->yesButtonText.Get()) caption->SetText(Text("RESET"));
  } else if (yes != nullptr) {
    yes->gameObject()->SetActive(false);
  }
  return panel;
}

AlertPanelScript* PanelModel::CreateUpdateGamePanel(const std::string& minVersion) {
  std::string title = Text("UPDATE");
  // The running version is appended before formatting; the colour tag, minVersion and the closing
  // tag are then the arguments, in that order. With 1.4 running and 1.5 required, the text ends in
  // "(v.1.4)" and 1.5 appears in colour.
  std::string desc =
      ZVTool::Format(Text("UPDATE_GAME") + " (v." + PanelBuildInfo::Get().appVersion() + ")",
                     "<color=#FCB938>", minVersion, "</color>");
  // The route is chosen when the button is pressed, not when the panel opens. The build info's
  // download is the fallback for when no server variables model exists.
  auto download = [](PanelScript*) {
    if (ServerVarsModel::instance() != nullptr) {
      ServerVarsModel::DownloadNewVersionHandler();
    } else {
      PanelBuildInfo::Get().downloadNewVersion();
    }
  };
  auto* panel = CreateAlertPanel(title, desc, download, {}, true);
  if (panel == nullptr) return nullptr;
  panel->SetZPriorityOrder(1);
  panel->MakePanelNotClosable();
  return panel;
}

// Everything, including notClosable, goes in through the options, so nothing is left to do on the
// panel and a null result is simply passed on. The only answer restarts the game.
MaintenancePanelScript* PanelModel::CreateMaintenanceGamePanel() {
  return PanelFactory::Open<MaintenancePanelScript>(
      this, {.path = "Prefabs/MaintenancePanelPrefab",
             .title = "SERVER_MAINTENANCE",
             .description = "SERVER_MAINTENANCE_DESC",
             .yes = [](PanelScript*) { UiGameState::Get().restartGame(true, true); },
             .notClosable = true});
}

// The roles are turned round: yes means going back to the raid and needs no callback, while
// surrendering sits on the no button, marked red. The caller's delegate therefore belongs in .no.
AlertPanelScript* PanelModel::CreateRaidRetireConfirmationPanel(
    const std::string& title, const std::string& desc, PanelCallback surrenderButtonDelegate) {
  auto* panel =
      PanelFactory::Open<AlertPanelScript>(this, {.path = alertPanelPrefab,
                                                  .title = title,
                                                  .description = desc,
                                                  .no = std::move(surrenderButtonDelegate)});
  if (panel == nullptr) return nullptr;
  panel->SetYesButtonText("RETURN_TO_RAID");
  panel->SetNoButtonText("SURRENDER");
  panel->SetNoButtonSprite("buttonRed");
  return panel;
}

AlertPanelScript* PanelModel::CreateBossBattleFailedPanel(PanelCallback iCloseButtonDelegate) {
  // Builds one rich text from two localized parts: the title in colour at size 4, then, on a new
  // line, the description at size 3.2. No separate title is passed.
  std::string desc = "<#ffa030><size=4>" + Text("BOSS_TUTORIAL_TITLE") + "\n</color><size=3.2>" +
                     Text("BOSS_TUTORIAL_DESC");
  // Yes and close run the same callback, so the caller hears of either. It is copied into both:
  // moving it into the first would leave nothing reliable for the second.
  return PanelFactory::Open<AlertPanelScript>(this, {.path = "Prefabs/BossBattleFailedPanel",
                                                     .description = desc,
                                                     .yes = iCloseButtonDelegate,
                                                     .close = iCloseButtonDelegate});
}

// Takes one callback for both ways out, as the boss panel does, but passes plain ids because
// nothing has to be joined.
AlertPanelScript* PanelModel::CreateInactiveGoldPanel(PanelCallback iCloseButtonDelegate) {
  return PanelFactory::Open<AlertPanelScript>(this, {.path = "Prefabs/InactiveGoldPanelPrefab",
                                                     .title = "INACTIVE_GOLD_PANEL_TITLE",
                                                     .description = "INACTIVE_GOLD_PANEL_DESC",
                                                     .yes = iCloseButtonDelegate,
                                                     .close = iCloseButtonDelegate});
}

void PanelModel::CreateClanSearchPanelCallBack(bool iIsCallbackSuccessful, bool iIsClansExists) {
  // Stays silent only when the search succeeded and found clans. Success without clans gives
  // NO_CLANS_FOUND; a failed call gives INTERNET_REQUIRED, whatever the second flag says.
  if (iIsCallbackSuccessful && iIsClansExists) return;
  CreateAlertPanel("ERROR_HEADER", iIsCallbackSuccessful ? "NO_CLANS_FOUND" : "INTERNET_REQUIRED");
}

// The server client and the server variables open the maintenance and update alerts through
// their hooks, the save model its support alert, and the document enforcer its restart panel.
void PanelModel::InstallServerHooks() {
  // Each hook looks up instance() when it is called instead of capturing this, so a call that
  // comes when there is no panel manager finds null and opens nothing, rather than using a dead
  // pointer.
  ServerReplyInterface& hooks = ServerReplyInterface::Get();
  hooks.createMaintenanceGamePanel = [] {
    if (PanelModel* model = instance()) model->CreateMaintenanceGamePanel();
  };
  auto update = [](const std::string& minVersion) {
    if (PanelModel* model = instance()) {
      model->CreateUpdateGamePanel(minVersion);
    } else {
      // The required version is logged because the player sees no panel in this case.
      platform::LogWarning(kLog, "No panel manager for the update panel (v." + minVersion + ")");
    }
  };
  hooks.createUpdateGamePanel = update;
  // The save model's support upload reports its result in an alert.
  hookFills_.push_back(
      FillSlot(&SaveModelHooks::showAlert, [](const std::string& title, const std::string& text) {
        if (PanelModel* model = instance()) model->CreateAlertPanel(title, text);
      }));
  EnforcingInfodocsController::hooks().createEnforcingInfodocWarning = [] {
    // Opened through the factory rather than a method of the model, so the instance is only tested
    // for presence here.
    if (instance() != nullptr) {
      PanelFactory::CreateEnforcingInfodocWarning();
    } else {
      platform::LogWarning(kLog, "No panel manager for the game-data restart panel");
    }
  };
}
