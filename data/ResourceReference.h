#pragma once
// A reference to a built-in resource by its project path; the load path drops the folders up
// to "Resources/" and the extension.
#include <string>

class ResourceReference {
 public:
  ResourceReference() = default;
  explicit ResourceReference(std::string path) : fullPath(std::move(path)) {}

  const std::string& ResourcePath();

  std::string fullPath;
  std::string cachedResourcePath;
};
