#pragma once
// Paints equipment looks into a character's texture atlas: each piece's picture goes to its
// atlas block (lower-left corner, rows counted from the bottom), turned a quarter clockwise when
// the atlas keeps it turned. Sizes and bounds are checked: a picture that does not fit paints
// nothing and is logged.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Texture.h"

struct AtlasPiece {
  std::string name;  // also the picture's file name
  int x = 0;         // the atlas pixel of its lower-left corner
  int y = 0;
  bool rotated = false;
};

class AtlasPainter {
 public:
  // A picture by resource path; none when there is no such picture.
  using PictureLoader = std::function<std::optional<platform::Texture>(const std::string& path)>;

  // Turns a picture a quarter clockwise: width and height swap, and the result's pixel at column
  // x, row y (from the bottom) is the source's at column w - 1 - y, row x.
  static platform::Texture RotateTexture(const platform::Texture& source);
  // Writes the picture as a block at (x, y); false (nothing written, logged) when it does not fit.
  static bool PaintBlock(platform::Texture& atlas, const platform::Texture& picture, int x, int y);
  // Paints every piece in order from folder + "/" + name, else "PlayerPNGs/Clear/" + name; a
  // piece missing in both stops the painting there ("No Texture @ ..."). How many were painted.
  static int ApplySetToTexture(std::string_view folder, const std::vector<AtlasPiece>& pieces,
                               platform::Texture& atlas, const PictureLoader& load);
  // Only plain names (letters, digits, "_") make paths.
  static bool IsPlainName(std::string_view name);
  // Copies the picture over the whole texture, which must be of its size; false (nothing
  // changed, logged) otherwise. Renderers upload the new pixels.
  static bool ReplaceTexture(platform::Texture& texture, const platform::Texture& picture);
  // A built-in picture by resource path ("PlayerPNGs/Slash/Slash_Fire"): the art folder's
  // picture of that name with dots for the path's slashes. The copy reads its pixels on first
  // use and keeps them to itself, so they go with it. None when there is no such picture.
  static std::optional<platform::Texture> LoadBuiltInPicture(const std::string& path);
};
