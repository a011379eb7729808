/*
 * Keeps one shared asset per load path with a count of its loads, and separately the ids of the
 * scene objects that own the path. A bundled LWFAsset goes to AssetBundleController instead and is
 * neither counted nor unloaded here. UnloadAsset drops an entry when its count falls below 1 or
 * when forced, while UnloadAllUnowned goes by living owners alone and ignores the count.
 */
#include "data/ResourceAssetCache.h"

#include "data/AssetBundleController.h"
#include "platform/core/Log.h"

namespace {
constexpr std::string_view kBundledAssetsPathRoot = "Assets/BundledAssets";
constexpr std::string_view kLwfBundle = "lwf";
}  // namespace

ResourceAssetCache& ResourceAssetCache::instance() {
  static ResourceAssetCache cache;
  return cache;
}

bool ResourceAssetCache::IsBundled(const std::string& path) {
  return path.find(kBundledAssetsPathRoot) != std::string::npos;
}

std::shared_ptr<ResourceAsset> ResourceAssetCache::LoadAssetObject(const std::string& path) {
  if (path.empty()) return nullptr;
  auto found = _loadedAssets.find(path);
  if (found != _loadedAssets.end()) {
    AssetInfo& info = found->second;
    ++info.refCount;
    // An asset unloaded elsewhere is loaded afresh and its count restarts at 1, because the
    // earlier loads counted the dead object. If the loader gives nothing, the entry stays with a
    // null asset and the next load tries again.
    if (!info.asset || info.asset->IsUnloaded()) {
      info.asset = loader(path);
      info.refCount = 1;
    }
    return info.asset;
  }
  auto asset = loader(path);
  if (!asset) return nullptr;
  _loadedAssets.emplace(path, AssetInfo{path, asset, 1});
  return asset;
}

std::shared_ptr<ResourceAsset> ResourceAssetCache::LoadAssetObject(const LWFAsset& asset) {
  if (IsBundled(asset.assetPath)) {
    AssetBundleController* controller = AssetBundleController::instance();
    return controller ? controller->LoadAsset(std::string(kLwfBundle), asset.assetPath) : nullptr;
  }
  return LoadAssetObject(asset.GetResourcesPath());
}

void ResourceAssetCache::AddOwnership(const std::string& path, const platform::Object* owner) {
  if (owner == nullptr) return;
  OwnershipInfo& info = _assetOwnershipMap[path];
  info.assetPath = path;
  // An owner is listed once per path, however often it is added.
  for (const auto& id : info.references) {
    if (id == owner->id()) return;
  }
  info.references.push_back(owner->id());
}

void ResourceAssetCache::UnloadAsset(const std::string& path, bool forceUnload) {
  if (IsBundled(path)) return;
  auto found = _loadedAssets.find(path);
  if (found == _loadedAssets.end()) {
    platform::LogWarning("ResourceAssetCache",
                         "ResourceAssetCache - Trying to unload asset that is not loaded: " + path);
    return;
  }
  AssetInfo& info = found->second;
  --info.refCount;
  if (forceUnload || info.refCount < 1) {
    // Unload frees the bytes for everyone who still holds the pointer, not just for the cache.
    if (info.asset) info.asset->Unload();
    _loadedAssets.erase(found);
  }
}

void ResourceAssetCache::UnloadAllUnowned() {
  std::vector<std::string> unowned;
  for (auto& [path, info] : _assetOwnershipMap) {
    auto& refs = info.references;
    // Walking backwards keeps the indexes still to be visited valid after an erase.
    for (size_t i = refs.size(); i-- > 0;) {
      if (platform::Object::Find(refs[i]) == nullptr)
        refs.erase(refs.begin() + static_cast<long>(i));
    }
    if (!refs.empty()) continue;
    // Map entries are erased after the loop, since erasing one here would invalidate the iterator
    // the loop stands on.
    unowned.push_back(path);
    if (_loadedAssets.count(path)) UnloadAsset(path, true);
  }
  for (const auto& path : unowned) _assetOwnershipMap.erase(path);
}

void ResourceAssetCache::PurgeAssetReferences() {
  // Drops the cache's references without unloading, so holders keep usable assets; handlers of the
  // event already see both maps empty.
  _loadedAssets.clear();
  _assetOwnershipMap.clear();
  AssetsPurgedDelegate.Invoke();
}
