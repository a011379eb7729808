#include "presentation/LWFSprite.h"

#include "data/ResourceAssetCache.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

bool LWFSprite::LoadLWF() {
  UnloadLWF();
  ResourceAssetCache& cache = ResourceAssetCache::instance();
  auto load = [&](const LWFAsset& asset) {
    if (asset.assetPath.empty()) return std::shared_ptr<ResourceAsset>{};
    auto loaded = cache.LoadAndOwn(asset, gameObject());
    if (loaded) loaded_.push_back(asset);
    return loaded;
  };
  animationData_ = load(animationAsset);
  for (const LWFAsset& texture : textureAssets) load(texture);
  load(flagAsset);
  if (!animationData_) {
    platform::LogError("presentation",
                       "animation data not found: " + animationAsset.GetResourcesPath());
  }
  return animationData_ != nullptr;
}

void LWFSprite::UnloadLWF() {
  ResourceAssetCache& cache = ResourceAssetCache::instance();
  for (const LWFAsset& asset : loaded_) cache.UnloadAsset(asset);
  loaded_.clear();
  animationData_.reset();
}

platform::VectorAnimation* LWFSprite::animation() {
  auto* player = GetComponent<platform::VectorAnimation>();
  return player ? player : gameObject()->AddComponent<platform::VectorAnimation>();
}

void LWFSprite::OnDestroy() {
  // Owned assets are collected by the cache once the owner is gone; nothing to release here.
  loaded_.clear();
  animationData_.reset();
}
