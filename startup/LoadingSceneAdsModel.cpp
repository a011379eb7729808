#include "startup/LoadingSceneAdsModel.h"

#include "fairies/AdsModel.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "server/ServerVarHooks.h"
#include "server/ServerVarsModel.h"
#include "startup/GameModel.h"
#include "startup/ZVDebug.h"
#include "ui/PanelBuildInfo.h"

namespace {

// The store page for the whole process: the server variables' update panel and the interface's
// update alert open it from either scene.
const bool kStorePageInstalled = [] {
  // Without the ads model the update panel's button does nothing.
  ServerVarHooks::Get().showRateGamePage = [] {
    if (AdsModel::instance() == nullptr) {
      platform::LogError("ServerVarsModel", "AdsModel.instance is null");
      return;
    }
    LoadingSceneAdsModel::ShowRateGamePage();
  };
  PanelBuildInfo::Get().downloadNewVersion = [] {
    if (ServerVarsModel::instance()) {
      ServerVarsModel::DownloadNewVersionHandler();
    } else {
      LoadingSceneAdsModel::DownloadNewVersionHandler();
    }
  };
  return true;
}();

}  // namespace

void LoadingSceneAdsModel::ShowRateGamePage() {
  std::string url = ServerVarsModel::GetRateGameURL();
  ZVDebug::Log("Opening Rate game page:" + url);
  platform::Services::Browser().OpenUrl(url);
}

std::string LoadingSceneAdsModel::GetAppID() {
  return GameModel::isHuaweiBuild && !GameModel::isAmazonAppStore
             ? GameModel::bundleIdentifierHuawei
             : GameModel::bundleIdentifierProd;
}
