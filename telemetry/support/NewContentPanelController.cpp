/*
 * Decides whether the new-content panel is due and remembers the content version it was last shown
 * for. When loading ends, Awake asks ShouldShowNewContentPanel and has PanelModel open the panel.
 * NotifyNewContentPanelDisplayed must be called once it is shown, or the same version stays due.
 * The remembered version travels in both the local and the server save under one key.
 */
#include "telemetry/support/NewContentPanelController.h"

#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "platform/core/Log.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerVarsModel.h"
#include "telemetry/datawarehouse/TelemetrySources.h"
#include "ui/PanelModel.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ServerVarsModel"),
                        NewContentPanelController);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, NewContentPanelController);
SKYREND_SERVER_SAVE_PARTICIPANT(NewContentPanelController);

namespace {
constexpr const char* kKey = "hasSeenNewContentPanel";
}  // namespace

// Once the game has loaded, a due panel opens after the tutorials (the panel manager checks
// again then).
void NewContentPanelController::Awake() {
  gameLoaded_ = LoadChain::Join(LoadStep::GameLoaded, [this] {
    if (!ShouldShowNewContentPanel()) return;
    if (PanelModel* panels = PanelModel::instance()) panels->CreateNewContentPanel(false);
  });
}

void NewContentPanelController::OnDestroy() { gameLoaded_.Disconnect(); }

// Refuses when either version cannot be parsed. A last-seen text that cannot be parsed counts as
// not seen, so it does not hide the panel.
bool NewContentPanelController::ShouldShow(const std::string& contentVersion,
                                           const std::string& appVersion,
                                           const std::string& lastSeen) {
  const auto content = ServerVarsModel::ParseVersion(contentVersion);
  const auto app = ServerVarsModel::ParseVersion(appVersion);
  if (!content || !app) {
    platform::LogError("NewContentPanelController",
                       "Version numbers may be incorrectly formatted. Hiding New Content Panel.");
    return false;
  }
  if (!lastSeen.empty()) {
    const auto seen = ServerVarsModel::ParseVersion(lastSeen);
    if (seen && *seen == *content) return false;
  }
  // Major numbers decide first and minor numbers only on a tie. For content 7.8, app 6.9 shows the
  // panel because 6 < 7, app 7.8 shows it too, and app 7.9 does not.
  if ((*app)[0] != (*content)[0]) return (*app)[0] < (*content)[0];
  return (*app)[1] <= (*content)[1];
}

bool NewContentPanelController::ShouldShowNewContentPanel() const {
  if (TelemetrySources::Get().isNewGame() || GameFacts::Get().isInChallengeMode()) return false;
  return ShouldShow(ServerVarsModel::newContentVersion, ServerRequestIdentity::Get().appVersion(),
                    LastSeenNewContentPanelVersion);
}

void NewContentPanelController::NotifyNewContentPanelDisplayed() {
  // Stores the announced content version, not the app's, because ShouldShow compares the stored
  // text with the content version.
  LastSeenNewContentPanelVersion = ServerVarsModel::newContentVersion;
}

void NewContentPanelController::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  writeToThis[kKey] = LastSeenNewContentPanelVersion;
}

void NewContentPanelController::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  // A save without the key keeps the current value.
  LastSeenNewContentPanelVersion =
      readFromThis.GetValueOrDefault<std::string>(kKey, LastSeenNewContentPanelVersion);
}

void NewContentPanelController::SaveToServer(platform::Json& saveDict) {
  saveDict[kKey] = LastSeenNewContentPanelVersion;
}

void NewContentPanelController::LoadFromServer(const platform::Json& saveDict) {
  auto it = saveDict.find(kKey);
  // A missing key or a value that is not a string leaves the version as it was; the type check
  // also keeps get from throwing.
  if (it != saveDict.end() && it->is_string()) LastSeenNewContentPanelVersion = it->get<std::string>();
}
