/*
 * Makes colours from hex text or from the hash of a name, blends them, and turns float channels
 * into bytes.
 */
#include "platform/gfx/Color.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Hash.h"

namespace platform {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Clamping comes before the conversion so that a channel above 1 gives 255 instead of wrapping;
// 0.5 gives 127.5, rounded to 128.
uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Six digits fill only three channels, so alpha stays 1.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = HexDigit(hex[i]);
    int lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color Color::FromName(std::string_view name) {
  uint32_t h = Fnv1a32(name);
  // Hue from the hash, fixed saturation and value keep text on it readable.
  float hue = static_cast<float>(h % 360u) / 60.0f;
  // Saturation and value each run from 0.55 to 0.84, taken from other bits of the hash than the
  // low ones.
  float s = 0.55f + static_cast<float>((h >> 9) % 30u) / 100.0f;
  float v = 0.55f + static_cast<float>((h >> 17) % 30u) / 100.0f;
  float c = v * s;
  float x = c * (1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f));
  float m = v - c;
  float rgb[3] = {0, 0, 0};
  int sector = static_cast<int>(hue) % 6;
  // For each sector, which part red, green and blue take: sector 1 is {1, 0, 2}, so red gets x,
  // green c and blue 0.
  static constexpr int kOrder[6][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1},
                                       {2, 1, 0}, {1, 2, 0}, {0, 2, 1}};
  float parts[3] = {c, x, 0.0f};
  for (int i = 0; i < 3; ++i) rgb[i] = parts[kOrder[sector][i]];
  return Color{rgb[0] + m, rgb[1] + m, rgb[2] + m, 1.0f};
}

// The factor is not clamped: values outside 0..1 run past the two ends.
Color Color::Lerp(const Color& from, const Color& to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

uint8_t Color::R8() const {
  return ToByte(r);
}
uint8_t Color::G8() const {
  return ToByte(g);
}
uint8_t Color::B8() const {
  return ToByte(b);
}
uint8_t Color::A8() const {
  return ToByte(a);
}

}  // namespace platform
