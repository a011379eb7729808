#pragma once
// A reference to one animation asset by its project path.
#include <optional>
#include <string>

class LWFAsset {
 public:
  LWFAsset() = default;
  explicit LWFAsset(std::string path) : assetPath(std::move(path)) {}

  // The load path for built-in resources: the part after the last "Resources/", without the
  // extension; empty for an empty path. Computed once.
  const std::string& GetResourcesPath() const;

  std::string assetPath;

 private:
  mutable std::optional<std::string> resourcesPath_;
};
