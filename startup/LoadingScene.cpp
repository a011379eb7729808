/*
 * Runs start-up as a chain: Awake prepares caches and services, Start readies the screen and
 * begins the wait for the ad service, then the document sync runs and its callback either loads
 * the play scene or shows an error with a retry. The bar has two writers: ProgressUpdate sets the
 * fill directly, while UpdateLoadingBar works it out from the weighted LoadItem shares and
 * currentProgress. The screen is reached through a handle checked at each use, so the chain goes
 * on without one.
 */
#include "startup/LoadingScene.h"

#include <algorithm>

#include "data/AssetBundle.h"
#include "data/LocalizationModel.h"
#include "fairies/AdsModel.h"
#include "foundation/DateTime.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolScreen.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gfx/Camera.h"
#include "platform/io/Preferences.h"
#include "platform/services/Services.h"
#include "server/InfoDocsUpdater.h"
#include "server/ServerAPI.h"
#include "startup/GameModel.h"
#include "startup/LoadingScenePanelScript.h"
#include "startup/PrivacyPolicyPanelScript.h"
#include "startup/StartupServices.h"
#include "startup/ZVDebug.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelModel.h"
#include "ui/ZVToolTransform.h"

using platform::Preferences;

namespace {

std::string Text(const char* id) {
  return LocalizationModel::GetLocalizedString(id);
}

}  // namespace

void LoadItem::UpdateProgress(float newProgress) {
  progress = newProgress;
  if (LoadingScene* scene = LoadingScene::instance()) scene->UpdateLoadingBar();
}

void LoadingScene::Awake() {
  PrepareForVersion();
  ServerAPI::adID = ServerAPI::NO_AD_ID;
  // The client starts with the placeholder id, so it is usable before the advertising id arrives.
  // This must come before RequestAdvertisingId, or an answer given at once would be overwritten by
  // the placeholder.
  ServerAPI::Init(ServerAPI::adID, "", "");
  RequestAdvertisingId();
  StartupServices::Get().startSession();
  StartupServices::Get().sendFTUELoadingEvent("first_appclick");
  ZVTool::ResizeAllCameras();
  platform::GameObject::DontDestroyOnLoad(gameObject());
  InfoDocsUpdater::SetProgressUpdate(
      [this](float progress, float weight, float offset, const std::string& text) {
        ProgressUpdate(progress, weight, offset, text);
      });
  platform::LogInfo("startup", "loading scene created");
}

void LoadingScene::PrepareForVersion() {
  if (Preferences::GetString(kLastVersionKey) == GameModel::appVersion) return;
  platform::LogInfo("startup",
                    "new app version " + GameModel::appVersion + ": document cache cleared");
  InfoDocsUpdater::ClearAllInfoDocs();
  AssetBundle::ClearCache();
  // The cached documents were just cleared, so the flag must fall too; left at 1, SyncPassed could
  // accept a failed sync and start the game with no documents.
  Preferences::SetInt(ZVConst::INFO_DOC_SYNCED_SAVE_STRING, 0);
  // The version is stored after the clearing, so a start cut short in between clears again next
  // time.
  Preferences::SetString(kLastVersionKey, GameModel::appVersion);
  Preferences::Save();
}

void LoadingScene::RequestAdvertisingId() {
  // The answer may come after this scene is gone; it only re-initialises the server client.
  platform::Services::AdvertisingId().Request([](const std::string& id) {
    std::string adId = id;
    if (adId.empty()) {
      ZVDebug::LogError(
          "AdID received from RequestAdvertisingIdentifierAsync is null or empty. "
          "trackingEnabled [False], errorMsg []!");
      adId = ServerAPI::NO_AD_ID;
    } else {
      adId = platform::ToLowerAscii(adId);
    }
    ServerAPI::adID = adId;
    ServerAPI::Init(adId, "", "");
  });
}

void LoadingScene::Start() {
  SetScreenOrientation();
  if (platform::GameObject* panel = LoadingScenePanel.Get()) {
    panelScript = panel->GetComponent<LoadingScenePanelScript>();
  }
  if (LoadingScenePanelScript* screen = panelScript.Get()) {
    screen->AutoResizePanel();
  } else {
    platform::LogError("startup", "the loading scene has no loading screen");
  }
  // Comes after panelScript is set, so that the emptied line and the zero fill reach the screen.
  ResetLoadingBar();
  StartRoutine("InitAfterToSAccepted", InitAfterToSAccepted());
}

// Chrome OS windows may be turned any way; a phone stays upright. A desktop window keeps its
// shape whatever is asked.
void LoadingScene::SetScreenOrientation() {
  bool anyWay = ZVTool::IsChromeOs();
  platform::Screen::SetLandscapeAutorotation(anyWay, anyWay);
  platform::Screen::SetOrientation(anyWay ? platform::ScreenOrientation::AutoRotation
                                          : platform::ScreenOrientation::Portrait);
}

void LoadingScene::OnDestroy() {
  // The callback set in Awake holds a raw this; dropping it keeps later sync reports from reaching
  // a destroyed scene.
  InfoDocsUpdater::SetProgressUpdate(nullptr);
}

