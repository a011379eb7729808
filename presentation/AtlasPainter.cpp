/*
 * Works on textures whose rows are stored from the top, while block positions count rows from the
 * bottom, so each copy flips the row index. A set of pieces is loaded one by one, turned where
 * asked and handed to PaintBlock, and ReplaceTexture ends there too. That one function therefore
 * holds the bounds checks and gives the changed texture a new id. The class keeps no state between
 * calls.
 */
#include "presentation/AtlasPainter.h"

#include <cstring>

#include "platform/core/Log.h"
#include "platform/gfx/NamedTextures.h"

namespace {
constexpr std::string_view kLog = "presentation";
constexpr std::string_view kClearFolder = "PlayerPNGs/Clear";

// EnsurePixels has to come before the size test, since a picture with deferred pixels may hold
// none until then. The exact size, four bytes a pixel, is what keeps the copies below inside both
// buffers: a 4x4 picture must hold 64 bytes.
bool HasPixels(const platform::Texture& t) {
  return t.width > 0 && t.height > 0 && t.EnsurePixels() &&
         t.rgba.size() == static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4;
}
}  // namespace

// Dots and slashes are refused as well, so a name such as "../x" cannot lead out of the folder it
// is joined to.
bool AtlasPainter::IsPlainName(std::string_view name) {
  if (name.empty() || name.size() > 96) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_';
    if (!ok) return false;
  }
  return true;
}

bool AtlasPainter::ReplaceTexture(platform::Texture& texture, const platform::Texture& picture) {
  if (texture.width != picture.width || texture.height != picture.height) {
    platform::LogError(kLog, "a " + std::to_string(picture.width) + "x" +
                                 std::to_string(picture.height) + " picture cannot replace a " +
                                 std::to_string(texture.width) + "x" +
                                 std::to_string(texture.height) + " texture");
    return false;
  }
  // With equal sizes a block at (0, 0) covers every pixel; a picture without its pixels is still
  // refused there.
  return PaintBlock(texture, picture, 0, 0);
}

std::optional<platform::Texture> AtlasPainter::LoadBuiltInPicture(const std::string& path) {
  std::string name = path;
  for (char& c : name) {
    if (c == '/') c = '.';
  }
  std::shared_ptr<const platform::Texture> picture = platform::NamedTextures::Find(name);
  if (!picture) return std::nullopt;
  return *picture;
}

platform::Texture AtlasPainter::RotateTexture(const platform::Texture& source) {
  platform::Texture out;
  if (!HasPixels(source)) return out;
  const int w = source.width;
  const int h = source.height;
  out.width = h;
  out.height = w;
  out.rgba.resize(source.rgba.size());
  // Rows are stored from the top; the rule is stated with rows from the bottom.
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      int sx = w - 1 - y;
      int sy = x;
      // For a 10x20 source, result (0, 0) takes sx 9 and sy 0: stored row 19, byte 796. It goes to
      // stored row 9 of the 20x10 result, byte 720.
      size_t from = (static_cast<size_t>(h - 1 - sy) * w + sx) * 4;
      size_t to = (static_cast<size_t>(out.height - 1 - y) * out.width + x) * 4;
      std::memcpy(&out.rgba[to], &source.rgba[from], 4);
    }
  }
  return out;
}

bool AtlasPainter::PaintBlock(platform::Texture& atlas, const platform::Texture& picture, int x,
                              int y) {
  if (!HasPixels(atlas) || !HasPixels(picture)) {
    platform::LogError(kLog, "atlas painting: a picture without its pixels");
    return false;
  }
  // Subtracting x from the width, once x is known not to be negative, cannot overflow as x + width
  // could. In a 16 wide atlas at x 15 one column is left, so a 2 wide picture is refused.
  if (x < 0 || y < 0 || picture.width > atlas.width - x || picture.height > atlas.height - y) {
    platform::LogError(kLog, "atlas painting: a " + std::to_string(picture.width) + "x" +
                                 std::to_string(picture.height) + " picture does not fit at (" +
                                 std::to_string(x) + ", " + std::to_string(y) + ") of a " +
                                 std::to_string(atlas.width) + "x" +
                                 std::to_string(atlas.height) + " atlas");
    return false;
  }
  for (int row = 0; row < picture.height; ++row) {
    // Row `row` from the bottom of the picture lands on atlas row y + row from the bottom.
    size_t from = static_cast<size_t>(picture.height - 1 - row) * picture.width * 4;
    // In a 16 high atlas, a block at y 4 has its bottom row in stored row 11.
    size_t to = (static_cast<size_t>(atlas.height - 1 - (y + row)) * atlas.width + x) * 4;
    std::memcpy(&atlas.rgba[to], &picture.rgba[from], static_cast<size_t>(picture.width) * 4);
  }
  atlas.id = platform::TextureId();  // changed pixels: renderers upload them again
  return true;
}

int AtlasPainter::ApplySetToTexture(std::string_view folder, const std::vector<AtlasPiece>& pieces,
                                    platform::Texture& atlas, const PictureLoader& load) {
  int painted = 0;
  for (const AtlasPiece& piece : pieces) {
    std::string path = std::string(folder) + "/" + piece.name;
    if (!IsPlainName(piece.name)) {
      platform::LogWarning(kLog, "No Texture @ " + path);
      break;
    }
    // An empty loader finds nothing, so the first piece then ends the painting as a missing one.
    std::optional<platform::Texture> picture = load ? load(path) : std::nullopt;
    if (!picture && load) picture = load(std::string(kClearFolder) + "/" + piece.name);
    if (!picture) {
      platform::LogWarning(kLog, "No Texture @ " + path);
      break;
    }
    platform::Texture copy = piece.rotated ? RotateTexture(*picture) : std::move(*picture);
    // A misfit is only left out of the count and the loop goes on, unlike a missing piece; blocks
    // painted before a stop stay in the atlas.
    if (PaintBlock(atlas, copy, piece.x, piece.y)) ++painted;
  }
  return painted;
}
