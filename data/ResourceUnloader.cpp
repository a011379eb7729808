/*
 * Unloads each listed asset when the component is destroyed, even if others still hold it; null
 * entries are skipped.
 */
#include "data/ResourceUnloader.h"

void ResourceUnloader::OnDestroy() {
  for (const auto& resource : resources) {
    if (resource) resource->Unload();
  }
}
