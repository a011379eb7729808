#pragma once
// The panel manager of the play scene: the open list back to front (placed in depth at
// -60 - 5 x index), the back key, panel creation from templates with test-group variants,
// panels held back while a critical tutorial runs or until other things are over, and the
// generic alerts. The open list is process-wide and holds weak handles: a destroyed panel that
// never left it reads as absent everywhere.
//
// The panels the game opens by itself (offers, notices, the naming panel) wait their turn in one
// line, CreatePanelAfterAllPanelsClosed: each opens once no panel is open and no critical
// tutorial runs, so they come one after another and never over each other.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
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

  // Open panels, each (the one below, the one over it), where the one over was opened by the
  // game itself and is no alert or confirmation answering something (AlertPanelScript and its
  // kinds): the screen shows two panels at once that the player did not ask for together. Only
  // shown panels count (not one hidden during a tutorial, closing, or the developer panel).
  using PanelPair = std::pair<PanelScript*, PanelScript*>;
  static std::vector<PanelPair> StackedPanels();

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

  // The back key's answer, once in the frame it went down (the engine's back-key event marks it).
  void HandleBackButton();
  void ShowExitGamePanel();

  void DisableUntilAllTutorialsDone(platform::GameObject* panel);
  void CreatePanelAfterTutorials(Action action);
  // At once when the line is empty and nothing is in the way; else in its turn, after the
  // reward reveals too.
  void CreatePanelAfterAllPanelsClosed(Action action);
  // The same on the running panel manager (at once without one): the way the game opens a panel
  // by itself.
  static void OpenInTurn(Action open);

 private:
  struct QueuedPanel {
    Action open;
    bool kept = false;  // a turn kept before its panel is known
  };

 public:
  // A place in that line kept before its panel is known (the new game's intro keeps the first
  // one, for the naming panel at its end): the panels queued after it wait until it opens or is
  // dropped. Move-only; dropping it unused gives the place up.
  class Turn {
   public:
    Turn() = default;
    Turn(Turn&& other) noexcept;
    Turn& operator=(Turn&& other) noexcept;
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    ~Turn();
    // `open` runs in this place: at once when nothing is before it or in the way, or when the
    // turn holds no place.
    void Open(Action open);

   private:
    friend class PanelModel;
    void Drop();
    platform::Handle<PanelModel> model_;
    std::weak_ptr<QueuedPanel> entry_;
  };
  Turn KeepTurn();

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
  static bool AnswersThePlayer();
  static void WaitFor(const std::function<platform::Connection(Action)>& connect,
                      std::function<bool()> ready, Action then);
  void InstallServerHooks();
  bool NothingInTheWay() const;
  void ListenForTurns();
  // Opens the line's panels from its front while nothing is in the way.
  void TakeTurns();

  std::vector<SlotFill> hookFills_;
  std::deque<std::shared_ptr<QueuedPanel>> queued_;
  // The line moves on in the next Update (see ListenForTurns).
  bool turnsDue_ = false;
  platform::Connection removedTurn_, tutorialTurn_, rewardTurn_;
  int64_t backKeyFrame_ = -1;
  // The game answers the back key itself: while this listens, the program does not quit on it.
  platform::Connection backKey_;
  bool backKeyDue_ = false;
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
