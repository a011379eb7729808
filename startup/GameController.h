#pragma once
// Conductor of the play scene: brings it up in a fixed order of stages, each announced through
// an event the models subscribe to, relays the time spent away, saves on pause and quit, and
// restarts the game through the loading scene.
#include <optional>
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/LoadChain.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"

class GameController : public Singleton<GameController> {
 public:
  // Fills the load-state slots of the server client, the interface and localisation.
  GameController();

  // The load chain's steps (foundation/LoadChain.h), which models below start-up join directly.
  platform::Event<>& PreGameLoadedDelegate = LoadChain::Step(LoadStep::PreGameLoaded);
  platform::Event<>& SaveFileLoadedDelegate = LoadChain::Step(LoadStep::SaveFileLoaded);
  platform::Event<>& BonusModelLoadedDelegate = LoadChain::Step(LoadStep::BonusModelLoaded);
  platform::Event<>& SetStageLogicDelegate = LoadChain::Step(LoadStep::SetStageLogic);
  platform::Event<>& TournamentBonusLoadedDelegate =
      LoadChain::Step(LoadStep::TournamentBonusLoaded);
  platform::Event<>& GameLoadedDelegate = LoadChain::Step(LoadStep::GameLoaded);
  platform::Event<>& GameResetDelegate = LoadChain::GameReset();
  platform::Event<float>& GameResumeDelegate = LoadChain::GameResumed();

  // Process-wide, kept across restarts.
  static inline bool isNewGame = false;
  static inline bool IsFirstGameLoad = true;
  // Server progress waiting for the next load; mirrored in kPendingImportPath until applied.
  static inline std::optional<platform::Json> importSaveDict;
  static constexpr const char* kPendingImportPath = "pending_import.json";
  // Set by the prestige model while a prestige runs.
  static inline bool (*isPrestiging)() = nullptr;

  static bool isGameLoaded();
  static bool isBonusModelLoaded();
  static bool isStageLogicLoaded();
  bool DidDownloadProgress() const { return didDownloadProgress_; }

  void LoadGame();
  static void RestartGame(bool forceSave, bool shouldSave);
  static void HandleCriticalExceptionFound();
  // Stores downloaded progress durably, then in `importSaveDict`.
  static bool StorePendingImport(platform::Json progress);
  // After a crash between storing and applying an import, picks the stored one up again.
  static void RecoverPendingImport();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void RunLoadChain();
  static void RunLoadStage(const char* name, LoadStep step);
  void OnInactiveElapsed(float seconds);
  void CreateGameIntro();

  bool didDownloadProgress_ = false;
  platform::Connection clockConnection_;
  platform::Connection introConnection_;
  std::vector<SlotFill> hookFills_;
};
