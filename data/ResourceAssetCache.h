#pragma once
// Built-in assets shared by many scene objects (animation data, backgrounds): loaded once,
// counted per load, owned by scene objects, and released when their owners are gone.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/LWFAsset.h"
#include "data/ResourceAsset.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

class ResourceAssetCache {
 public:
  struct AssetInfo {
    std::string assetPath;
    std::shared_ptr<ResourceAsset> asset;
    int refCount = 1;
  };
  struct OwnershipInfo {
    std::string assetPath;
    std::vector<platform::ObjectId> references;
  };

  static ResourceAssetCache& instance();

  template <typename T = ResourceAsset>
  std::shared_ptr<T> LoadAsset(const std::string& path) {
    return std::dynamic_pointer_cast<T>(LoadAssetObject(path));
  }
  template <typename T = ResourceAsset>
  std::shared_ptr<T> LoadAsset(const LWFAsset& asset) {
    return std::dynamic_pointer_cast<T>(LoadAssetObject(asset));
  }
  template <typename T = ResourceAsset>
  std::shared_ptr<T> LoadAndOwn(const LWFAsset& asset, const platform::Object* owner) {
    auto loaded = LoadAssetObject(asset);
    if (!IsBundled(asset.assetPath)) AddOwnership(asset.GetResourcesPath(), owner);
    return std::dynamic_pointer_cast<T>(loaded);
  }

  void AddOwnership(const std::string& path, const platform::Object* owner);
  void UnloadAsset(const std::string& path, bool forceUnload);
  void UnloadAsset(const LWFAsset& asset) { UnloadAsset(asset.GetResourcesPath(), false); }
  void UnloadAllUnowned();
  void PurgeAssetReferences();

  static bool IsBundled(const std::string& path);

  // Where non-bundled assets come from (built-in resources unless replaced, e.g. in tests).
  ResourceAssetLoader loader = LoadBuiltInAsset;
  platform::Event<> AssetsPurgedDelegate;

  std::map<std::string, AssetInfo, std::less<>> _loadedAssets;
  std::map<std::string, OwnershipInfo, std::less<>> _assetOwnershipMap;

 private:
  std::shared_ptr<ResourceAsset> LoadAssetObject(const std::string& path);
  std::shared_ptr<ResourceAsset> LoadAssetObject(const LWFAsset& asset);
};
