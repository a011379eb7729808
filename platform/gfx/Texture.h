#pragma once
// Decoded pixels: 8-bit RGBA rows from the top.
#include <cstdint>
#include <vector>

namespace platform {

struct Texture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

}  // namespace platform
