#pragma once
// A loaded built-in asset: its load path and bytes. Typed assets derive from it; an unloaded
// asset counts as destroyed for everyone still holding it.
#include <functional>
#include <memory>
#include <string>

class ResourceAsset {
 public:
  ResourceAsset(std::string path, std::string bytes)
      : path_(std::move(path)), bytes_(std::move(bytes)) {}
  virtual ~ResourceAsset() = default;

  const std::string& path() const { return path_; }
  const std::string& bytes() const { return bytes_; }
  bool IsUnloaded() const { return unloaded_; }
  // The engine's unload of a single asset: frees its data.
  void Unload() {
    unloaded_ = true;
    bytes_.clear();
    bytes_.shrink_to_fit();
  }

 private:
  std::string path_;
  std::string bytes_;
  bool unloaded_ = false;
};

// Loads a built-in asset by load path ("Backgrounds/Forest" finds Backgrounds/Forest.*);
// nullptr when there is none. Replaceable so other asset kinds can be produced.
using ResourceAssetLoader = std::function<std::shared_ptr<ResourceAsset>(const std::string&)>;
std::shared_ptr<ResourceAsset> LoadBuiltInAsset(const std::string& path);
