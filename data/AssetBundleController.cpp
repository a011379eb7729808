/*
 * Loads asset bundles by id, shares each loaded one between its requesters and unloads it after a
 * delay. All requests go through one routine, which answers from the loaded map, joins a load
 * already running or starts a new one; the asset methods build on that answer. Three maps keyed by
 * bundle id carry the state: loaded bundles, running loads and pending unloads. Routines may pause
 * for a frame or longer, so they look their entries up again after a wait. Callbacks may run
 * before the requesting call returns.
 */
#include "data/AssetBundleController.h"

#include "data/AssetBundleModel.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

// Uses the bundle ids the model reads in its Awake.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("AssetBundleModel"), AssetBundleController);

namespace {
constexpr std::string_view kLog = "AssetBundleController";

// Looks for the path anywhere in the address, so a scheme in front of it doesn't matter.
bool InStreamingAssets(const std::string& url) {
  return url.find(AssetBundleModel::StreamingAssetsPath()) != std::string::npos;
}
}  // namespace

// Tells whether the bundle is marked at its current version, not whether it is loaded now. An
// unknown id gives false.
bool AssetBundleController::IsBundleCached(const std::string& bundleID) {
  const AssetBundleInfo* info = AssetBundleModel::GetAssetBundleInfo(bundleID);
  return info != nullptr &&
         AssetBundle::IsCached(AssetBundleModel::GetBundleURL(bundleID), info->bundleVersion);
}

void AssetBundleController::StartBundleRoutine(const std::string& bundleID, BundleCallback callback,
                                               ProgressCallback progress, bool async) {
  StartRoutine(
      DownloadOrLoadBundleFromCache(bundleID, std::move(callback), std::move(progress), async));
}

// The arguments are taken by value because the routine can outlive the caller's strings and
// callbacks; a reference could dangle after the wait.
platform::Routine AssetBundleController::DownloadOrLoadBundleFromCache(std::string bundleID,
                                                                       BundleCallback callback,
                                                                       ProgressCallback progress,
                                                                       bool async) {
  const AssetBundleInfo* info = AssetBundleModel::GetAssetBundleInfo(bundleID);
  if (info == nullptr) {
    platform::LogError(kLog, bundleID + " does not exist");
    // An unknown id still gets an answer, a null bundle, so the requester isn't left waiting.
    if (callback) callback(nullptr);
    co_return;
  }
  if (auto loaded = loadedAssetBundles.find(bundleID); loaded != loadedAssetBundles.end()) {
    auto bundle = loaded->second.assetBundle;
    // A bundle may have been unloaded through its own pointer while still listed here. Such an
    // entry is dropped and the bundle is loaded afresh below.
    if (bundle && !bundle->IsUnloaded()) {
      ++loaded->second.refCount;
      if (progress) progress(1.0f);
      if (callback) callback(bundle);
      co_return;
    }
    loadedAssetBundles.erase(loaded);
  }
  // A second request for a bundle still loading only adds its callbacks to the first one's entry,
  // so the folder is read once and everyone gets the same bundle.
  if (auto running = loadingOperations.find(bundleID); running != loadingOperations.end()) {
    ++running->second.count;
    running->second.callback.push_back(std::move(callback));
    running->second.progress.push_back(std::move(progress));
    co_return;
  }
  // Must be entered before the wait below, as requests made during that frame find the running
  // load through it.
  loadingOperations[bundleID] =
      LoadingOperation{bundleID, {std::move(callback)}, {std::move(progress)}, 1};
  std::string url = AssetBundleModel::GetBundleURL(bundleID);
  // The values needed later are copied before the wait, so nothing after it relies on the info
  // pointer.
  int version = info->bundleVersion;
  uint32_t crc = info->bundleCRC;
  std::string error;
  std::shared_ptr<AssetBundle> bundle;
  // Only a first load from the streaming assets waits a frame. After a successful one the mark is
  // set, and later loads at that version finish within the call that starts them.
  if (InStreamingAssets(url) && !AssetBundle::IsCached(url, version)) {
    // Putting the bundle into the cache completes on a later frame.
    co_await platform::NextFrame{};
    bundle = AssetBundle::LoadFromFolder(url, crc, error);
    if (bundle) AssetBundle::MarkCached(url, version);
  } else {
    (void)async;  // a local folder is read at once: there is no download progress to report
    bundle = AssetBundle::LoadFromFolder(url, crc, error);
  }
  if (!error.empty()) platform::LogError(kLog, error);
  // The entry is moved out and erased before any callback runs. A callback that asks for the same
  // bundle then finds it loaded, or starts a new load after a failure, instead of joining a list
  // that is already being answered.
  LoadingOperation operation = std::move(loadingOperations[bundleID]);
  loadingOperations.erase(bundleID);
  if (bundle) {
    // The count starts at the number of requests this load served: one that started it and two
    // that joined make 3.
    loadedAssetBundles[bundleID] = LoadedAssetBundle{bundleID, bundle, operation.count};
  } else {
    platform::LogError(kLog, "Failed to load asset bundle: " + bundleID);
  }
  // Progress reaches 1 for everyone before the first answer, and it does so after a failed load as
  // well; only the null bundle in the answer tells failure.
  for (auto& report : operation.progress) {
    if (report) report(1.0f);
  }
  for (auto& answer : operation.callback) {
    if (answer) answer(bundle);
  }
}

