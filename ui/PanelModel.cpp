#include "ui/PanelModel.h"

#include <memory>
#include <vector>

#include "data/InfoDocs.h"
#include "foundation/LoadChain.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/io/Templates.h"
#include "platform/ui/UiEventSystem.h"
#include "ui/AlertPanelScript.h"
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

// Panels opened while the line takes its turns are the game's own, whatever was pressed.
int g_openingInTurn = 0;
// Panels closed all at once (as a critical tutorial starts): the line waits for what follows.
int g_clearingPanels = 0;

bool Shown(const PanelScript* panel) {
  return panel != nullptr && !panel->markForDestroy && panel->countsAsOpenPanel &&
         panel->gameObject() != nullptr && !panel->gameObject()->IsDestroyPending() &&
         panel->gameObject()->activeInHierarchy();
}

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

// Listed in the frame of a press on a widget or the one after, or of the back key.
bool PanelModel::AnswersThePlayer() {
  if (g_openingInTurn > 0) return false;
  const int64_t now = platform::Time::frameCount();
  const auto recent = [now](int64_t frame) {
    return frame >= 0 && frame <= now && now - frame <= 1;
  };
  if (recent(platform::UiEventSystem::LastPressFrame()) || platform::Input::GetBackKeyDown()) {
    return true;
  }
  const PanelModel* model = instance();
  return model != nullptr && recent(model->backKeyFrame_);
}

void PanelModel::AddPanel(PanelScript* panel) {
  if (panel != nullptr) panel->openedByPlayer = AnswersThePlayer();
  allPanels().emplace_back(panel);
  SortPanel();
}