// Polls once a frame. The limit is measured in unscaled time, so a changed or paused time scale
// does not stretch it. If the service is ready at the first check, Init runs without waiting a
// frame.
platform::Routine LoadingScene::InitAfterToSAccepted() {
  double started = platform::Time::unscaledTimeAsDouble();
  while (!AdsModel::IsInitialized()) {
    if (platform::Time::unscaledTimeAsDouble() - started >= adsInitTimeoutSeconds) {
      ZVDebug::LogWarning("The ad service did not initialise in time; loading goes on");
      break;
    }
    co_await platform::NextFrame{};
  }
  Init();
}

void LoadingScene::Init() {
  LoadingStartedDelegate.Invoke();
  // Number formatting is culture-independent throughout: std formatting uses the C locale.
  StartupServices::Get().sendFTUELoadingEvent("infodoc_loading_start");
  UpdateInfodocs();
}

void LoadingScene::UpdateInfodocs() {
  if (LoadingScenePanelScript* screen = panelScript.Get()) {
    screen->SetHeadline(Text("INFODOCS_SYNCING"));
    screen->SetProgressLine(Text("CHECKING_FOR_UPDATES"));
  }
  platform::LogInfo("startup", "document sync started");
  // The sync can finish after this scene is destroyed; the handle then yields null and the result
  // is dropped.
  platform::Handle<LoadingScene> self(this);
  InfoDocsUpdater::Run(
      [self](bool isSuccess, const std::string& response, const std::string& errorCode) {
        if (LoadingScene* scene = self.Get())
          scene->OnInfodocsUpdated(isSuccess, response, errorCode);
      });
}

// A failed sync passes only if an earlier one succeeded and the error is unspecific: synced before
// with "Unknown" or an empty code gives true, synced before with "Timeout" gives false, and never
// synced gives false whatever the code.
bool LoadingScene::SyncPassed(bool isSuccess, bool syncedBefore, const std::string& errorCode) {
  if (isSuccess) return true;
  return syncedBefore && (errorCode.empty() || errorCode == "Unknown");
}

void LoadingScene::OnInfodocsUpdated(bool isSuccess, const std::string& responseString,
                                     const std::string& errorCode) {
  if (!SyncPassed(isSuccess, IsInfodocsSynced(), errorCode)) {
    platform::LogWarning("startup",
                         "document sync failed: " + responseString + " [" + errorCode + "]");
    std::string description = ZVTool::Format(Text("INFODOCS_UPDATE_FAILED"), responseString);
    platform::Handle<LoadingScene> self(this);
    ShowErrorPanel(description, "RETRY", [self](PanelScript* panel) {
      if (LoadingScene* scene = self.Get()) scene->ReloadScene(panel);
    });
    // The chain stops here. The play scene is loaded only after the retry button has rebuilt the
    // loading scene and a new sync has passed.
    return;
  }
  // Written once the game has loaded, not in the middle of start-up.
  if (!IsInfodocsSynced()) {
    Preferences::SetInt(ZVConst::INFO_DOC_SYNCED_SAVE_STRING, 1);
    Preferences::SaveSoon();
  }
  // An offline start gets this far too, but leaves the date of the last real sync unchanged.
  if (isSuccess) {
    Preferences::SetString(ZVConst::INFO_DOC_LAST_SYNCED_DATE,
                           std::to_string(DateTime::UtcNow().ToBinary()));
    Preferences::SaveSoon();
  }
  platform::LogInfo("startup",
                    isSuccess ? "document sync done" : "document sync failed; offline start");
  StartupServices::Get().sendFTUELoadingEvent("infodoc_loading_success");
  StartRoutine("LoadPlayScene", LoadPlayScene());
}

platform::Routine LoadingScene::LoadPlayScene() {
  if (LoadingScenePanelScript* screen = panelScript.Get()) screen->SetHeadline(Text("PLAYSCENE_LOADING"));
  platform::LogInfo("startup", "play scene loading");
  auto op = platform::SceneManager::LoadSceneAsync("PlayScene");
  if (!op) {
    platform::LogError("startup", "the play scene could not be loaded");
    co_return;
  }
  while (!op->isDone()) {
    // The scene load owns the upper half of the bar: a progress of 0.4 shows as 0.4 * 0.5 + 0.5 =
    // 0.7.
    ProgressUpdate(op->progress(), 0.5f, 0.5f, Text("PLAYSCENE_LOADING_PROGRESS"));
    co_await platform::NextFrame{};
  }
  ProgressUpdate(op->progress(), 0.5f, 0.5f, Text("PLAYSCENE_LOADED"));
  platform::LogInfo("startup", "play scene loaded");
  LoadingFinishedDelegate.Invoke();
}

// The list and the caller share the item. After ResetLoadingBar the caller's pointer stays valid,
// but its progress no longer counts towards the bar.
std::shared_ptr<LoadItem> LoadingScene::AddLoadItem(float weight) {
  auto item = std::make_shared<LoadItem>();
  item->weight = weight;
  allLoadItems.push_back(item);
  UpdateLoadingBar();
  return item;
}

