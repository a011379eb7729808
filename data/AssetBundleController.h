/*
 * Keeps three maps keyed by bundle id, one for each stage of a bundle's life: requests in flight
 * with their waiting callbacks, loaded bundles with their user count, and unloads that are
 * pending. Asynchronous requests answer through callbacks while the engine steps, or at once when
 * the bundle is already loaded. The synchronous asset call needs the bundle to be cached
 * beforehand and gives null until then.
 */
#pragma once
// Loads asset bundles once, shares them between concurrent requests, counts their users,
// hands out single assets, and unloads bundles after a grace period.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/AssetBundle.h"
#include "data/ResourceAsset.h"
#include "foundation/Singleton.h"
#include "platform/core/Routine.h"

class AssetBundleController : public Singleton<AssetBundleController> {
 public:
  using BundleCallback = std::function<void(std::shared_ptr<AssetBundle>)>;
  using ProgressCallback = std::function<void(float)>;
  using AssetCallback = std::function<void(std::shared_ptr<ResourceAsset>)>;

  static constexpr float ASSET_BUNDLE_ALIVE_TIME = 10;

  struct LoadedAssetBundle {
    std::string bundleID;
    std::shared_ptr<AssetBundle> assetBundle;
    // Starts at 1 because the request that brought the bundle in is itself a user; a further
    // request for the loaded bundle raises it.
    int refCount = 1;
    void Ref() { ++refCount; }
    void Unref() { --refCount; }
  };
  struct LoadingOperation {
    std::string bundleID;
    std::vector<BundleCallback> callback;
    std::vector<ProgressCallback> progress;
    // Starts at 1 for the request that opened the operation. Two requests in one frame leave the
    // loaded bundle with a refCount of 2, although it was loaded once.
    int count = 1;
  };
  struct UnloadingOperation {
    std::string bundleID;
    bool unloadLoadedAssets = false;
    double unloadTime = 0;
    platform::RoutineHandle unloadRoutine;
  };

  static bool IsBundleCached(const std::string& bundleID);

  std::shared_ptr<ResourceAsset> LoadAsset(const std::string& bundleID,
                                           const std::string& assetName);
  void LoadAssetAsync(const std::string& bundleID, const std::string& assetName,
                      AssetCallback callback);
  std::shared_ptr<AssetBundle> LoadAssetBundleFromCache(const std::string& bundleID);
  // A failed load calls back with null, so callbacks must check their argument. The callback may
  // also run before this call returns.
  void DownloadAssetBundle(const std::string& bundleID, BundleCallback callback,
                           ProgressCallback progress = nullptr);
  void UnloadAssetBundle(const std::string& bundleID, bool unloadLoadedAssets,
                         bool forceUnloadImmediately);
  void UnloadAssetBundle(const std::shared_ptr<AssetBundle>& bundle, bool unloadLoadedAssets,
                         bool forceUnloadImmediately);
  void GetAssetBundleDownloadSize(const std::string& bundleID,
                                  std::function<void(int64_t)> callback);

  std::map<std::string, LoadedAssetBundle> loadedAssetBundles;
  std::map<std::string, LoadingOperation> loadingOperations;
  std::map<std::string, UnloadingOperation> unloadingOperations;

 protected:
  void OnDestroy() override;

 private:
  // Takes its id and callbacks by value, so a routine that runs on after the caller has returned
  // does not depend on the caller's strings.
  platform::Routine DownloadOrLoadBundleFromCache(std::string bundleID, BundleCallback callback,
                                                  ProgressCallback progress, bool async);
  platform::Routine LoadAssetFromBundle(std::shared_ptr<AssetBundle> bundle, std::string assetName,
                                        AssetCallback callback);
  platform::Routine UnloadAfterDelay(std::string bundleID, double seconds);
  void StartBundleRoutine(const std::string& bundleID, BundleCallback callback,
                          ProgressCallback progress, bool async);
};
