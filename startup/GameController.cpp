/*
 * Runs the game's load from scene start to a playable state, and saves, resumes, restarts and
 * quits around it. Start and the prestige hook both enter through LoadGame, which restarts the
 * shared LoadChain and lets RunLoadChain read the save files, merge a downloaded save if one
 * waits, and raise the stages in a fixed order. Progress lives in the static LoadChain, so the
 * query methods and the pause handler ask it instead of keeping flags of their own. A downloaded
 * save is held both in memory and in a file until its result has been saved.
 */
#include "startup/GameController.h"

#include "data/ResourceAssetCache.h"
#include "data/SaveModel.h"
#include "foundation/GameFacts.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolCallbacks.h"
#include "foundation/ZVToolScreen.h"
#include "heroes/HelperHooks.h"
#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Screen.h"
#include "platform/input/TouchScreenKeyboard.h"
#include "platform/io/FileSystem.h"
#include "platform/io/Preferences.h"
#include "platform/net/JsonRead.h"
#include "platform/tween/TweenService.h"
#include "prestige/PrestigeHooks.h"
#include "server/ServerLoadState.h"
#include "server/ServerSave.h"
#include "server/ServerVarsModel.h"
#include "skills/SkillHooks.h"
#include "startup/LoadingController.h"
#include "startup/StartupServices.h"
#include "startup/ZVDebug.h"
#include "ui/UiGameState.h"

// Connects to the clock's inactive-time event in its Awake. The conductor of the load chain, before
// the models that subscribe to its stages; after the game model, where it has always come.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ZVTime", "GameModel"), GameController);

namespace {

void SaveNow() {
  if (SaveModel* saves = SaveModel::instance()) saves->Save(true);
  platform::Preferences::Save();
}

// Without a controller the caller gets an empty connection and its handler is not kept for later,
// so a subscriber must connect once the controller exists.
platform::Connection ConnectGameLoaded(std::function<void()> handler) {
  GameController* controller = GameController::instance();
  if (!controller) return {};
  return controller->GameLoadedDelegate.Connect(std::move(handler));
}

// A restart goes through the loading scene, which works with or without a controller.
const bool kRestartInstalled = [] {
  UiGameState::Get().restartGame = [](bool forceSave, bool shouldSave) {
    GameController::RestartGame(forceSave, shouldSave);
  };
  return true;
}();

}  // namespace

// Filled on construction, not in Awake: models built earlier in the same scene subscribe to
// the game-loaded event in their own Awake, which may run first.
GameController::GameController() {
  // The lambdas look the controller up at call time and capture no pointer to it, so a query made
  // when none exists gets a plain false.
  auto loaded = [] { return GameController::isGameLoaded(); };
  hookFills_.push_back(FillSlot(&ServerLoadState::isGameLoaded, loaded));
  hookFills_.push_back(FillSlot(&ServerLoadState::connectGameLoaded, ConnectGameLoaded));
  hookFills_.push_back(
      FillSlot(&UiGameState::gameControllerExists, [] { return instance() != nullptr; }));
  hookFills_.push_back(FillSlot(&SkillHooks::isFirstGameLoad, [] { return IsFirstGameLoad; }));
  hookFills_.push_back(FillSlot(&HelperHooks::didDownloadProgress, [] {
    GameController* controller = instance();
    return controller && controller->DidDownloadProgress();
  }));
  // A prestige saves at once and runs the load chain again on the saved state.
  hookFills_.push_back(FillSlot(&PrestigeHooks::saveGame, [] {
    if (SaveModel* saves = SaveModel::instance()) saves->Save(true);
  }));
  hookFills_.push_back(FillSlot(&PrestigeHooks::loadGame, [] {
    if (GameController* controller = instance()) controller->LoadGame();
  }));
}

// Needs both halves: the chain is static and says nothing about whether a controller is present.
bool GameController::isGameLoaded() {
  return instance() != nullptr && LoadChain::Reached(LoadStep::GameLoaded);
}

