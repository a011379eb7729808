#pragma once
// Pixels: 8-bit RGBA rows from the top, decoded up front or, for files, on first use.
#include <cstdint>
#include <functional>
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
  // Mutable for deferred textures, which fill it on first use.
  mutable std::vector<uint8_t> rgba;
  TextureId id = {};
  // A texture read from a file can know its size before its pixels: this reads them, once, the
  // first time EnsurePixels is called (on the main thread, by whoever needs the pixels). A run
  // that never draws never decodes. It returns no pixels on failure, having logged why.
  mutable std::function<std::vector<uint8_t>()> deferredPixels = nullptr;

  // Whether rgba holds width x height pixels, reading deferred ones first.
  bool EnsurePixels() const;
};

}  // namespace platform
