#pragma once
// The first scene's controller: prepares the caches for the running version, initialises the
// server client, waits (bounded) for the ad service, synchronises the game-data documents and
// loads the play scene in the background, driving the loading bar. It survives into the play
// scene, whose staged loader fills the same bar again and removes it once the game has loaded.
#include <memory>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/gfx/Camera.h"
#include "startup/LoadItem.h"

class LoadingScenePanelScript;
class PanelScript;

class LoadingScene : public Singleton<LoadingScene> {
 public:
  static constexpr const char* kLastVersionKey = "last_version";
  static constexpr const char* kPrivacyAcceptedKey = "privacy_accepted";
  // The ad service gets this long to initialise before loading goes on without it.
  static inline double adsInitTimeoutSeconds = 10.0;

  platform::Handle<platform::GameObject> LoadingScenePanel;
  platform::Handle<LoadingScenePanelScript> panelScript;
  float currentProgress = 0;
  float progressOffset = 0;
  std::vector<std::shared_ptr<LoadItem>> allLoadItems;
  platform::Event<> LoadingFinishedDelegate;
  static inline platform::Event<> LoadingStartedDelegate;

  std::shared_ptr<LoadItem> AddLoadItem(float weight);
  void ResetLoadingBar();
  void UpdateLoadingBar();
  void ProgressUpdate(float progressLoading, float progressWeight, float progressOffset,
                      const std::string& progressString);
  float ShownProgress() const;

  static bool IsInfodocsSynced();
  static bool IsPrivacyStatementAccepted();
  // Opens the privacy panel; `onComplete` runs once the player accepts.
  void ShowPrivacyPolicyPanel(std::function<void()> onComplete);
  static void ShowErrorPanel(const std::string& description, const std::string& yesButtonText,
                             std::function<void(PanelScript*)> yesButtonAction);
  void ReloadScene(PanelScript* panel);
  // From the play scene's creation on, the screen is drawn by a camera of its own after every
  // other, so the scene that builds itself behind it (its HUD included) stays hidden until the
  // screen goes. Before that the loading scene's alerts must stand over it.
  void BringScreenToFront();
  static constexpr int kFrontLayer = 9;
  static constexpr float kFrontCameraDepth = 1000;

  // Whether a finished document sync lets the game start (with the documents it has).
  static bool SyncPassed(bool isSuccess, bool syncedBefore, const std::string& errorCode);
  // What the document sync callback does with the result; public for the start-up tests.
  void OnInfodocsUpdated(bool isSuccess, const std::string& responseString,
                         const std::string& errorCode);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PrepareForVersion();
  static void SetScreenOrientation();
  void RequestAdvertisingId();
  platform::Routine InitAfterToSAccepted();
  void Init();
  void UpdateInfodocs();
  platform::Routine LoadPlayScene();

  platform::Handle<platform::Camera> frontCamera_;
};
