#include "ui/PanelModel.h"

#include <memory>
#include <vector>

#include "data/InfoDocs.h"
#include "foundation/LoadChain.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/io/Templates.h"
#include "ui/BackKeyHooks.h"
#include "ui/HudLayout.h"
#include "ui/NewContentPanelHooks.h"
#include "ui/PanelBuildInfo.h"
#include "ui/PanelDeferral.h"
#include "ui/UiGameState.h"
#include "ui/ZVToolTransform.h"

// Placed by the loading scene's own parts: after its camera, before the loading screen, whose
// failures open alert panels.
SKYREND_SCENE_COMPONENT(LoadingScene, SceneOrder::Place{}, PanelModel);
// After the clock, where it has always come; before the server variables: their version check opens
// the update panel when they load.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ZVTime").Before("ServerVarsModel"),
                        PanelModel);

namespace {
constexpr const char* kLog = "UI";
constexpr int kArtifactTabTutorial = 5;

// Absent (destroyed) entries compare equal to everything, as the open list always has.
int Compare(const platform::Handle<PanelScript>& a, const platform::Handle<PanelScript>& b) {
  const PanelScript* pa = a.Get();
  const PanelScript* pb = b.Get();
  if (pa == nullptr || pb == nullptr) return 0;
  return pa->ZPriorityOrder() - pb->ZPriorityOrder();
}
}  // namespace

// ---- the open list ----

std::vector<platform::Handle<PanelScript>>& PanelModel::allPanels() {
  static std::vector<platform::Handle<PanelScript>> panels;
  return panels;
}

void PanelModel::AddPanel(PanelScript* panel) {
  allPanels().emplace_back(panel);
  SortPanel();
}

// Raised once per panel that leaves the list: ClearPanels unlists a panel and destroys it, and
// the destruction hook's second call finds nothing to remove.
void PanelModel::RemovePanel(PanelScript* panel) {
  bool removed = false;
  if (panel != nullptr) {
    auto& panels = allPanels();
    const platform::ObjectId id = platform::Handle<PanelScript>(panel).id();
    for (auto it = panels.begin(); it != panels.end(); ++it) {
      if (it->id() == id) {
        panels.erase(it);
        removed = true;
        break;
      }
    }
  }
  if (removed) {
    if (PanelModel* model = instance()) model->PanelRemovedDelegate.Invoke(panel);
  }
  SortPanel();
}

// A stable insertion sort: the comparison treats absent entries as equal to any other, which
// is not a strict ordering, so a library sort could misbehave; the list is short.
void PanelModel::SortPanel() {
  auto& panels = allPanels();
  for (size_t i = 1; i < panels.size(); ++i) {
    for (size_t j = i; j > 0 && Compare(panels[j - 1], panels[j]) > 0; --j) {
      std::swap(panels[j - 1], panels[j]);
    }
  }
  for (size_t i = 0; i < panels.size(); ++i) {
    PanelScript* panel = panels[i].Get();
    if (panel == nullptr) continue;
    platform::Vector3 p = panel->transform()->position();
    panel->transform()->SetPosition({p.x, p.y, kBaseZ - kZStep * static_cast<float>(i)});
  }
}

void PanelModel::SortPanelToFront(PanelScript* panel) {
  auto& panels = allPanels();
  for (auto it = panels.begin(); it != panels.end(); ++it) {
    if (it->Get() == panel) {
      panels.erase(it);
      break;
    }
  }
  AddPanel(panel);
}

float PanelModel::GetCurrentPanelZ() {
  return kBaseZ - kZStep * static_cast<float>(allPanels().size());
}

PanelScript* PanelModel::GetFrontPanel() const {
  const auto& panels = allPanels();
  return panels.empty() ? nullptr : panels.back().Get();
}

bool PanelModel::IsAnyPanelOpen() const {
  PanelScript* front = GetFrontPanel();
  return front != nullptr && front->countsAsOpenPanel;
}

bool PanelModel::HasPanelOpen(const std::type_info& type) const {
  for (const auto& entry : allPanels()) {
    if (PanelScript* panel = entry.Get(); panel != nullptr && typeid(*panel) == type) return true;
  }
  return false;
}

void PanelModel::ClearPanels() {
  auto& panels = allPanels();
  for (size_t i = panels.size(); i-- > 0;) {
    if (i >= panels.size()) continue;  // a handler may have shortened the list
    PanelScript* panel = panels[i].Get();
    if (panel == nullptr || panel->gameObject() == nullptr) continue;
    RemovePanel(panel);
    panel->DestroyPanel();
  }
}

// ---- creation ----

platform::GameObject* PanelModel::CreatePanel(const std::string& templatePath) {
  return CreatePanel(templatePath, {0, 0});
}

