#pragma once
// RGBA colour with float channels in 0..1, as sprites, labels and fades use it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  // "#RRGGBB" or "#RRGGBBAA" (the leading '#' is optional); none for anything else.
  static std::optional<Color> FromHex(std::string_view hex);
  // A stable, fairly saturated colour picked from a name, so stand-in art is recognisable.
  static Color FromName(std::string_view name);

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  bool operator==(const Color& o) const = default;

  static Color Lerp(const Color& from, const Color& to, float t);
  // Channels as bytes, clamped.
  uint8_t R8() const;
  uint8_t G8() const;
  uint8_t B8() const;
  uint8_t A8() const;
};

}  // namespace platform
