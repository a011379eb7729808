/*
 * Registers the pictures of a folder as named textures or, where a layout shares their stem, as
 * sprite collections. RegisterAll first sorts the directory entries into two maps keyed by stem,
 * reports layouts that have no picture, then takes each picture through a header check, a texture
 * with pending pixels and, if there is a layout, the atlas parser. A failure drops only the entry
 * concerned and the walk goes on. What outlives the call sits in the two registries and in the
 * closures the textures carry.
 */
#include "platform/gfx/SpriteSheetFolder.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/gfx/ImageFile.h"
#include "platform/gfx/NamedTextures.h"
#include "platform/gfx/SpriteAtlas.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/BuildPaths.h"
#include "platform/io/StreamText.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr std::string_view kCategory = "Art";
// Larger than any texture a renderer takes; a header claiming more is damaged.
constexpr uint32_t kMaxSide = 16384;

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text = ReadStreamText(in);
  // Reaching the end of a file can set eofbit and failbit but not badbit, so only bad() tells a
  // real read error from a normal finish.
  if (in.bad()) return std::nullopt;
  return text;
}

// The size a PNG's header states: the signature, then the IHDR chunk with width and height.
std::optional<std::pair<int, int>> PngSize(const fs::path& path) {
  static constexpr std::array<unsigned char, 16> kStart = {
      0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 24> head{};
  // A file shorter than 24 bytes fails here, so head is full before word() indexes it.
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  if (!std::equal(kStart.begin(), kStart.end(), head.begin())) return std::nullopt;
  auto word = [&](size_t at) {
    // Big-endian: the bytes 0, 0, 1, 0 give 256. Widening before the shift keeps a top byte of 128
    // or more from overflowing int.
    return uint32_t{head[at]} << 24 | uint32_t{head[at + 1]} << 16 | uint32_t{head[at + 2]} << 8 |
           uint32_t{head[at + 3]};
  };
  uint32_t w = word(16), h = word(20);
  // Checked while still unsigned, so the casts to int below cannot overflow.
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return std::nullopt;
  return std::make_pair(static_cast<int>(w), static_cast<int>(h));
}

// A texture of the stated size whose pixels are read from the file when first needed.
std::shared_ptr<Texture> DeferredTexture(const fs::path& path, int width, int height) {
  auto texture = std::make_shared<Texture>();
  texture->width = width;
  texture->height = height;
  // The closure runs long after this call, so it owns copies of the path and size.
  texture->deferredPixels = [file = path.string(), width, height]() -> std::vector<uint8_t> {
    std::shared_ptr<Texture> decoded = LoadImageFile(file);
    if (!decoded) {
      LogError(kCategory, "Could not read the pixels of " + file + "; it draws nothing");
      return {};
    }
    // The texture keeps its registered width and height, so pixels of another size would be read
    // with the wrong row length.
    if (decoded->width != width || decoded->height != height) {
      LogError(kCategory, file + " changed size since it was registered; it draws nothing");
      return {};
    }
    return std::move(decoded->rgba);
  };
  return texture;
}

}  // namespace

fs::path SpriteSheetFolder::DefaultFolder() {
  return fs::path(BuildPaths::ArtDir());
}

SpriteSheetFolder::Counts SpriteSheetFolder::RegisterAll(const fs::path& folder) {
  Counts counts;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    LogError(kCategory, "No art folder at " + folder.string() + "; sprites show stand-ins");
    return counts;
  }
  // Name order, so a run registers the same way whatever order the folder lists in.
  std::map<std::string, fs::path> pictures, layouts;
  // increment(ec) reports a failure instead of throwing; the iterator then equals end, and the
  // entries gathered so far are still registered.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const fs::path& p = it->path();
    if (p.extension() == ".png") pictures[p.stem().string()] = p;
    if (p.extension() == ".json") layouts[p.stem().string()] = p;
  }
  if (ec) LogError(kCategory, "Could not list all of " + folder.string() + ": " + ec.message());

  for (const auto& [name, layoutPath] : layouts) {
    if (!pictures.contains(name)) {
      LogError(kCategory, "Layout " + layoutPath.string() + " has no " + name + ".png; skipped");
      ++counts.skipped;
    }
  }
  for (const auto& [name, picturePath] : pictures) {
    auto size = PngSize(picturePath);
    if (!size) {
      LogError(kCategory, picturePath.string() + " is not a PNG picture; skipped");
      ++counts.skipped;
      continue;
    }
    std::shared_ptr<Texture> texture = DeferredTexture(picturePath, size->first, size->second);
    auto layoutPath = layouts.find(name);
    if (layoutPath == layouts.end()) {
      NamedTextures::Register(name, std::move(texture));
      ++counts.textures;
      continue;
    }
    std::optional<std::string> layout = ReadFile(layoutPath->second);
    // This text stands when ReadFile fails, since FromLayout is then not called.
    std::string error = "it could not be read";
    std::shared_ptr<SpriteAtlas> atlas =
        layout ? SpriteAtlas::FromLayout(*layout, std::move(texture), &error) : nullptr;
    // The picture is not registered as a plain texture either, so a sheet with a bad layout counts
    // once, as skipped.
    if (!atlas) {
      LogError(kCategory, "Sprite sheet " + name + " skipped: its layout " +
                              layoutPath->second.string() + " does not fit: " + error);
      ++counts.skipped;
      continue;
    }
    SpriteCollection::Register(name, std::move(atlas));
    ++counts.collections;
  }
  return counts;
}

}  // namespace platform
