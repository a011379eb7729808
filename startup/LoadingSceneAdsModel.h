#pragma once
// The store-page actions available while the loading scene runs, before any server-variables
// model exists.
#include <string>

#include "foundation/Singleton.h"

class LoadingSceneAdsModel : public Singleton<LoadingSceneAdsModel> {
 public:
  static void DownloadNewVersionHandler() { ShowRateGamePage(); }
  static void ShowRateGamePage();
  static std::string GetAppID();
};
