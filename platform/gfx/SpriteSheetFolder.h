#pragma once
// The art of a folder: every <Name>.png with a <Name>.json layout beside it (SpriteAtlas.h)
// becomes the sprite collection <Name>, every other PNG the named texture <Name>
// (NamedTextures.h). Only the layouts and the PNG headers are read here; the pixels are read the
// first time something draws them (Texture::deferredPixels), so start-up stays cheap and a run
// without a window never decodes. A file that does not read is logged and skipped.
#include <filesystem>

namespace platform {

class SpriteSheetFolder {
 public:
  struct Counts {
    int collections = 0;
    int textures = 0;
    int skipped = 0;
  };

  // The folder the build draws the art into (BuildPaths::ArtDir).
  static std::filesystem::path DefaultFolder();
  // Registers the folder's sheets and textures in name order, replacing those of the same names.
  static Counts RegisterAll(const std::filesystem::path& folder);
};

}  // namespace platform
