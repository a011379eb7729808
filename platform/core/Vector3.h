/*
 * Value arithmetic on two or three floats: the binary operators build a new vector, and the
 * compound assignments store that result back. Lengths, distances and the tolerant comparison all
 * rest on the sum of squared components.
 */
#pragma once
// Small float vectors for positions, scales and Euler angles (degrees).
#include <cmath>

namespace platform {

struct Vector2 {
  float x = 0;
  float y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // Exact per component: 0 equals -0, and a NaN makes a vector unequal even to itself.
  constexpr bool operator==(const Vector2& o) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }

  constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  // Zero is not checked for: with IEEE floats it gives infinities, or NaN where the component is
  // also 0.
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
  Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
  // Exact comparison; use Approximately for the engine's tolerant equality.
  constexpr bool operator==(const Vector3& o) const = default;

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  constexpr Vector2 xy() const { return {x, y}; }

  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    // t is not clamped: from 2 to 6, 0.25 gives 3 and 1.5 runs past b to 8.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
  // Equal when the squared distance is below 1e-10, as the game's scale guard expects.
  static constexpr bool Approximately(const Vector3& a, const Vector3& b) {
    // In plain distance the limit is about 0.00001: an x difference of 0.000005 squares to 2.5e-11
    // and passes, 0.00002 squares to 4e-10 and does not. Any NaN component gives false.
    return (a - b).SqrMagnitude() < 9.9999994e-11f;
  }
};

}  // namespace platform