// Turns true ahead of isStageLogicLoaded, which itself precedes isGameLoaded, because RunLoadChain
// raises the steps in that order.
bool GameController::isBonusModelLoaded() {
  return instance() != nullptr && LoadChain::Reached(LoadStep::BonusModelLoaded);
}

bool GameController::isStageLogicLoaded() {
  return instance() != nullptr && LoadChain::Reached(LoadStep::SetStageLogic);
}

void GameController::Awake() {
  // Players see what they type above a phone's keyboard, and the screen stays lit while idle
  // progress runs; a desktop keeps both settings without effect.
  platform::TouchScreenKeyboard::SetHideInput(false);
  platform::Screen::SetSleepTimeout(platform::Screen::kNeverSleep);
  ZVTool::ResizeAllCameras();
  if (ZVTime* clock = ZVTime::instance()) {
    clockConnection_ =
        clock->InactiveElapsedTime.Connect([this](float seconds) { OnInactiveElapsed(seconds); });
  }
  // Connected here because Start begins the load, and a later connection could miss the event.
  introConnection_ = GameLoadedDelegate.Connect([this] { CreateGameIntro(); });
  ZVDebug::DebugEnabled(false);
}

void GameController::Start() {
  if (platform::Engine* engine = platform::Engine::Current()) {
    engine->tweens().Init(ServerVarsModel::maxSimultaneousTweens);
  }
  LoadGame();
}

void GameController::OnDestroy() {
  LoadChain::Restart();
  clockConnection_.Disconnect();
  introConnection_.Disconnect();
}

// With a loading controller the chain runs when that controller calls back; without one it has
// finished before this returns. Callers should wait for the game-loaded step instead of relying on
// the return.
void GameController::LoadGame() {
  LoadChain::Restart();
  platform::LogInfo("startup", "load started");
  if (LoadingController* loader = LoadingController::instance()) {
    loader->StartLoad([this] { RunLoadChain(); });
  } else {
    RunLoadChain();
  }
}

// Each stage is logged so a headless run shows how far a load got.
void GameController::RunLoadStage(const char* name, LoadStep step) {
  // Written before the stage is raised, so the last such line in a log names a stage that was
  // entered, not one that completed.
  platform::LogInfo("startup", std::string("load chain: ") + name + " (" +
                                   std::to_string(LoadChain::Step(step).HandlerCount()) +
                                   " listeners)");
  LoadChain::Raise(step);
}

void GameController::RunLoadChain() {
  // Comes first because it may fill importSaveDict, which the next line tests.
  RecoverPendingImport();
  // The local global save has to be gone before LoadMethod reads the files, since the import takes
  // its place.
  if (importSaveDict) SaveModel::RemoveSaveFile(SavableType::ISavableGlobal);
  SaveModel* saves = SaveModel::instance();
  isNewGame = saves == nullptr || saves->LoadMethod();
  platform::LogInfo("startup", isNewGame ? "save files: new game" : "save files loaded");
  RunLoadStage("pre-game loaded", LoadStep::PreGameLoaded);
  // Merged between the first two stages, so listeners of the save-file stage and later ones
  // already see the downloaded values. Emptying the dictionary keeps a later prestige load from
  // applying it again, while the flag remembers that it happened.
  if (importSaveDict) {
    ServerSave::LoadServerSave(&*importSaveDict);
    didDownloadProgress_ = true;
    importSaveDict.reset();
    platform::LogInfo("startup", "downloaded progress applied");
  }
  RunLoadStage("save file loaded", LoadStep::SaveFileLoaded);
  RunLoadStage("bonus model loaded", LoadStep::BonusModelLoaded);
  RunLoadStage("stage logic set", LoadStep::SetStageLogic);
  RunLoadStage("tournament bonus loaded", LoadStep::TournamentBonusLoaded);
  RunLoadStage("game loaded", LoadStep::GameLoaded);
  platform::LogInfo("startup", "game loaded");
  // Cleared after the last stage, so listeners in all stages of the first load still read true; a
  // reload after a prestige reads false.
  IsFirstGameLoad = false;
  StartupServices::Get().googlePlayGamesLogin();
  if (ServerVarsModel* vars = ServerVarsModel::instance()) vars->CheckStartMessage();
  if (didDownloadProgress_) {
    if (saves) saves->Save(true);
    // The new save is on disk: only now may the durable copy of the import go.
    platform::FileSystem::Delete(kPendingImportPath);
  }
}

