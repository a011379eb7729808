#pragma once
// A loaded asset bundle: a folder of asset files, each named by its project path. The bundle
// cache remembers which folders were loaded at which version, as the engine's cache does.
#include <cstdint>
#include <memory>
#include <string>

#include "data/ResourceAsset.h"

class AssetBundle {
 public:
  // Nullptr (and `error` set) when the folder is missing or its checksum differs from a
  // non-zero `crc`.
  static std::shared_ptr<AssetBundle> LoadFromFolder(const std::string& url, uint32_t crc,
                                                     std::string& error);
  std::shared_ptr<ResourceAsset> LoadAsset(const std::string& assetName) const;

  void Unload(bool unloadAllLoadedObjects);
  bool IsUnloaded() const { return unloaded_; }
  const std::string& folder() const { return folder_; }

  static bool IsCached(const std::string& url, int version);
  static void MarkCached(const std::string& url, int version);
  static void ClearCache();

 private:
  std::string folder_;
  bool unloaded_ = false;
};
