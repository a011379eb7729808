/*
 * Compares EaseCurve::Evaluate, bit for bit, with a plain walk over the same keys. The reference
 * function reads the keys back from each curve, so both sides work on identical data. A grid of
 * points is run through rising, repeated, unordered, single and absent keys.
 */
#include "battle/drops/EaseCurve.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "battle/drops/DroppedItem.h"

namespace {

// The piece found by walking from the first key, as the curve is defined; the curve finds it by
// halving when its times rise, and must give the same bits.
float PlainEaseCurveValue(const std::vector<EaseCurve::Key>& keys, float t) {
  if (keys.empty()) return t;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    const EaseCurve::Key& a = keys[i];
    const EaseCurve::Key& b = keys[i + 1];
    // A piece owns its end time: with the key at 0.5 given twice, t = 0.5 stays in the first piece
    // and yields 0.2, while a slightly larger t starts from 0.8.
    if (t > b.time) continue;
    const float d = b.time - a.time;
    if (d <= 0) return b.value;
    const float u = (t - a.time) / d;
    const float u2 = u * u, u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * d * a.tangent +
           (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * d * b.tangent;
  }
  // Reached with a single key and a NaN t, which fails both end tests above.
  return keys.back().value;
}

TEST(EaseCurveTest, EveryPieceGivesTheBitsOfTheWalkFromTheFirstKey) {
  struct Case {
    const char* name;
    EaseCurve curve;
  };
  const Case cases[] = {
      {"explode", DroppedItem::explodeCurve()},
      {"magical", DroppedItem::magicalCurve()},
      {"a key twice", EaseCurve{{0, 0, 0}, {0.5f, 0.2f, 1}, {0.5f, 0.8f, 1}, {1, 1, 0}}},
      {"times out of order", EaseCurve{{0, 0, 1}, {0.6f, 1, 0}, {0.3f, 0.5f, 2}, {1, 1, 0}}},
      {"one key", EaseCurve{{0.5f, 0.25f, 0}}},
      {"no keys", EaseCurve{}},
  };
  std::vector<float> points = {-1,    0,    1e-7f, 0.05611026f, 0.07f, 0.0824248f, 0.3f,
                               0.45f, 0.5f, 0.55f, 0.79f,       0.7902567f, 0.9999f, 1,
                               2,     std::nanf("")};
  for (int i = 0; i <= 200; ++i) points.push_back(static_cast<float>(i) / 200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (float t : points) {
      SCOPED_TRACE(t);
      // Comparing bits lets an identical NaN match itself, which a float comparison would refuse,
      // and tells 0 from -0.
      EXPECT_EQ(std::bit_cast<uint32_t>(c.curve.Evaluate(t)),
                std::bit_cast<uint32_t>(PlainEaseCurveValue(c.curve.keys(), t)));
    }
  }
}

}  // namespace
