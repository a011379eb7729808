#pragma once
// The panel manager of the play scene: the open list back to front (placed in depth at
// -60 - 5 x index), the back key, panel creation from templates with test-group variants,
// panels held back while a critical tutorial runs or until other things are over, and the
// generic alerts. The open list is process-wide and holds weak handles: a destroyed panel that
// never left it reads as absent everywhere.
#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"

class AlertPanelScript;
class InputPanelScript;
class ScrollTextPanelScript;
class MaintenancePanelScript;
class ServerResponse;

class PanelModel : public Singleton<PanelModel> {
 public:
  using PanelCallback = std::function<void(PanelScript*)>;
  using Action = std::function<void()>;

  static constexpr const char* DEFAULT_KEY = "Default";
  static constexpr float kBaseZ = -60;
  static constexpr float kZStep = 5;

  // The open panels, back (0) to front (last).
  static std::vector<platform::Handle<PanelScript>>& allPanels();
  static void AddPanel(PanelScript* panel);
  static void RemovePanel(PanelScript* panel);
  static void SortPanel();
  static void SortPanelToFront(PanelScript* panel);
  static float GetCurrentPanelZ();
  template <typename T>
  static bool IsPanelOpen() {
    for (const auto& entry : allPanels()) {
      if (dynamic_cast<T*>(entry.Get()) != nullptr) return true;
    }
    return false;
  }
  // The open panel of type T that is not being closed, or null.
  template <typename T>
  static T* FindOpenPanel() {
    for (const auto& entry : allPanels()) {
      PanelScript* panel = entry.Get();
      if (panel == nullptr || panel->markForDestroy) continue;
      if (auto* found = dynamic_cast<T*>(panel)) return found;
    }
    return nullptr;
  }

  PanelScript::PanelEvent PanelOpenedDelegate;
  PanelScript::PanelEvent PanelRemovedDelegate;
  std::string alertPanelPrefab = "Prefabs/AlertPanel";
  std::string loadingPanelPrefab;
  std::map<std::string, std::string> variantDict;

  PanelScript* GetFrontPanel() const;
  bool IsAnyPanelOpen() const;
  bool HasPanelOpen(const std::type_info& type) const;
  void ClearPanels();

  // Template paths ("Prefabs/..."); null (and a logged error) when the template is missing or
  // its root carries no panel. The factories of the screens (PanelFactory.h) come here.
  platform::GameObject* CreatePanel(const std::string& templatePath);
  platform::GameObject* CreatePanel(const std::string& templatePath, platform::Vector2 offset,
                                    const std::string& iTitle = "",
                                    const std::string& iDescription = "",
                                    PanelCallback iYesButtonDelegate = {},
                                    PanelCallback iNoButtonDelegate = {},
                                    PanelCallback iCloseButtonDelegate = {});
  std::string LoadVariantOrDefault(const std::string& basePanelLocation) const;
  std::string LoadVariantOrDefault(const std::string& basePanelLocation,
                                   const std::string& variantType) const;
  std::string GetVariantType() const;
  void ReadVariants();

  void HandleBackButton();
  void ShowExitGamePanel();

  void DisableUntilAllTutorialsDone(platform::GameObject* panel);
  void CreatePanelAfterTutorials(Action action);
  void CreatePanelAfterAllPanelsClosed(Action action);
  void CreatePanelAfterRewardAnimations(Action action);
  void CreatePanelOnArtifactUnlocked(Action action);

