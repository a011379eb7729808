/*
 * Puts a benchmark process into the state the real game needs, then drives the play scene by hand.
 * A BenchGame has to be alive before a LoadedPlayScene is built and has to outlive it, because it
 * sets the data folder, the transport and the scene list the load relies on. The free functions
 * then work on the scene's singletons, so they need a scene that is still loaded.
 */
#include "bench/support/PlaySceneBench.h"

#include "heroes/HelperField.h"
#include "heroes/HelperModel.h"
#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/io/FileSystem.h"
#include "profile/PlayerPanelScript.h"
#include "server/ServerRequest.h"
#include "server/ServerTransport.h"
#include "startup/GameController.h"
#include "startup/StartupScenes.h"
#include "testing/ManualClock.h"
#include "tutorials/TutorialModel.h"
#include "tutorials/ui/GameIntroScript.h"
#include "ui/MenuBar.h"
#include "ui/OptionsController.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace bench_support {
namespace {

class SilentTransport : public ServerTransport {
 public:
  // The completion is dropped without being called, so a request neither succeeds nor fails by way
  // of the transport and its sender stays waiting.
  void Send(ServerHttpRequest, ServerHttpCompletion) override {}
  void SetDefaultTimeout(double) override {}
  double DefaultTimeout() const override { return 30; }
};

}  // namespace

BenchGame::BenchGame(const std::string& folder)
    : root_(std::filesystem::temp_directory_path() / folder) {
  // A run that ended before its destructor leaves its files behind, and this scene must start
  // without them.
  std::filesystem::remove_all(root_);
  platform::FileSystem::SetDataRoot(root_);
  platform::Log::SetMinimumLevel(platform::LogLevel::Error);
  ServerRequest::SetTransport(std::make_shared<SilentTransport>());
  RegisterStartupScenes();
}

BenchGame::~BenchGame() {
  // The overload taking an error code does not throw on a failed removal; an exception leaving a
  // destructor would end the process.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
  ServerRequest::SetTransport(nullptr);
}

LoadedPlayScene::LoadedPlayScene(int maxFrames) {
  auto clock = std::make_unique<testing_support::ManualClock>();
  // The raw pointer is taken before the move: the engine owns the clock from then on, so clock_ is
  // valid only as long as engine_ is.
  clock_ = clock.get();
  engine_ = std::make_unique<platform::Engine>(std::move(clock));
  platform::SceneManager::LoadScene("PlayScene");
  // Running out of frames is not reported here, so callers check loaded(). The default of 20
  // frames is a third of a second of game time.
  while (!GameController::isGameLoaded() && framesToLoad_ < maxFrames) {
    Step();
    ++framesToLoad_;
  }
}

LoadedPlayScene::~LoadedPlayScene() {
  engine_->Shutdown();
}

bool LoadedPlayScene::loaded() const {
  return GameController::isGameLoaded();
}

void LoadedPlayScene::Step() {
  clock_->Advance(1.0 / 60);
  engine_->Step();
}

void SkipGameIntro(LoadedPlayScene& scene) {
  if (auto* intro = platform::GameObject::FindObjectOfType<GameIntroScript>(true)) {
    intro->StartGameNow();
  }
  // The panel opens and closes through its own frames.
  for (int i = 0; i < 120; ++i) {
    // 120 steps of 1/60 make two seconds of game time, with the panel looked for after each one.
    scene.Step();
    if (auto* name = PanelModel::FindOpenPanel<PlayerPanelScript>()) name->SmallCloseButtonHandler();
  }
  // A player with every hero is past the tutorials, whose dark screens come and go.
  if (TutorialModel* tutorials = TutorialModel::instance()) {
    for (TutorialID id : kTutorialRegistrationOrder) {
      if (tutorials->GetTutorialStatus(id) != TutorialStatus::Completed) {
        tutorials->CompleteTutorial(id);
      }
    }
  }
  // The requests sent so far go nowhere: the screen blocks they hold would darken the screen
  // until they time out.
  ScreenBlocker::Reset();
}

bool HireEveryHero(int level, bool projectiles) {
  HelperModel* roster = HelperModel::instance();
  if (!roster || !HelperController::instance() || !GameController::isGameLoaded()) return false;
  OptionsController::instance()->helperProjectilesEnabled = projectiles;
  for (HelperInfo* info : roster->GetAllHelperInfosSorted()) {
    info->SetLevel(level);
    // Listeners hear of each hero's new level through this call, while the DPS refresh waits until
    // every level is set and so runs once.
    roster->HelperUpgradeDelegate.Invoke(info);
  }
  roster->RefreshAllHelperDPS(true);
  MenuBar::instance()->SwitchTab(Tab::TabHelper, true);
  return true;
}

// Null entries and inactive heroes add 0, and without a controller the result is 0.
int ShownHeroes() {
  int shown = 0;
  if (HelperController* field = HelperController::instance()) {
    for (auto& [id, helper] : field->allHelpers)
      shown += helper && helper->gameObject()->activeSelf();
  }
  return shown;
}

}  // namespace bench_support
