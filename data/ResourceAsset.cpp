/*
 * Wraps the text of a built-in resource in a shared asset; a path with no text gives nullptr.
 */
#include "data/ResourceAsset.h"

#include "platform/io/Resources.h"

std::shared_ptr<ResourceAsset> LoadBuiltInAsset(const std::string& path) {
  auto text = platform::Resources::LoadText(path);
  if (!text) return nullptr;
  return std::make_shared<ResourceAsset>(path, std::move(*text));
}
