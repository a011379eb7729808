#pragma once
// Knows each asset bundle by id from the document "AssetBundleInfo": its folder, version and
// checksum. Reads the document when it is created, so ids are known before any request.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "foundation/ZVToolScreen.h"

struct AssetBundleInfo {
  std::string bundleID;
  std::string bundleURL;
  int bundleVersion = 0;
  uint32_t bundleCRC = 0;
};

class AssetBundleModel : public Singleton<AssetBundleModel> {
 public:
  static void InitializeModel();
  static const AssetBundleInfo* GetAssetBundleInfo(const std::string& bundleID);
  static std::string GetBundleURL(const std::string& bundleID);
  static std::vector<std::string> GetAllAssetBundleIDs();
  // The bundle folder name per player platform; "" for one without bundles.
  static std::string GetPlatformPath(RuntimePlatform platform);
  // The running platform's, which bundles are always built for: "Android".
  static std::string GetPlatformPath();

  // "file://" + this folder holds the bundle folders; the "StreamingAssets" built-in folder.
  static std::string StreamingAssetsPath();

  std::map<std::string, AssetBundleInfo> allBundleInfos;

 protected:
  void Awake() override { InitializeModel(); }
};
