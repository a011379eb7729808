/*
 * Defines the plain values that pass between the alchemy model and its screens. Ingredients and
 * achievements are numbered enums built from X-lists, and the records default to "nothing held,
 * nothing found, first tier".
 */
#pragma once
// The alchemy event's records: an ingredient held, a recipe (two ingredients and what they
// give once found) and one tier of an achievement ladder.
#include <array>
#include <string>

#include "foundation/EnumNames.h"
#include "platform/net/JsonFwd.h"

// None and Unknown lie outside the run 0 to 21, so code that uses an ingredient's number as an
// index has to check the range first.
#define SKYREND_ALCHEMY_INGREDIENTS(X)                                                         \
  X(None, -1) X(Ingredient0, 0) X(Ingredient1, 1) X(Ingredient2, 2) X(Ingredient3, 3)          \
  X(Ingredient4, 4) X(Ingredient5, 5) X(Ingredient6, 6) X(Ingredient7, 7) X(Ingredient8, 8)    \
  X(Ingredient9, 9) X(Ingredient10, 10) X(Ingredient11, 11) X(Ingredient12, 12)                \
  X(Ingredient13, 13) X(Ingredient14, 14) X(Ingredient15, 15) X(Ingredient16, 16)              \
  X(Ingredient17, 17) X(Ingredient18, 18) X(Ingredient19, 19) X(Ingredient20, 20)              \
  X(Ingredient21, 21) X(Unknown, 999)
ZV_ENUM(AlchemyIngredientID, SKYREND_ALCHEMY_INGREDIENTS)

#define SKYREND_ALCHEMY_ACHIEVEMENTS(X) X(IngredientCount, 0) X(RecipeCount, 1) X(CraftCount, 2)
ZV_ENUM(AlchemyAchievementType, SKYREND_ALCHEMY_ACHIEVEMENTS)

struct AlchemyIngredientData {
  AlchemyIngredientData() = default;
  // An artId of None means that the ingredient is drawn as itself, so ArtID ends up as None just
  // when the id is None too.
  AlchemyIngredientData(AlchemyIngredientID id, int quantity, AlchemyIngredientID artId)
      : IngredientID(id), ArtID(artId == AlchemyIngredientID::None ? id : artId), Quantity(quantity) {}
  AlchemyIngredientID IngredientID = AlchemyIngredientID::None;
  AlchemyIngredientID ArtID = AlchemyIngredientID::None;
  int Quantity = 0;
};

// A recipe counts as discovered exactly when it is built with a reward text. The flag reads the
// member `rewards`, which is declared and so initialised before it, not the moved-from parameter.
struct AlchemyRecipeData {
  AlchemyRecipeData() = default;
  AlchemyRecipeData(AlchemyIngredientID first, AlchemyIngredientID second, std::string reward)
      : ingredients{first, second}, rewards(std::move(reward)), IsDiscovered(!rewards.empty()) {}
  std::array<AlchemyIngredientID, 2> ingredients{AlchemyIngredientID::None, AlchemyIngredientID::None};
  std::string rewards;
  bool IsDiscovered = false;
  // Position by position: [A, B] and [B, A] are different recipes.
  friend bool operator==(const AlchemyRecipeData& a, const AlchemyRecipeData& b) {
    // Rewards and the discovered flag are left out, so a found recipe equals an unfound one with
    // the same ingredients in the same order.
    return a.ingredients == b.ingredients;
  }
};

struct AlchemyAchievementData {
  AlchemyAchievementType Type = AlchemyAchievementType::IngredientCount;
  bool IsCollected = false;
  int TotalTiers = 3;
  int Progress = 0;
  int Requirement = 1;
  int Reward = 1;
  int Tier = 1;
  // Reaching the requirement is enough: 2 of 2 is complete, the default 0 of 1 is not.
  bool IsCompleted() const { return Progress >= Requirement; }
  static AlchemyAchievementData FromDict(AlchemyAchievementType type, const platform::Json& dict);
};
