#pragma once
// What the panels, the blocker and the toasts read from, and ask of, the rest of the game. The
// owning subsystems fill their slots when they start; until then the defaults below stand (no
// such model present), so the interface works on its own in tests and before the others load.
#include <functional>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Vector3.h"

class PanelScript;
namespace platform {
class GameObject;
}

struct PanelHooks {
  using Connect = std::function<platform::Connection(std::function<void()>)>;
  static platform::Connection NoConnection(std::function<void()>) { return {}; }

  // Game controller: whether it exists, whether the game has loaded, restarts and resets.
  std::function<bool()> gameControllerExists = [] { return false; };
  std::function<bool()> isGameLoaded = [] { return false; };
  std::function<void(bool forceSave, bool shouldSave)> restartGame = [](bool, bool) {};
  Connect connectGameReset = NoConnection;
  Connect connectGameLoaded = NoConnection;
  // Asks the running engine's loop to stop; the quit path runs from there.
  std::function<void()> quitApplication = RequestEngineQuit;
  static void RequestEngineQuit();

  // Tutorials: the completed tutorial's id reaches the handler (ArtifactTab is 5).
  std::function<bool()> isCriticalTutorialRunning = [] { return false; };
  std::function<bool()> areFirstPrestigeTutorialsComplete = [] { return true; };
  std::function<platform::Connection(std::function<void(int tutorialId)>)> connectTutorialComplete =
      [](std::function<void(int)>) { return platform::Connection(); };

  // Prestige: null when the prestige model does not exist.
  std::function<bool()> prestigeModelExists = [] { return false; };
  Connect connectPrestige = NoConnection;

  // Reward animations and artifact unlocks, for panels put off until they are over.
  std::function<bool()> isPlayingRewardAnimation = [] { return false; };
  Connect connectRewardAnimationEnded = NoConnection;
  Connect connectArtifactUnlocked = NoConnection;

  // Menu bar: whether the tab list is closed, and closing the open tab.
  std::function<bool()> isMenuBarClosed = [] { return true; };
  std::function<void()> closeMenuBarTab = [] {};

  // The developer test-button panel counts as no panel for the back key.
  std::function<bool(const PanelScript*)> isTestButtonPanel = [](const PanelScript*) {
    return false;
  };

  // HUD: the object panels and toasts hang under (null: none), its camera's orthographic size
  // and the local y of its top anchor.
  std::function<platform::GameObject*()> hud = [] { return nullptr; };
  std::function<float()> hudCameraOrthographicSize = [] { return 5.0f; };
  std::function<float()> hudTopAnchorLocalY = [] { return 5.0f; };

  // Account and build: the player's test group, the app version, the store page.
  std::function<std::string()> playerGroup = [] { return std::string(); };
  std::function<std::string()> appVersion = [] { return std::string("1.0.0"); };
  std::function<void()> downloadNewVersion = [] {};

  // Audio: a sound in a group at a volume; the audio controller replaces the plain player.
  std::function<void(const std::string& sound, const std::string& group, float volume)> playSound =
      PlayWithEngineAudio;
  static void PlayWithEngineAudio(const std::string& sound, const std::string& group, float volume);

  // Telemetry's new-content panel: whether to show it, its set-up once created, and the notice
  // that it was shown.
  std::function<bool()> shouldShowNewContentPanel = [] { return false; };
  std::function<void(PanelScript*)> initNewContentPanel = [](PanelScript*) {};
  std::function<void()> notifyNewContentPanelDisplayed = [] {};

  // The clans' crate-drop bar fills the bar built from "Prefabs/CrateDropNotification".
  std::function<void(platform::GameObject* bar, const std::string& userName, float destroyTime)>
      initCrateNotification = [](platform::GameObject*, const std::string&, float) {};

  static PanelHooks& Get();
};