  // Generic alerts and dialogs.
  AlertPanelScript* CreateAlertPanel(const std::string& iTitle = "",
                                     const std::string& iDescription = "",
                                     PanelCallback iYesButtonDelegate = {},
                                     PanelCallback iCloseButtonDelegate = {},
                                     bool showYesButton = true);
  AlertPanelScript* CreateConfirmationPanel(const std::string& iTitle = "",
                                            const std::string& iDescription = "",
                                            PanelCallback iYesButtonDelegate = {},
                                            PanelCallback iNoButtonDelegate = {},
                                            PanelCallback iCloseButtonDelegate = {},
                                            platform::GameObject* panelParent = nullptr);
  AlertPanelScript* CreateSmallConfirmationPanel(const std::string& iTitle = "",
                                                 const std::string& iDescription = "",
                                                 PanelCallback iYesButtonDelegate = {},
                                                 PanelCallback iCloseButtonDelegate = {},
                                                 bool hideNo = false);
  InputPanelScript* CreateSmallInputPanel(const std::string& iTitle = "",
                                          const std::string& iLabelName = "",
                                          PanelCallback iYesButtonDelegate = {},
                                          PanelCallback iCloseButtonDelegate = {});
  ScrollTextPanelScript* CreateScrollTextPanel(const std::string& iTitle = "",
                                               const std::string& iDescription = "",
                                               PanelCallback iYesButtonDelegate = {},
                                               PanelCallback iCloseButtonDelegate = {});
  AlertPanelScript* CreateSkillTreeTutorialPanel(const std::string& iTitle = "",
                                                 const std::string& iDescription = "",
                                                 PanelCallback iYesButtonDelegate = {},
                                                 PanelCallback iCloseButtonDelegate = {});
  AlertPanelScript* CreateGenericErrorPanel(const std::string& errorCode = "");
  AlertPanelScript* CreateTooManyRequestsErrorPanel(const ServerResponse& serverResponse);
  AlertPanelScript* CreateUnrecoverableErrorPanel(const std::string& iTitle = "",
                                                  const std::string& iDescription = "");
  AlertPanelScript* CreateRestartGamePanel(const std::string& title, const std::string& desc,
                                           Action clickCallback = {});
  AlertPanelScript* CreateUpdateGamePanel(const std::string& minVersion);
  MaintenancePanelScript* CreateMaintenanceGamePanel();
  AlertPanelScript* CreateRaidRetireConfirmationPanel(const std::string& title,
                                                      const std::string& desc,
                                                      PanelCallback surrenderButtonDelegate = {});
  AlertPanelScript* CreateBossBattleFailedPanel(PanelCallback iCloseButtonDelegate = {});
  AlertPanelScript* CreateInactiveGoldPanel(PanelCallback iCloseButtonDelegate = {});
  void CreateClanSearchPanelCallBack(bool iIsCallbackSuccessful, bool iIsClansExists);
  // The logged-out panel's class belongs to start-up, which names it:
  // CreateLoggedOutPanel<LoggedOutPanel>(...).
  template <typename T>
  T* CreateLoggedOutPanel(const std::string& iTitle = "", const std::string& iDescription = "",
                          PanelCallback iYesButtonDelegate = {},
                          PanelCallback iNoButtonDelegate = {},
                          PanelCallback iCloseButtonDelegate = {});

  // The new-content panel: its class and its "Prefabs/NewContentPanelPrefab" template belong
  // to telemetry, which reaches it through NewContentPanelHooks.
  void CreateNewContentPanel(bool skipTutorialChecks = false);
  void ShowNewContentPanel();

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Runs `then` at the first event after which `ready` holds; `connect` subscribes.
  static void WaitFor(const std::function<platform::Connection(Action)>& connect,
                      std::function<bool()> ready, Action then);
  void InstallServerHooks();

  std::vector<SlotFill> hookFills_;
};

template <typename T>
T* PanelModel::CreateLoggedOutPanel(const std::string& iTitle, const std::string& iDescription,
                                    PanelCallback iYesButtonDelegate,
                                    PanelCallback iNoButtonDelegate,
                                    PanelCallback iCloseButtonDelegate) {
  return PanelFactory::Open<T>(this,
                               {.path = "Prefabs/LoggedOutPanelPrefab",
                                .title = iTitle,
                                .description = iDescription,
                                .yes = std::move(iYesButtonDelegate),
                                .no = std::move(iNoButtonDelegate),
                                .close = std::move(iCloseButtonDelegate)},
                               [](T& panel) {
                                 panel.SetYesButtonText("YES");
                                 panel.SetNoButtonText("NO");
                               });
}
