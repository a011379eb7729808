// The alchemy event's copy of the server's inventory, recipes and achievements, its new marks
// per event, and its one mix at a time.
#include <gtest/gtest.h>

#include "events/holiday/HolidayTestFixture.h"
#include "events/holiday/alchemy/AlchemyEventModel.h"

namespace {

using holiday_test::HolidayFixture;
using holiday_test::kStart;
using Json = platform::Json;
using I = AlchemyIngredientID;

// Runs each test against its own alchemy model and a holiday event whose type is Alchemy. The
// shared fixture's helpers feed replies to the two models and read back what was sent.
class AlchemyEventModelTest : public HolidayFixture {
 protected:
  void SetUp() override {
    // The shared set-up comes first because the lines below already use `model`, which is not a
    // member of this class.
    HolidayFixture::SetUp();
    alchemy = Make<AlchemyEventModel>("AlchemyEventModel");
    Json reply = EventReply(0);
    // The type is overwritten before the reply is parsed, so the holiday model takes in an alchemy
    // event from the start.
    reply["event"]["holiday_event_type_id"] = "Alchemy";
    model->ParseEventInfoDict(reply, true);
  }
  void TearDown() override {
    // The alchemy object goes before the shared fixture is torn down. The check covers a set-up
    // that stopped before the object was made.
    if (alchemy) platform::GameObject::DestroyImmediate(alchemy->gameObject());
    HolidayFixture::TearDown();
  }
  // Gives the recipes as plain number pairs in list order, so one comparison checks both the order
  // of the list and the order within a pair.
  std::vector<std::pair<int, int>> RecipePairs() const {
    std::vector<std::pair<int, int>> pairs;
    for (const AlchemyRecipeData& r : alchemy->Recipes) {
      pairs.emplace_back(static_cast<int>(r.ingredients[0]), static_cast<int>(r.ingredients[1]));
    }
    return pairs;
  }
  AlchemyEventModel* alchemy = nullptr;
};

// With n ingredients there are n(n+1)/2 unordered pairs, an ingredient with itself included: 14 *
// 15 / 2 = 105.
TEST_F(AlchemyEventModelTest, RecipeCountCoversEveryPairWithItself) {
  const std::pair<int, int> cases[] = {{14, 105}, {1, 1}, {0, 0}};
  for (const auto& [ingredients, recipes] : cases) {
    SCOPED_TRACE(ingredients);
    alchemy->ParseSyncResponse(Json{{"total_ingredients", ingredients}});
    EXPECT_EQ(alchemy->TotalRecipes, recipes);
  }
}

TEST_F(AlchemyEventModelTest, RecipeListHoldsFoundRecipesFirstThenOwnedPairs) {
  // Ingredient 2 has a count of 0 and still takes part: being listed makes it discovered, whatever
  // the stock.
  alchemy->ParseSyncResponse(Json{{"ingredients", {{"0", {{"count", 2}}}, {"2", {{"count", 0}}}}}});
  EXPECT_EQ(RecipePairs(), (std::vector<std::pair<int, int>>{{0, 0}, {0, 2}, {2, 2}}));
  EXPECT_EQ(alchemy->DiscoveredIngredientsCount(), 2);
  alchemy->ParseSyncResponse(Json{{"ingredients", {{"0", {{"count", 2}}}, {"2", {{"count", 1}}}}},
                                  {"discovered_recipes", {{"0", {{"2", "Diamonds:5"}}}}}});
  // The found pair moves to the front and is not repeated among the undiscovered ones.
  EXPECT_EQ(RecipePairs(), (std::vector<std::pair<int, int>>{{0, 2}, {0, 0}, {2, 2}}));
  // The lookup ignores the order of the two ingredients: the reply listed 0 then 2, and 2 then 0
  // is found as well.
  EXPECT_TRUE(alchemy->HasDiscoveredRecipe({I::Ingredient2, I::Ingredient0}));
  EXPECT_FALSE(alchemy->HasDiscoveredRecipe({I::Ingredient0, I::Ingredient0}));
  // Listed the other way round it stays [2,0], and [0,2] joins undiscovered behind it.
  alchemy->ParseSyncResponse(Json{{"ingredients", {{"0", {{"count", 2}}}, {"2", {{"count", 1}}}}},
                                  {"discovered_recipes", {{"2", {{"0", "Diamonds:5"}}}}}});
  EXPECT_EQ(RecipePairs(), (std::vector<std::pair<int, int>>{{2, 0}, {0, 0}, {0, 2}, {2, 2}}));
  EXPECT_TRUE(alchemy->HasDiscoveredRecipe({I::Ingredient0, I::Ingredient2}));
  // The pair stands in the list twice, once each way round, but just the found one is counted.
  EXPECT_EQ(alchemy->DiscoveredRecipesCount(), 1);
}

TEST_F(AlchemyEventModelTest, InventoryReadsArtAndSkipsUnknownIngredients) {
  // Two of the four entries survive: "potion" is not an ingredient number, and "0" holds a bare
  // number where an object is expected.
  alchemy->ParseSyncResponse(Json{{"ingredients",
                                   {{"12", {{"count", 3}, {"art_id", 5}}},
                                    {"4", {{"count", 1}}},
                                    {"potion", {{"count", 7}}},
                                    {"0", 9}}}});
  EXPECT_EQ(alchemy->DiscoveredIngredientsCount(), 2);
  // Ingredient 12 is drawn with art 5 as the reply says, ingredient 4 has no art_id and uses its
  // own number, and one not held gives None.
  EXPECT_EQ(alchemy->GetArtID(I::Ingredient12), I::Ingredient5);
  EXPECT_EQ(alchemy->GetArtID(I::Ingredient4), I::Ingredient4);
  EXPECT_EQ(alchemy->GetArtID(I::Ingredient0), I::None);
  EXPECT_EQ(alchemy->GetIngredientCount(I::Ingredient0), 0);
  EXPECT_EQ(alchemy->GetIngredientCount(I::Ingredient12), 3);
  alchemy->AddIngredient(I::Unknown, 3);
  // Adds to the stock already held: 1 from the reply plus 2 makes 3.
  alchemy->AddIngredient(I::Ingredient4, 2);
  EXPECT_EQ(alchemy->GetIngredientCount(I::Ingredient4), 3);
  EXPECT_EQ(AlchemyEventModel::GetStringID(I::None), "ALL");
  EXPECT_EQ(AlchemyEventModel::GetStringID(I::Ingredient7), "ALCHEMY_Ingredient7");
  EXPECT_EQ(AlchemyEventModel::GetAlchemyIDFromRewardString("Alchemy:3:1"), I::Ingredient3);
  // Just the first reward of a list is looked at, so an alchemy reward in second place gives None.
  EXPECT_EQ(AlchemyEventModel::GetAlchemyIDFromRewardString("Diamonds:5;Alchemy:3:1"), I::None);
  EXPECT_EQ(AlchemyEventModel::GetAlchemyIDFromRewardString(""), I::None);
}

TEST_F(AlchemyEventModelTest, NewMarksLastOneEventAndSaveOnlyWhileItRuns) {
  // Asking is what records the ingredient as announced, so the same question gives true once and
  // false afterwards.
  EXPECT_TRUE(alchemy->IsNewUnlock(I::Ingredient3));
  EXPECT_FALSE(alchemy->IsNewUnlock(I::Ingredient3));
  alchemy->MarkNewIconAsViewed(I::Ingredient3);
  EXPECT_FALSE(alchemy->ShowNewIcon(I::Ingredient3));
  SaveDict<ISavableGlobal> saved;
  alchemy->SaveToSaveDict(saved);
  EXPECT_EQ(saved.AsJson()["alchemy_event"]["event_id"], "Winter");
  // The save goes through text and back, so the marks are read from what a stored file would hold.
  SaveDict<ISavableGlobal> loaded(Json::parse(saved.AsJson().dump()));
  alchemy->LoadFromSaveDict(loaded);
  EXPECT_FALSE(alchemy->IsNewUnlock(I::Ingredient3));
  // Another event starts the marks again.
  Json reply = EventReply(0);
  reply["event"]["holiday_event_type_id"] = "Alchemy";
  reply["event"]["holiday_event_id"] = "Spring";
  model->ParseEventInfoDict(reply, true);
  EXPECT_TRUE(alchemy->IsNewUnlock(I::Ingredient3));
  // In wind-down the save keeps nothing, and nothing is mixed.
  clock->Set(kStart.AddDays(2.5));
  EXPECT_TRUE(AlchemyEventModel::IsEventInWindDown());
  SaveDict<ISavableGlobal> windDown;
  alchemy->SaveToSaveDict(windDown);
  EXPECT_TRUE(windDown.AsJson()["alchemy_event"].empty());
  EXPECT_FALSE(alchemy->Craft(I::Ingredient0, I::Ingredient0, 1, {}));
  // The refusal comes before sending: no request has left during the whole test.
  EXPECT_TRUE(transport->requests.empty());
}

TEST_F(AlchemyEventModelTest, OneMixAtATimeAndItsReplyReplacesTheInventory) {
  int replies = 0;
  ASSERT_TRUE(alchemy->Craft(I::Ingredient0, I::Ingredient1, 2, [&](const ServerResponse&) { ++replies; }));
  // The first mix has no reply yet, so the second is refused and the request count stays at one.
  EXPECT_FALSE(alchemy->Craft(I::Ingredient0, I::Ingredient1, 1, {}));
  ASSERT_EQ(LastPath(), "/alchemy_event/craft");
  EXPECT_EQ(LastBody()["num_crafts"], 2);
  EXPECT_EQ(transport->requests.size(), 1u);
  // CraftCount stands at 2 of 2 and is not collected, which makes a reward wait. RecipeCount comes
  // as an empty object and so shows the default values of a tier.
  Answer(200, Json{{"total_ingredients", 14},
                   {"ingredients", {{"1", {{"count", 4}}}}},
                   {"achievements", {{"CraftCount", {{"progress", 2}, {"requirement", 2}}},
                                     {"RecipeCount", Json::object()}}}});
  EXPECT_EQ(replies, 1);
  EXPECT_FALSE(alchemy->IsCrafting());
  EXPECT_EQ(alchemy->GetIngredientCount(I::Ingredient1), 4);
  const AlchemyAchievementData* recipes = alchemy->GetAlchemyAchievementData(AlchemyAchievementType::RecipeCount);
  ASSERT_NE(recipes, nullptr);
  EXPECT_EQ(recipes->TotalTiers, 3);
  EXPECT_EQ(recipes->Requirement, 1);
  EXPECT_TRUE(alchemy->HasUncollectedRewards());
  // A failed mix lets the next one go.
  ASSERT_TRUE(alchemy->Craft(I::Ingredient1, I::Ingredient1, 1, [&](const ServerResponse&) { ++replies; }));
  // The callback runs for a failure too, which raises the count to 2, while the inventory from the
  // last good reply stays.
  Answer(500, Json{{"_error", {{"http_code", 500}, {"message", "no"}}}});
  EXPECT_EQ(replies, 2);
  EXPECT_EQ(alchemy->GetIngredientCount(I::Ingredient1), 4);
  EXPECT_TRUE(alchemy->Craft(I::Ingredient1, I::Ingredient1, 1, {}));
}

}  // namespace