// Gives the bundle only if it can be had within this call. The result is null for an unknown id or
// a failed load, and also when the load must wait a frame or is already running; that load carries
// on, so a later call can succeed.
std::shared_ptr<AssetBundle> AssetBundleController::LoadAssetBundleFromCache(
    const std::string& bundleID) {
  // The routine answers before Start returns unless it has to wait; a late answer is dropped.
  auto delivered = std::make_shared<std::shared_ptr<AssetBundle>>();
  // Both values are shared with the callback because it may run after this method has returned,
  // when plain locals would be gone.
  auto open = std::make_shared<bool>(true);
  StartBundleRoutine(
      bundleID,
      [delivered, open](std::shared_ptr<AssetBundle> bundle) {
        if (*open) *delivered = std::move(bundle);
      },
      nullptr, false);
  *open = false;
  return *delivered;
}

void AssetBundleController::DownloadAssetBundle(const std::string& bundleID,
                                                BundleCallback callback,
                                                ProgressCallback progress) {
  StartBundleRoutine(bundleID, std::move(callback), std::move(progress), true);
}

// Null can mean that the bundle isn't ready yet as well as that the asset is missing, since the
// bundle is only taken if it is available at once.
std::shared_ptr<ResourceAsset> AssetBundleController::LoadAsset(const std::string& bundleID,
                                                                const std::string& assetName) {
  auto bundle = LoadAssetBundleFromCache(bundleID);
  if (!bundle) return nullptr;
  return bundle->LoadAsset(assetName);
}

void AssetBundleController::LoadAssetAsync(const std::string& bundleID,
                                           const std::string& assetName, AssetCallback callback) {
  // The handle is checked again when the bundle arrives, because the controller may be gone by
  // then. In that case, or without a bundle, the asset callback isn't called.
  platform::Handle<AssetBundleController> self(this);
  DownloadAssetBundle(bundleID, [self, assetName, callback](std::shared_ptr<AssetBundle> bundle) {
    AssetBundleController* controller = self.Get();
    if (!bundle || controller == nullptr) return;
    controller->StartRoutine(controller->LoadAssetFromBundle(bundle, assetName, callback));
  });
}

// Holding the shared pointer by value keeps the bundle object alive over the frame. If it is
// unloaded meanwhile, the callback gets a null asset.
platform::Routine AssetBundleController::LoadAssetFromBundle(std::shared_ptr<AssetBundle> bundle,
                                                             std::string assetName,
                                                             AssetCallback callback) {
  co_await platform::NextFrame{};  // the asynchronous asset load finishes on a later frame
  auto asset = bundle->LoadAsset(assetName);
  if (callback) callback(asset);
}

