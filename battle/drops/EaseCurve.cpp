#include "battle/drops/EaseCurve.h"

#include <cstddef>

EaseCurve::EaseCurve(std::initializer_list<Key> k) : keys_(k) {
  for (std::size_t i = 0; i + 1 < keys_.size(); ++i) {
    if (!(keys_[i].time <= keys_[i + 1].time)) rising_ = false;  // NaN too
  }
}

float EaseCurve::Evaluate(float t) const {
  if (keys_.empty()) return t;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time || keys_.size() < 2) return keys_.back().value;  // (NaN, one key)
  // The piece is the first whose end is not before t. With rising times, the last piece
  // (most of a flight's frames) is known by one comparison.
  std::size_t i = keys_.size() - 2;
  if (!rising_ || !(t > keys_[i].time)) {
    i = 0;
    while (i + 2 < keys_.size() && t > keys_[i + 1].time) ++i;
  }
  const Key& a = keys_[i];
  const Key& b = keys_[i + 1];
  const float d = b.time - a.time;
  if (d <= 0) return b.value;
  const float u = (t - a.time) / d;
  const float u2 = u * u, u3 = u2 * u;
  return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * d * a.tangent +
         (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * d * b.tangent;
}
