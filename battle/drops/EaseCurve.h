#pragma once
// An ease curve of keys (time, value, tangent) joined by cubic Hermite pieces; each key's in- and
// out-tangents are equal. Times outside the keys take the end values.
#include <initializer_list>
#include <vector>

struct EaseCurve {
  struct Key {
    float time, value, tangent;
  };
  std::vector<Key> keys;

  EaseCurve() = default;
  EaseCurve(std::initializer_list<Key> k) : keys(k) {}
  float Evaluate(float t) const;
};