// Schedules the unload rather than doing it here. Repeated requests for one id merge: the first
// sets the deadline, later ones keep it unless they force it, and one request to unload the assets
// too is enough for all.
void AssetBundleController::UnloadAssetBundle(const std::string& bundleID, bool unloadLoadedAssets,
                                              bool forceUnloadImmediately) {
  double now = platform::Time::timeAsDouble();
  auto found = unloadingOperations.find(bundleID);
  if (found != unloadingOperations.end()) {
    found->second.unloadLoadedAssets = found->second.unloadLoadedAssets || unloadLoadedAssets;
    // A deadline of zero lies in the past, so the remaining time below isn't positive and the
    // routine waits just one frame.
    if (forceUnloadImmediately) found->second.unloadTime = 0;
  } else {
    found =
        unloadingOperations
            .emplace(bundleID,
                     UnloadingOperation{bundleID,
                                        unloadLoadedAssets,
                                        forceUnloadImmediately ? 0 : now + ASSET_BUNDLE_ALIVE_TIME,
                                        {}})
            .first;
  }
  // The earlier wait is replaced, so that one routine runs per id. The new one gets only the time
  // left: with the deadline at 100 and a second request at 40, it waits 60, not the full delay
  // again.
  StopRoutine(found->second.unloadRoutine);
  found->second.unloadRoutine =
      StartRoutine(UnloadAfterDelay(bundleID, found->second.unloadTime - now));
}

platform::Routine AssetBundleController::UnloadAfterDelay(std::string bundleID, double seconds) {
  if (seconds > 0) {
    co_await platform::WaitForSeconds{seconds};
  } else {
    co_await platform::NextFrame{};
  }
  bool unloadAssets = false;
  // Looked up after the wait, so it sees the merged choice of all requests.
  if (auto op = unloadingOperations.find(bundleID); op != unloadingOperations.end()) {
    unloadAssets = op->second.unloadLoadedAssets;
  }
  if (auto loaded = loadedAssetBundles.find(bundleID); loaded != loadedAssetBundles.end()) {
    if (loaded->second.assetBundle) loaded->second.assetBundle->Unload(unloadAssets);
    loadedAssetBundles.erase(loaded);
  }
  // Removed last, and also when no such bundle was loaded, so that the next request starts with a
  // fresh deadline.
  unloadingOperations.erase(bundleID);
}

// Finds the id by the bundle's identity and takes the delayed path above. A bundle that isn't
// listed here has no id to schedule under and is unloaded at once.
void AssetBundleController::UnloadAssetBundle(const std::shared_ptr<AssetBundle>& bundle,
                                              bool unloadLoadedAssets,
                                              bool forceUnloadImmediately) {
  if (!bundle) return;
  for (const auto& [id, loaded] : loadedAssetBundles) {
    if (loaded.assetBundle == bundle) {
      UnloadAssetBundle(std::string(id), unloadLoadedAssets, forceUnloadImmediately);
      return;
    }
  }
  bundle->Unload(unloadLoadedAssets);
}

void AssetBundleController::GetAssetBundleDownloadSize(const std::string& bundleID,
                                                       std::function<void(int64_t)> callback) {
  if (AssetBundleModel::GetAssetBundleInfo(bundleID) == nullptr) {
    platform::LogError(kLog, bundleID + " does not exist");
    if (callback) callback(0);
    return;
  }
  // Every bundle lives in the local streaming-assets folder: nothing is left to download.
  if (callback) callback(0);
}

// Others may still hold these bundles, so they are marked unloaded rather than just dropped with
// the map; a holder's later LoadAsset then gives null.
void AssetBundleController::OnDestroy() {
  for (auto& [id, loaded] : loadedAssetBundles) {
    if (loaded.assetBundle && !loaded.assetBundle->IsUnloaded()) loaded.assetBundle->Unload(false);
  }
}