platform::GameObject* PanelModel::CreatePanel(const std::string& templatePath,
                                              platform::Vector2 offset, const std::string& iTitle,
                                              const std::string& iDescription,
                                              PanelCallback iYesButtonDelegate,
                                              PanelCallback iNoButtonDelegate,
                                              PanelCallback iCloseButtonDelegate) {
  platform::GameObject* hud = HudLayout::Get().hud();
  platform::Vector3 p{offset.x, offset.y, 0};
  if (hud != nullptr) {
    platform::Vector3 h = hud->transform()->position();
    p = {offset.x + h.x, offset.y + h.y, h.z};
  }
  platform::GameObject* root = platform::Templates::Instantiate(templatePath);
  if (root == nullptr) return nullptr;
  PanelScript* panel = root->GetComponent<PanelScript>();
  if (panel == nullptr) {
    platform::LogError(kLog, "The template " + templatePath + " has no panel component");
    platform::GameObject::Destroy(root);
    return nullptr;
  }
  root->transform()->SetPosition(p);
  if (hud != nullptr) {
    root->transform()->SetParent(hud->transform(), true);
    // The HUD's camera draws and hit-tests only its own layer.
    ZVTool::SetLayerRecursively(root, hud->layer());
  }
  if (iYesButtonDelegate) panel->yesButtonDelegate.ConnectForever(std::move(iYesButtonDelegate));
  if (iCloseButtonDelegate) {
    panel->closeButtonDelegate.ConnectForever(std::move(iCloseButtonDelegate));
  }
  if (iNoButtonDelegate) panel->noButtonDelegate.ConnectForever(std::move(iNoButtonDelegate));
  panel->SetTitle(iTitle);
  panel->SetDescription(iDescription);
  panel->SetYesButtonText("OKAY");
  panel->SetNoButtonText("CANCEL");
  panel->AutoResizePanel();
  AddPanel(panel);
  PanelOpenedDelegate.Invoke(panel);
  return root;
}

// ---- variants ----

void PanelModel::ReadVariants() {
  InfoDoc doc = InfoDocs::GetInfoDoc("PanelVariantInfo");
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    const std::string& group = doc.GetCellString(row, "TestGroup", false);
    const std::string& suffix = doc.GetCellString(row, "UsePrefabGroup", false);
    if (!group.empty() && !suffix.empty()) variantDict[group] = suffix;
  }
}

std::string PanelModel::GetVariantType() const {
  auto found = variantDict.find(PanelBuildInfo::Get().playerGroup());
  if (found != variantDict.end()) return found->second;
  found = variantDict.find(DEFAULT_KEY);
  return found != variantDict.end() ? found->second : std::string();
}

std::string PanelModel::LoadVariantOrDefault(const std::string& basePanelLocation) const {
  return LoadVariantOrDefault(basePanelLocation, GetVariantType());
}

std::string PanelModel::LoadVariantOrDefault(const std::string& basePanelLocation,
                                             const std::string& variantType) const {
  std::string variant = basePanelLocation + variantType;
  return platform::Templates::Has(variant) ? variant : basePanelLocation;
}

// ---- back key ----

void PanelModel::Update() {
  HandleBackButton();
}

void PanelModel::HandleBackButton() {
  UiGameState& game = UiGameState::Get();
  if (!platform::Input::GetBackKeyDown() || !game.gameControllerExists() ||
      !LoadChain::Reached(LoadStep::GameLoaded) ||
      PanelDeferral::Get().isCriticalTutorialRunning()) {
    return;
  }
  BackKeyHooks& hooks = BackKeyHooks::Get();
  PanelScript* front = GetFrontPanel();
  if (front != nullptr && front->countsAsOpenPanel) {
    front->BackButtonCloseHandler();
  } else if (hooks.isMenuBarClosed()) {
    ShowExitGamePanel();
  } else {
    hooks.closeMenuBarTab();
  }
}

void PanelModel::ShowExitGamePanel() {
  CreateConfirmationPanel("QUIT", "SAVE_AND_EXIT_GAME",
                          [](PanelScript*) { UiGameState::Get().quitApplication(); });
}

// ---- held back and put off ----

namespace {

// The one-shot waits below end their own connections. They are kept here, not by their
// handlers: a handler owning its connection would, when the event went first (the tutorials'
// model at the end of a scene), end it from inside the event's own teardown and free it twice.
std::shared_ptr<platform::Connection> KeepConnection() {
  static auto* kept = new std::vector<std::shared_ptr<platform::Connection>>();
  std::erase_if(*kept, [](const std::shared_ptr<platform::Connection>& c) {
    return !c->IsConnected();
  });
  kept->push_back(std::make_shared<platform::Connection>());
  return kept->back();
}

void EndConnection(const std::weak_ptr<platform::Connection>& connection) {
  if (auto c = connection.lock()) c->Disconnect();
}

}  // namespace

