/*
 * Derives the load path from the project path on first use and caches it. Once the cache is
 * filled, fullPath is no longer read, so later changes to it have no effect.
 */
#include "data/ResourceReference.h"

const std::string& ResourceReference::ResourcePath() {
  if (!cachedResourcePath.empty()) return cachedResourcePath;
  std::string path = fullPath;
  size_t dot = path.rfind('.');
  if (dot != std::string::npos && dot > 0) path.erase(dot);
  size_t resources = path.find("Resources/");
  // 10 is the length of "Resources/".
  if (resources != std::string::npos && resources > 0) path.erase(0, resources + 10);
  cachedResourcePath = std::move(path);
  return cachedResourcePath;
}
