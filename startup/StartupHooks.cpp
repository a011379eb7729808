// What only the composition root can connect: the build's process-wide flags, the debug
// switches, the browser, the running game's failure reports, and the start-up services whose
// owners sit below start-up and cannot see that struct. Every model fills its own slots in its
// own code; nothing here names a model's instance.
#include "battle/stage/StageLogicController.h"
#include "data/LocalizationHooks.h"
#include "data/SaveModelHooks.h"
#include "foundation/ZVConst.h"
#include "heroes/HelperField.h"
#include "platform/core/LayerMask.h"
#include "platform/services/Services.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerVarHooks.h"
#include "startup/DebugSettings.h"
#include "startup/ExceptionReportSink.h"
#include "startup/GameModel.h"
#include "startup/StartupScenes.h"
#include "startup/StartupServices.h"
#include "startup/ZVDebug.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "ui/PanelBuildInfo.h"
#include "ui/ServicesPanelHooks.h"

namespace {

void OpenInBrowser(const std::string& url) {
  platform::Services::Browser().OpenUrl(url);
}

void InstallBuildFlags() {
  ServerRequestIdentity& identity = ServerRequestIdentity::Get();
  identity.deviceTypeName = [] {
    switch (GameModel::deviceType) {
      case DeviceType::iOS: return std::string("iOS");
      case DeviceType::editor: return std::string("editor");
      default: return std::string("android");
    }
  };
  identity.appVersion = [] { return GameModel::appVersion; };
  identity.displayServerRequestStrings = [] {
    return ZVDebug::DebugEnabled() && DebugSettings::instance().displayServerRequestStrings;
  };
  ServerVarHooks& vars = ServerVarHooks::Get();
  vars.isAmazonAppStore = [] { return GameModel::isAmazonAppStore; };
  vars.isHuaweiBuild = [] { return GameModel::isHuaweiBuild; };
  vars.isTestMode = [] { return GameModel::isTestMode; };
  vars.appVersion = [] { return GameModel::appVersion; };
  PanelBuildInfo::Get().appVersion = [] { return GameModel::appVersion; };
  ServicesPanelHooks::Get().isGooglePlayGamesPC = [] { return GameModel::isGooglePlayGamesPC; };
  SaveModelHooks& saves = SaveModelHooks::Get();
  saves.isTestMode = [] { return GameModel::isTestMode; };
  saves.loadFromTestSave = [] { return GameModel::loadFromTestSave; };
  HelperFieldHooks::Get().isTestMode = [] { return GameModel::isTestMode; };
}

void InstallStartupServices() {
  StartupServices& services = StartupServices::Get();
  services.prevWasInChallengeMode = [] { return ChallengeTournamentModel::PrevWasInChallengeMode; };
  services.collectAll = [] {
    if (StageLogicController* stage = StageLogicController::instance()) stage->CollectAll();
  };
}

}  // namespace

void InstallStartupHooks() {
  // The game's own layer: interface objects made in code are moved to it by name.
  platform::LayerMask::Define(ZVConst::LAYER_HUD, "HUD");
  InstallBuildFlags();
  ServerVarHooks::Get().openURL = OpenInBrowser;
  LocalizationHooks::Get().openURL = OpenInBrowser;
  ExceptionHandlerScript::hooks() = RunningGameExceptionHooks();
  ExceptionHandlerScript::InstallUnhandledExceptionHook();
  InstallStartupServices();
}