void PanelModel::DisableUntilAllTutorialsDone(platform::GameObject* panel) {
  PanelDeferral& hooks = PanelDeferral::Get();
  if (panel == nullptr || panel->IsDestroyPending() || !hooks.isCriticalTutorialRunning()) return;
  panel->SetActive(false);
  auto connection = KeepConnection();
  std::weak_ptr<platform::Connection> weak = connection;
  platform::Handle<platform::GameObject> target(panel);
  *connection = hooks.connectTutorialComplete([weak, target](int) {
    if (PanelDeferral::Get().isCriticalTutorialRunning()) return;
    platform::Handle<platform::GameObject> shown = target;
    EndConnection(weak);
    if (platform::GameObject* object = shown.Get()) object->SetActive(true);
  });
}

void PanelModel::WaitFor(const std::function<platform::Connection(Action)>& connect,
                         std::function<bool()> ready, Action then) {
  auto connection = KeepConnection();
  std::weak_ptr<platform::Connection> weak = connection;
  *connection = connect([weak, ready = std::move(ready), then = std::move(then)] {
    if (!ready()) return;
    Action next = then;  // the handler's own captures go when it disconnects
    EndConnection(weak);
    next();
  });
}

void PanelModel::CreatePanelAfterTutorials(Action action) {
  PanelDeferral& hooks = PanelDeferral::Get();
  auto ready = [] {
    PanelDeferral& h = PanelDeferral::Get();
    return !h.isCriticalTutorialRunning() && h.areFirstPrestigeTutorialsComplete();
  };
  if (ready()) {
    action();
    return;
  }
  auto connection = KeepConnection();
  std::weak_ptr<platform::Connection> weak = connection;
  platform::Handle<PanelModel> self(this);
  *connection = hooks.connectTutorialComplete([weak, ready, self, action](int tutorial) {
    if (!ready()) return;
    Action next = action;
    PanelModel* model = self.Get();
    EndConnection(weak);
    if (model == nullptr) return;
    if (tutorial == kArtifactTabTutorial) {
      model->CreatePanelOnArtifactUnlocked(next);
    } else {
      model->CreatePanelAfterAllPanelsClosed(next);
    }
  });
}

void PanelModel::CreatePanelAfterAllPanelsClosed(Action action) {
  if (!IsAnyPanelOpen()) {
    action();
    return;
  }
  platform::Handle<PanelModel> self(this);
  auto connect = [this](Action handler) {
    return PanelRemovedDelegate.Connect([handler](PanelScript*) { handler(); });
  };
  WaitFor(
      connect, [self] { return self.Get() != nullptr && !self.Get()->IsAnyPanelOpen(); },
      [self, action] {
        if (PanelModel* model = self.Get()) model->CreatePanelAfterRewardAnimations(action);
      });
}

void PanelModel::CreatePanelAfterRewardAnimations(Action action) {
  PanelDeferral& hooks = PanelDeferral::Get();
  if (!hooks.isPlayingRewardAnimation()) {
    action();
    return;
  }
  WaitFor(
      hooks.connectRewardAnimationEnded,
      [] { return !PanelDeferral::Get().isPlayingRewardAnimation(); }, std::move(action));
}

void PanelModel::CreatePanelOnArtifactUnlocked(Action action) {
  platform::Handle<PanelModel> self(this);
  WaitFor(
      PanelDeferral::Get().connectArtifactUnlocked, [] { return true; },
      [self, action] {
        if (PanelModel* model = self.Get()) model->CreatePanelAfterRewardAnimations(action);
      });
}

// ---- new content ----

void PanelModel::CreateNewContentPanel(bool skipTutorialChecks) {
  auto show = [self = platform::Handle<PanelModel>(this)] {
    PanelModel* model = self.Get();
    if (model == nullptr) return;
    model->ShowNewContentPanel();
    NewContentPanelHooks::Get().notifyNewContentPanelDisplayed();
  };
  if (skipTutorialChecks) {
    show();
    return;
  }
  CreatePanelAfterTutorials([show] {
    if (NewContentPanelHooks::Get().shouldShowNewContentPanel()) show();
  });
}

void PanelModel::ShowNewContentPanel() {
  PanelFactory::Open<PanelScript>(this, {.path = "Prefabs/NewContentPanelPrefab"},
                                  [](PanelScript& panel) {
                                    panel.SetZPriorityOrder(1);
                                    NewContentPanelHooks::Get().initNewContentPanel(&panel);
                                  });
}

// ---- lifecycle ----

void PanelModel::Awake() {
  ReadVariants();
  InstallServerHooks();
}
