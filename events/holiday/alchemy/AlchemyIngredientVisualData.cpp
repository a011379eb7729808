/*
 * Turns the number of an ingredient's art into its display colours. The lookup checks the number
 * against a constant table, then derives the three tones by blending the row's base colour towards
 * white.
 */
#include "events/holiday/alchemy/AlchemyIngredientVisualData.h"

#include <array>

namespace {

struct Rgb {
  float r, g, b;
};

// Keep in step with INGREDIENT_COLOURS in tools/data/art/holiday.py.
constexpr std::array<Rgb, AlchemyIngredientVisualData::kArtCount> kColours{{
    {0.92f, 0.36f, 0.22f}, {0.55f, 0.82f, 0.98f}, {0.36f, 0.66f, 0.30f}, {0.98f, 0.90f, 0.45f},
    {0.80f, 0.62f, 0.40f}, {0.45f, 0.55f, 0.92f}, {0.86f, 0.58f, 0.16f}, {0.96f, 0.60f, 0.86f},
    {0.70f, 0.92f, 0.96f}, {0.24f, 0.42f, 0.30f}, {0.90f, 0.90f, 0.96f}, {0.60f, 0.95f, 0.50f},
    {0.50f, 0.25f, 0.70f}, {1.00f, 0.72f, 0.55f},
}};

// Moves each channel the given share of its way to 1: 0.36 at 0.5 becomes 0.36 + 0.64 * 0.5 =
// 0.68.
platform::Color Mix(const Rgb& c, float towardsWhite) {
  return {c.r + (1 - c.r) * towardsWhite, c.g + (1 - c.g) * towardsWhite,
          c.b + (1 - c.b) * towardsWhite, 1};
}

}  // namespace

std::optional<AlchemyIngredientVisualData> AlchemyIngredientVisualData::ForArt(
    AlchemyIngredientID art) {
  const int index = static_cast<int>(art);
  if (index < 0 || index >= kArtCount) return std::nullopt;
  const Rgb& c = kColours[static_cast<size_t>(index)];
  AlchemyIngredientVisualData data;
  data.id = art;
  data.color = Mix(c, 0);
  data.color2 = Mix(c, 0.5f);
  data.rewardTextColor = Mix(c, 0.25f);
  return data;
}
