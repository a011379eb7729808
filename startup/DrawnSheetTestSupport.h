#pragma once
// One sheet of the build's art registered on its own, as the loaded game registers it, for a
// test whose pictures must be the drawn ones whatever ran before it in the process.
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/gfx/SpriteSheetFolder.h"

namespace startup_test {

// Whether the sheet `collection` of the art folder is registered now, read through links in
// `folder` (the test's own, empty); the other sheets are left as they are.
inline bool RegisterDrawnSheet(const std::filesystem::path& folder, const std::string& collection) {
  const std::filesystem::path art = platform::SpriteSheetFolder::DefaultFolder();
  for (const char* extension : {".png", ".json"}) {
    const std::string file = collection + extension;
    std::error_code ec;
    std::filesystem::create_symlink(art / file, folder / file, ec);
    if (ec) return false;
  }
  return platform::SpriteSheetFolder::RegisterAll(folder).collections == 1;
}

}  // namespace startup_test
