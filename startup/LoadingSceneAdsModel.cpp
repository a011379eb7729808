#include "startup/LoadingSceneAdsModel.h"

#include "platform/services/Services.h"
#include "server/ServerVarsModel.h"
#include "startup/GameModel.h"
#include "startup/ZVDebug.h"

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
