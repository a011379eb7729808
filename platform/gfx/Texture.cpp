#include "platform/gfx/Texture.h"

#include <atomic>

namespace platform {

uint64_t TextureId::Next() {
  // Images are decoded on worker threads too.
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

bool Texture::EnsurePixels() const {
  if (deferredPixels) {
    // Taken out first: a failed read is not retried every frame.
    auto read = std::move(deferredPixels);
    deferredPixels = nullptr;
    rgba = read();
  }
  return width > 0 && height > 0 && rgba.size() >= static_cast<size_t>(width) * height * 4;
}

}  // namespace platform
