#include "battle/StageLogicController.h"
#include "data/InfoDocs.h"
#include "data/LocalizationHooks.h"
#include "data/SaveModelHooks.h"
#include "fairies/AdsModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerAPI.h"
#include "server/ServerGameState.h"
#include "server/ServerLoadState.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerVarHooks.h"
#include "server/ServerVarsModel.h"
#include "startup/DebugSettings.h"
#include "startup/ExceptionReportSink.h"
#include "startup/GameController.h"
#include "startup/GameModel.h"
#include "startup/LoadingSceneAdsModel.h"
#include "startup/StartupScenes.h"
#include "startup/StartupServices.h"
#include "startup/ZVDebug.h"
#include "startup/account/AccountModel.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "ui/PanelBuildInfo.h"
#include "ui/UiGameState.h"

namespace {

platform::Connection ConnectGameLoaded(std::function<void()> handler) {
  GameController* controller = GameController::instance();
  if (!controller) return {};
  return controller->GameLoadedDelegate.Connect(std::move(handler));
}

void OpenInBrowser(const std::string& url) {
  platform::Services::Browser().OpenUrl(url);
}

template <typename Field>
std::string AccountField(Field field) {
  AccountModel* account = AccountModel::instance();
  return account ? account->*field : std::string();
}

void InstallServerClientHooks() {
  ServerRequestIdentity& h = ServerRequestIdentity::Get();
  h.deviceTypeName = [] {
    switch (GameModel::deviceType) {
      case DeviceType::iOS: return std::string("iOS");
      case DeviceType::editor: return std::string("editor");
      default: return std::string("android");
    }
  };
  h.appVersion = [] { return GameModel::appVersion; };
  h.displayServerRequestStrings = [] {
    return ZVDebug::DebugEnabled() && DebugSettings::instance().displayServerRequestStrings;
  };
  h.accountAdID = [] { return AccountField(&AccountModel::adID); };
  h.accountPlayerID = [] { return AccountField(&AccountModel::playerID); };
  h.accountAuthToken = [] { return AccountField(&AccountModel::authToken); };
  ServerLoadState& load = ServerLoadState::Get();
  load.isGameLoaded = [] { return GameController::isGameLoaded(); };
  ServerGameState::Get().isInChallengeMode = [] {
    return ChallengeTournamentModel::IsInChallengeMode;
  };
  load.connectGameLoaded = ConnectGameLoaded;
  load.connectAccountRegistered = [](std::function<void()> handler) -> platform::Connection {
    AccountModel* account = AccountModel::instance();
    if (!account) return {};
    return account->accountRegisteredDelegate.Connect(std::move(handler));
  };
}

void InstallOtherHooks() {
  ServerVarHooks& vars = ServerVarHooks::Get();
  vars.isAmazonAppStore = [] { return GameModel::isAmazonAppStore; };
  vars.isHuaweiBuild = [] { return GameModel::isHuaweiBuild; };
  vars.isTestMode = [] { return GameModel::isTestMode; };
  vars.appVersion = [] { return GameModel::appVersion; };
  vars.startupMessageIgnored = [](const std::string& id) {
    GameModel* model = GameModel::instance();
    return model != nullptr && model->StartupMessageIgnored(id);
  };
  // The ads model opens the store page; without it the update panel's button does nothing.
  vars.showRateGamePage = [] {
    if (AdsModel::instance() == nullptr) {
      platform::LogError("ServerVarsModel", "AdsModel.instance is null");
      return;
    }
    LoadingSceneAdsModel::ShowRateGamePage();
  };
  vars.openURL = OpenInBrowser;
  LocalizationHooks::Get().openURL = OpenInBrowser;
  UiGameState& panels = UiGameState::Get();
  panels.gameControllerExists = [] { return GameController::instance() != nullptr; };
  panels.isGameLoaded = [] { return GameController::isGameLoaded(); };
  panels.restartGame = [](bool forceSave, bool shouldSave) {
    GameController::RestartGame(forceSave, shouldSave);
  };
  panels.connectGameReset = [](std::function<void()> handler) -> platform::Connection {
    GameController* controller = GameController::instance();
    if (!controller) return {};
    return controller->GameResetDelegate.Connect(std::move(handler));
  };
  PanelBuildInfo& build = PanelBuildInfo::Get();
  build.playerGroup = [] { return AccountField(&AccountModel::playerGroup); };
  InfoDocs::SetPlayerGroupSource([] { return AccountField(&AccountModel::playerGroup); });
  build.appVersion = [] { return GameModel::appVersion; };
  build.downloadNewVersion = [] {
    if (ServerVarsModel::instance()) {
      ServerVarsModel::DownloadNewVersionHandler();
    } else {
      LoadingSceneAdsModel::DownloadNewVersionHandler();
    }
  };
  SaveModelHooks& saves = SaveModelHooks::Get();
  saves.isTestMode = [] { return GameModel::isTestMode; };
  saves.loadFromTestSave = [] { return GameModel::loadFromTestSave; };
  saves.isInChallengeMode = [] { return ChallengeTournamentModel::IsInChallengeMode; };
  saves.minutesToAutoSave = [] { return ServerVarsModel::minutesToAutoSave; };
  saves.uploadSave = [](const std::string& description, const platform::Json& allSave,
                        std::function<void(bool)> done) {
    ServerAPI::UploadSave(description, allSave,
                          [done](const ServerResponse& reply) {
                            if (done) done(reply.IsSuccess);
                          },
                          {});
  };
  LocalizationHooks::Get().isGameLoaded = [] { return GameController::isGameLoaded(); };
  ZVTime::connectGameLoaded = ConnectGameLoaded;
  ExceptionHandlerScript::hooks() = RunningGameExceptionHooks();
}

void InstallStartupServices() {
  StartupServices& services = StartupServices::Get();
  services.isInChallengeMode = [] { return ChallengeTournamentModel::IsInChallengeMode; };
  ZVConst::SetChallengeModeQuery([] { return ChallengeTournamentModel::IsInChallengeMode; });
  services.prevWasInChallengeMode = [] { return ChallengeTournamentModel::PrevWasInChallengeMode; };
  services.isPrestiging = [] { return PrestigeModel::isPrestiging; };
  services.prestigeCount = [] {
    PrestigeModel* prestige = PrestigeModel::instance();
    return prestige ? prestige->GetPrestigeCount() : 0;
  };
  services.collectAll = [] {
    if (StageLogicController* stage = StageLogicController::instance()) stage->CollectAll();
  };
}

}  // namespace

void InstallStartupHooks() {
  // The game's own layer: interface objects made in code are moved to it by name.
  platform::LayerMask::Define(ZVConst::LAYER_HUD, "HUD");
  InstallServerClientHooks();
  InstallOtherHooks();
  InstallStartupServices();
}