std::vector<PanelModel::PanelPair> PanelModel::StackedPanels() {
  std::vector<PanelScript*> shown;
  for (const auto& entry : allPanels()) {
    if (PanelScript* panel = entry.Get(); Shown(panel)) shown.push_back(panel);
  }
  std::vector<PanelPair> stacked;
  for (size_t over = 1; over < shown.size(); ++over) {
    PanelScript* top = shown[over];
    if (top->openedByPlayer || dynamic_cast<AlertPanelScript*>(top) != nullptr) continue;
    for (size_t below = 0; below < over; ++below) stacked.emplace_back(shown[below], top);
  }
  return stacked;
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

// Listed again, not opened again: it keeps who opened it.
void PanelModel::SortPanelToFront(PanelScript* panel) {
  auto& panels = allPanels();
  for (auto it = panels.begin(); it != panels.end(); ++it) {
    if (it->Get() == panel) {
      panels.erase(it);
      break;
    }
  }
  panels.emplace_back(panel);
  SortPanel();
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
  ++g_clearingPanels;
  auto& panels = allPanels();
  for (size_t i = panels.size(); i-- > 0;) {
    if (i >= panels.size()) continue;  // a handler may have shortened the list
    PanelScript* panel = panels[i].Get();
    if (panel == nullptr || panel->gameObject() == nullptr) continue;
    RemovePanel(panel);
    panel->DestroyPanel();
  }
  --g_clearingPanels;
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
  if (turnsDue_) {
    turnsDue_ = false;
    TakeTurns();
  }
  if (backKeyDue_) {
    backKeyDue_ = false;
    HandleBackButton();
  }
}

void PanelModel::HandleBackButton() {
  UiGameState& game = UiGameState::Get();
  if (!game.gameControllerExists() ||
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
  // Past the tutorials it still waits its turn, as after them.
  if (ready()) {
    CreatePanelAfterAllPanelsClosed(std::move(action));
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

// ---- the line of panels the game opens by itself ----

namespace {
struct OpeningInTurn {
  OpeningInTurn() { ++g_openingInTurn; }
  ~OpeningInTurn() { --g_openingInTurn; }
  OpeningInTurn(const OpeningInTurn&) = delete;
  OpeningInTurn& operator=(const OpeningInTurn&) = delete;
};

void RunInTurn(const PanelModel::Action& open) {
  if (!open) return;
  OpeningInTurn scope;
  open();
}
}  // namespace

bool PanelModel::NothingInTheWay() const {
  return !IsAnyPanelOpen() && !PanelDeferral::Get().isCriticalTutorialRunning();
}

void PanelModel::CreatePanelAfterAllPanelsClosed(Action action) {
  if (queued_.empty() && NothingInTheWay()) {
    RunInTurn(action);
    return;
  }
  queued_.push_back(std::make_shared<QueuedPanel>(QueuedPanel{std::move(action)}));
  ListenForTurns();
}

void PanelModel::OpenInTurn(Action open) {
  if (PanelModel* model = instance()) {
    model->CreatePanelAfterAllPanelsClosed(std::move(open));
  } else {
    RunInTurn(open);
  }
}

PanelModel::Turn PanelModel::KeepTurn() {
  Turn turn;
  turn.model_ = platform::Handle<PanelModel>(this);
  auto entry = std::make_shared<QueuedPanel>(QueuedPanel{{}, true});
  turn.entry_ = entry;
  queued_.push_back(std::move(entry));
  return turn;
}

// A closed panel lets the next one through at once; the end of a tutorial, or panels closed all
// at once, in the next Update, when the next critical tutorial has begun if one follows.
void PanelModel::ListenForTurns() {
  platform::Handle<PanelModel> self(this);
  if (!removedTurn_.IsConnected()) {
    removedTurn_ = PanelRemovedDelegate.Connect([self](PanelScript*) {
      PanelModel* model = self.Get();
      if (model == nullptr) return;
      if (g_clearingPanels > 0) {
        model->turnsDue_ = true;
      } else {
        model->TakeTurns();
      }
    });
  }
  if (!tutorialTurn_.IsConnected()) {
    tutorialTurn_ = PanelDeferral::Get().connectTutorialComplete([self](int) {
      if (PanelModel* model = self.Get()) model->turnsDue_ = true;
    });
  }
}

void PanelModel::TakeTurns() {
  while (!queued_.empty()) {
    const std::shared_ptr<QueuedPanel> front = queued_.front();
    if (front->kept) return;
    if (!NothingInTheWay()) {
      ListenForTurns();
      return;
    }
    // Having waited, it waits for the reward reveals as well.
    PanelDeferral& hooks = PanelDeferral::Get();
    if (hooks.isPlayingRewardAnimation()) {
      if (!rewardTurn_.IsConnected()) {
        platform::Handle<PanelModel> self(this);
        rewardTurn_ = hooks.connectRewardAnimationEnded([self] {
          if (PanelModel* model = self.Get()) model->TakeTurns();
        });
      }
      return;
    }
    queued_.pop_front();
    RunInTurn(front->open);
  }
  removedTurn_.Disconnect();
  tutorialTurn_.Disconnect();
  rewardTurn_.Disconnect();
}

PanelModel::Turn::Turn(Turn&& other) noexcept
    : model_(std::move(other.model_)), entry_(std::move(other.entry_)) {
  other.entry_.reset();
}

PanelModel::Turn& PanelModel::Turn::operator=(Turn&& other) noexcept {
  if (this != &other) {
    Drop();
    model_ = std::move(other.model_);
    entry_ = std::move(other.entry_);
    other.entry_.reset();
  }
  return *this;
}

PanelModel::Turn::~Turn() {
  Drop();
}

void PanelModel::Turn::Open(Action open) {
  std::shared_ptr<QueuedPanel> entry = entry_.lock();
  entry_.reset();
  PanelModel* model = model_.Get();
  if (entry == nullptr || model == nullptr) {
    RunInTurn(open);  // no line to wait in
    return;
  }
  entry->open = std::move(open);
  entry->kept = false;
  model->TakeTurns();
}

// An unused place leaves the line, which moves on in the next Update (this may run in a
// scene's teardown).
void PanelModel::Turn::Drop() {
  std::shared_ptr<QueuedPanel> entry = entry_.lock();
  entry_.reset();
  PanelModel* model = model_.Get();
  if (entry == nullptr || model == nullptr) return;
  std::erase(model->queued_, entry);
  model->turnsDue_ = true;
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
  // Raised as the frame begins; answered in this frame's Update, with the panels' own.
  if (platform::Event<>* back = platform::Input::backKeyPressed()) {
    backKey_ = back->Connect([this] {
      backKeyFrame_ = platform::Time::frameCount();
      backKeyDue_ = true;
    });
  }
}
