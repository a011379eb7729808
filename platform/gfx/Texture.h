#pragma once
// Decoded pixels: 8-bit RGBA rows from the top.
#include <cstdint>
#include <vector>

namespace platform {

// Names one set of pixels for renderers that upload them once. Never reused within a process; a
// copied texture gets a new one, since its pixels may then change apart from the original's.
class TextureId {
 public:
  TextureId() : value_(Next()) {}
  TextureId(const TextureId&) : value_(Next()) {}
  TextureId& operator=(const TextureId&) {
    value_ = Next();
    return *this;
  }
  uint64_t value() const { return value_; }

 private:
  static uint64_t Next();
  uint64_t value_;
};

struct Texture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  TextureId id = {};
};

}  // namespace platform