void LoadingScene::ResetLoadingBar() {
  allLoadItems.clear();
  // Must be zeroed before UpdateLoadingBar runs, because that method never lowers currentProgress.
  currentProgress = 0;
  progressOffset = 0;
  if (LoadingScenePanelScript* screen = panelScript.Get()) screen->SetProgressLine("");
  UpdateLoadingBar();
}

void LoadingScene::UpdateLoadingBar() {
  float sum = 0, total = 0;
  for (const auto& item : allLoadItems) {
    if (!item) continue;
    sum += item->progress * item->weight;
    total += item->weight;
  }
  // The items fill what the offset leaves free: with an offset of 0.2 and items half done, the
  // target is 0.2 + 0.5 * 0.8 = 0.6. No items, or a total weight of 0, gives 0 and avoids the
  // division.
  float target = total > 0 ? progressOffset + (sum / total) * (1 - progressOffset) : 0;
  // A new item enlarges the total and can pull the target down, for example from 1 to 0.25 when a
  // weight of 3 joins a finished weight of 1. Taking the maximum keeps the bar from running
  // backwards.
  currentProgress = std::max(currentProgress, target);
  if (LoadingScenePanelScript* screen = panelScript.Get()) screen->SetFill(currentProgress);
}

// Leaves currentProgress alone, so the next UpdateLoadingBar replaces this fill, even with a lower
// one. The sum is capped at 1 to keep the bar inside its frame.
void LoadingScene::ProgressUpdate(float progressLoading, float progressWeight, float offset,
                                  const std::string& progressString) {
  if (LoadingScenePanelScript* screen = panelScript.Get()) {
    screen->SetFill(std::min(progressLoading * progressWeight + offset, 1.0f));
    screen->SetProgressLine(progressString);
  }
}

float LoadingScene::ShownProgress() const {
  LoadingScenePanelScript* screen = panelScript.Get();
  // The fill is read back from the screen because ProgressUpdate moves it without touching
  // currentProgress.
  return screen ? screen->Fill() : currentProgress;
}

bool LoadingScene::IsInfodocsSynced() {
  return Preferences::GetInt(ZVConst::INFO_DOC_SYNCED_SAVE_STRING, 0) == 1;
}

bool LoadingScene::IsPrivacyStatementAccepted() {
  return Preferences::GetInt(kPrivacyAcceptedKey, 0) == 1;
}

void LoadingScene::ShowPrivacyPolicyPanel(std::function<void()> onComplete) {
  PrivacyPolicyPanelScript* panel = PanelFactory::CreatePrivacyPanel();
  // If the panel cannot be opened, onComplete is dropped and never runs, so a caller must not
  // count on it.
  if (panel == nullptr) {
    platform::LogError("startup", "the privacy panel could not be opened");
    return;
  }
  if (onComplete) panel->AcceptedDelegate.ConnectForever(std::move(onComplete));
  StartupServices::Get().sendFTUELoadingEvent("privacy_policy_panel");
}

void LoadingScene::ShowErrorPanel(const std::string& description, const std::string& yesButtonText,
                                  std::function<void(PanelScript*)> yesButtonAction) {
  PanelModel* panels = PanelModel::instance();
  // Without a panel manager the description goes to the log and yesButtonAction never runs.
  if (!panels) {
    platform::LogError("startup", "no panel manager for the error: " + description);
    return;
  }
  AlertPanelScript* alert =
      panels->CreateAlertPanel("ERROR", description, std::move(yesButtonAction), {}, true);
  if (!alert) return;
  alert->ShowSmallCloseButton(false);
  alert->bigCloseButtonNeedToDestroyPanel = false;
  alert->SetYesButtonText(yesButtonText);
}

void LoadingScene::BringScreenToFront() {
  platform::GameObject* panel = LoadingScenePanel.Get();
  platform::Camera* main = platform::Camera::main();
  // An existing front camera makes later calls do nothing. With no panel or main camera nothing
  // has been changed yet, so the call can be repeated later.
  if (panel == nullptr || main == nullptr || frontCamera_.Get() != nullptr) return;
  // As a child of this object, the camera lives through scene changes and is destroyed together
  // with the screen.
  platform::GameObject* go = platform::GameObject::Create("LoadingScreenCamera", gameObject());
  go->transform()->SetPosition(main->transform()->position());
  auto* camera = go->AddComponent<platform::Camera>();
  camera->orthographicSize = main->orthographicSize;
  camera->depth = kFrontCameraDepth;
  // The mask holds the single bit 1 << 9 = 512, so this camera draws nothing but the front layer.
  // The whole panel is moved to that layer below; a child left out would not be drawn by it.
  camera->cullingMask = 1 << kFrontLayer;
  camera->clearBackground = false;
  ZVTool::SetLayerRecursively(panel, kFrontLayer);
  frontCamera_ = camera;
}

void LoadingScene::ReloadScene(PanelScript*) {
  // Awake marked this object to outlive scene loads, so loading the scene again would not remove
  // it; without the explicit destroy the old controller would stay beside the new one.
  platform::GameObject::Destroy(gameObject());
  platform::SceneManager::LoadScene("LoadingScene");
}