// A failed write still leaves the progress in memory, so the next load in this run applies it.
// False means only that it would not survive the end of the process.
bool GameController::StorePendingImport(platform::Json progress) {
  bool stored = platform::FileSystem::WriteAllText(kPendingImportPath, progress.dump());
  if (!stored) platform::LogError("startup", "could not store the downloaded progress");
  importSaveDict = std::move(progress);
  return stored;
}

void GameController::RecoverPendingImport() {
  platform::FileSystem::RemoveStaleTemporaries(kPendingImportPath);
  // A copy already in memory wins over the stored one.
  if (importSaveDict || !platform::FileSystem::FileExists(kPendingImportPath)) return;
  auto text = platform::FileSystem::ReadAllText(kPendingImportPath);
  std::string error;
  std::optional<platform::Json> parsed = platform::ReadJson(text.value_or(""), &error);
  // Valid JSON is not enough: a file holding [1,2] parses but is no object, so it is logged as
  // "not a dictionary", while a cut-off {"a": is logged with the parser's own error. Both are
  // deleted, and the load goes on with the local save.
  if (parsed && parsed->is_object()) {
    platform::LogWarning("startup", "applying downloaded progress left from an earlier run");
    importSaveDict = std::move(*parsed);
  } else {
    platform::LogError("startup", "stored downloaded progress is damaged (" +
                                      (parsed ? std::string("not a dictionary") : error) +
                                      "); ignored");
    platform::FileSystem::Delete(kPendingImportPath);
  }
}

// forceSave counts only together with shouldSave: (true, false) writes nothing. The save comes
// first, before reset listeners can change the state it should record.
void GameController::RestartGame(bool forceSave, bool shouldSave) {
  platform::LogInfo("startup", "restart");
  if (shouldSave) {
    if (SaveModel* saves = SaveModel::instance()) saves->Save(forceSave);
  }
  // Callbacks scheduled by the scene being left must not fire during or after the switch.
  ZVTool::ClearScheduledCallbacks();
  if (GameController* c = instance()) c->GameResetDelegate.Invoke();
  ResourceAssetCache::instance().PurgeAssetReferences();
  platform::SceneManager::LoadScene("LoadingScene");
}

// Stops later saves from overwriting the last good one with state from a broken run. Nothing in
// this class allows saving again.
void GameController::HandleCriticalExceptionFound() {
  SaveModel::AllowSaving(false);
}

void GameController::OnInactiveElapsed(float seconds) {
  // Time that elapses during a prestige is dropped, not kept for later.
  if (GameFacts::Get().isPrestigeInProgress()) return;
  GameResumeDelegate.Invoke(seconds);
}

void GameController::CreateGameIntro() {
  if (isNewGame && !GameFacts::Get().isInChallengeMode()) {
    StartupServices::Get().createGameIntro();
  }
}

void GameController::OnApplicationPause(bool paused) {
  StartupServices& services = StartupServices::Get();
  if (paused) {
    services.notificationsPause();
    // Before the load completes, the models may hold only part of the state, and saving it would
    // replace a complete save. This also covers a pause in the middle of a prestige reload.
    if (LoadChain::Reached(LoadStep::GameLoaded)) {
      services.setCurrentSessionEndEvent();
      SaveNow();
      platform::LogInfo("startup", "paused: saved");
    }
    return;
  }
  services.checkCurrentSessionEndEvent();
  services.notificationsUnPause();
}

void GameController::OnApplicationQuit() {
  StartupServices::Get().collectAll();
  StartupServices::Get().endSession();
  // Saving comes last so that whatever collectAll changes is part of what is written.
  SaveNow();
  platform::LogInfo("startup", "quit: saved");
}
