/*
 * Resolves icon names against one process-wide list of collection names; the collections are
 * looked up by name on every call, so no pointers to them are kept here.
 */
#include "platform/ui/InlineSprites.h"

#include "platform/gfx/SpriteCollection.h"

namespace platform::InlineSprites {
namespace {
std::vector<std::string>& Collections() {
  static std::vector<std::string> names;
  return names;
}
}  // namespace

void SetCollections(std::vector<std::string> names) {
  Collections() = std::move(names);
}

const SpriteFrame* Find(std::string_view name) {
  for (const std::string& collectionName : Collections()) {
    SpriteCollection* collection = SpriteCollection::Get(collectionName);
    // An open collection would take any name and has no pictures to show for it.
    if (collection->isOpen() || !collection->HasFrame(name)) continue;
    // A name whose frame comes back null does not end the search; the next collection is tried.
    if (const SpriteFrame* frame = collection->Frame(collection->GetSpriteIdByName(name))) {
      return frame;
    }
  }
  return nullptr;
}

bool AllLoaded() {
  // The loop below would pass an empty list, so that case is answered first.
  if (Collections().empty()) return false;
  for (const std::string& collectionName : Collections()) {
    const SpriteCollection* collection = SpriteCollection::Find(collectionName);
    if (collection == nullptr || !collection->atlas()) return false;
  }
  return true;
}

}  // namespace platform::InlineSprites
