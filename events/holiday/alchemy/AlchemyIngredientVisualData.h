#pragma once
// The colours of one ingredient's art: its particles (two tones) and its name in reward texts.
// One row per art, in the order of the ingredient numbers; the art generator draws the shelf,
// missing, white and outline forms of each from the same palette.
#include <optional>

#include "events/holiday/alchemy/AlchemyTypes.h"
#include "platform/gfx/Color.h"

struct AlchemyIngredientVisualData {
  AlchemyIngredientID id = AlchemyIngredientID::None;
  platform::Color color{0.8f, 0.6f, 1, 1};
  platform::Color color2{1, 1, 1, 1};
  platform::Color rewardTextColor{1, 1, 1, 1};

  // The row of an art; none for an art without one (None, Unknown, numbers past the list).
  static std::optional<AlchemyIngredientVisualData> ForArt(AlchemyIngredientID art);
  static constexpr int kArtCount = 14;
};
