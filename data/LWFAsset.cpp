/*
 * Derives an asset's load path from its project path on the first call and keeps it, so later
 * changes of assetPath have no effect.
 */
#include "data/LWFAsset.h"

const std::string& LWFAsset::GetResourcesPath() const {
  if (resourcesPath_) return *resourcesPath_;
  std::string path;
  if (!assetPath.empty()) {
    static constexpr std::string_view kMarker = "Resources/";
    size_t at = assetPath.rfind(kMarker);
    path = at == std::string::npos ? assetPath : assetPath.substr(at + kMarker.size());
    size_t dot = path.rfind('.');
    if (dot != std::string::npos) path.erase(dot);
  }
  resourcesPath_ = std::move(path);
  return *resourcesPath_;
}
