#include "battle/drops/EaseCurve.h"

#include <cstddef>

float EaseCurve::Evaluate(float t) const {
  if (keys.empty()) return t;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    if (t > b.time) continue;
    const float d = b.time - a.time;
    if (d <= 0) return b.value;
    const float u = (t - a.time) / d;
    const float u2 = u * u, u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * d * a.tangent +
           (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * d * b.tangent;
  }
  return keys.back().value;
}
