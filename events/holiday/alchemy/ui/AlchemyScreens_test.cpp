// The alchemy mixing panel and recipe book on the model: placing ingredients by the stock, the
// craft counts, emptying a spot, a craft's reveal and its skip, wind-down, and the book's tabs,
// rows and taps.
#include <gtest/gtest.h>

#include "events/holiday/HolidayTestFixture.h"
#include "events/holiday/alchemy/AlchemyEventModel.h"
#include "events/holiday/alchemy/ui/AlchemyScreens.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/RichTextLabel.h"
#include "testing/ScreenPress.h"
#include "ui/PanelModel.h"

namespace {

using holiday_test::HolidayFixture;
using holiday_test::kStart;
using Json = platform::Json;
using I = AlchemyIngredientID;

// Each test runs the real panel and book on a real AlchemyEventModel. Stock comes from a parsed
// sync reply, and server traffic goes through a recorded transport that the tests answer by hand.
// Tests mix direct calls to the panel's handlers with finger presses, which also need the button
// to be reachable on screen.
class AlchemyScreensTest : public HolidayFixture {
 protected:
  // The base reply is turned into an alchemy event by overwriting its type id before it is parsed.
  // The panel list is static and outlives a test, so it is emptied before this test's PanelModel
  // is made.
  void SetUp() override {
    HolidayFixture::SetUp();
    alchemy = Make<AlchemyEventModel>("AlchemyEventModel");
    Json reply = EventReply(0);
    reply["event"]["holiday_event_type_id"] = "Alchemy";
    model->ParseEventInfoDict(reply, true);
    PanelModel::allPanels().clear();
    panels = Make<PanelModel>("PanelModel");
  }
  // Panels go first, while the models they were built on still exist, and the base fixture is torn
  // down last. The list holds handles, so an entry whose panel a test has already destroyed gives
  // null and is passed over.
  void TearDown() override {
    for (const auto& p : PanelModel::allPanels()) {
      if (PanelScript* panel = p.Get()) platform::GameObject::DestroyImmediate(panel->gameObject());
    }
    PanelModel::allPanels().clear();
    platform::GameObject::DestroyImmediate(panels->gameObject());
    if (alchemy) platform::GameObject::DestroyImmediate(alchemy->gameObject());
    HolidayFixture::TearDown();
  }
  // Holds `counts` of ingredients 0, 1, 2, ... and opens the panel.
  AlchemyEventPanel* Open(std::vector<int> counts, Json discovered = Json::object()) {
    // The position in `counts` becomes the ingredient id: {5, 5} turns into {"0": {"count": 5},
    // "1": {"count": 5}}. The total stays 14 whatever is held, which fixes the number of tabs and
    // rows in the book. The stock is parsed before the panel is created, so the shelf is built
    // from it.
    Json held = Json::object();
    for (size_t i = 0; i < counts.size(); ++i) held[std::to_string(i)] = {{"count", counts[i]}};
    alchemy->ParseSyncResponse(
        Json{{"total_ingredients", 14}, {"ingredients", held}, {"discovered_recipes", discovered}});
    AlchemyEventPanel* panel = PanelFactory::CreateAlchemyEventPanel();
    // An EXPECT, because a fatal ASSERT can only be used in a function that returns void.
    EXPECT_NE(panel, nullptr);
    return panel;
  }
  // The pointer leads into the panel's own vector, so fetch it again after anything that may
  // rebuild the shelf. Null means the ingredient has no shelf item.
  AlchemyEventIngredient* Item(AlchemyEventPanel* panel, I id) {
    for (AlchemyEventIngredient& item : panel->ingredients) {
      if (item.ingredient == id) return &item;
    }
    return nullptr;
  }
  // The pair keeps the spots' order, so the same two ingredients placed the other way round
  // compare as different.
  static std::pair<I, I> Spots(const AlchemyEventPanel* panel) {
    return {panel->mixSpots[0].IngredientID, panel->mixSpots[1].IngredientID};
  }
  // A press as a finger makes it, once the panel has grown to its size.
  void Press(platform::Button* button) {
    engine_.RunFor(0.5);
    EXPECT_PRESS(engine_, button);
  }
  AlchemyEventModel* alchemy = nullptr;
  PanelModel* panels = nullptr;
  testing_support::TouchScreen screen_{engine_};
};

TEST_F(AlchemyScreensTest, PlacementFollowsTheStockAndTheSpotsNotTheCounts) {
  struct Case {
    const char* name;
    std::vector<int> counts;
    std::vector<I> taps;
    std::pair<I, I> spots;
  };
  // In the first case the first tap uses up the only ingredient 0, so the second tap finds none
  // free and the other spot stays empty, although ingredient 1 is in stock. In the last case
  // ingredient 2 is in stock but has no spot left.
  const Case cases[] = {
      {"one X fills one spot only", {1, 1}, {I::Ingredient0, I::Ingredient0}, {I::Ingredient0, I::None}},
      {"two X fill both spots", {2}, {I::Ingredient0, I::Ingredient0}, {I::Ingredient0, I::Ingredient0}},
      {"a third tap finds both spots full", {1, 1, 1},
       {I::Ingredient0, I::Ingredient1, I::Ingredient2}, {I::Ingredient0, I::Ingredient1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AlchemyEventPanel* panel = Open(c.counts);
    for (I id : c.taps) panel->OnIngredientSelected(id, Item(panel, id));
    EXPECT_EQ(Spots(panel), c.spots);
    // The panel is removed completely before the next case, so that the next Open builds its shelf
    // from that case's stock alone.
    panel->DestroyPanel(true);
    platform::GameObject::DestroyImmediate(panel->gameObject());
    PanelModel::allPanels().clear();
  }
}

// A shelf item shows the ingredient's picture, as the book's tab of that ingredient does, over the
// count still free; a spot shows the picture of the ingredient placed in it and none while empty.
TEST_F(AlchemyScreensTest, TheShelfAndTheSpotsShowTheIngredientsPictures) {
  AlchemyEventPanel* panel = Open({1, 2});
  AlchemyEventRecipeBookPanel* book = panel->recipePanel.Get();
  ASSERT_NE(book, nullptr);
  auto bookPicture = [&](I id) -> std::string {
    for (const AlchemyEventIngredientFilterButton& tab : book->filterButtons) {
      if (tab.ingredientID == id && tab.ingredientIcon.Get()) return tab.ingredientIcon.Get()->spriteName();
    }
    // This differs from the "(none)" of the helper below, so a missing tab and a missing picture
    // can't pass as equal.
    return "(no tab)";
  };
  auto picture = [](const platform::Handle<platform::Sprite>& icon) -> std::string {
    const platform::Sprite* sprite = icon.Get();
    // A sprite on an inactive object counts as no picture, whatever sprite name it still holds.
    return sprite && sprite->gameObject()->activeSelf() ? sprite->spriteName() : "(none)";
  };
  for (I id : {I::Ingredient0, I::Ingredient1}) {
    SCOPED_TRACE(static_cast<int>(id));
    AlchemyEventIngredient* item = Item(panel, id);
    ASSERT_NE(item, nullptr);
    EXPECT_NE(bookPicture(id), "(no tab)");
    EXPECT_EQ(picture(item->icon), bookPicture(id));
  }
  EXPECT_EQ(Item(panel, I::Ingredient1)->label.Get()->GetText(), "2");
  EXPECT_EQ(picture(panel->mixSpots[0].icon), "(none)");
  panel->OnIngredientSelected(I::Ingredient1, Item(panel, I::Ingredient1));
  EXPECT_EQ(picture(panel->mixSpots[0].icon), bookPicture(I::Ingredient1));
  EXPECT_EQ(picture(panel->mixSpots[1].icon), "(none)");
  EXPECT_EQ(Item(panel, I::Ingredient1)->label.Get()->GetText(), "1") << "one of two placed";
}

TEST_F(AlchemyScreensTest, CountsRiseToTheStockAndEmptyingASpotResetsTheOther) {
  AlchemyEventPanel* panel = Open({5, 5});
  panel->OnIngredientSelected(I::Ingredient0, nullptr);
  panel->OnIngredientSelected(I::Ingredient1, nullptr);
  EXPECT_TRUE(panel->increaseEnabled);
  // Placing sets both counts to 1, so three presses give 4 and the fourth gives 5, the whole stock
  // of each.
  for (int i = 0; i < 3; ++i) Press(panel->increaseButton.Get());
  EXPECT_EQ(panel->mixSpots[0].SelectedCount, 4);
  EXPECT_NE(panel->craftButtonText.Get()->GetText().find(" x4"), std::string::npos);
  Press(panel->increaseButton.Get());
  EXPECT_TRUE(panel->UpgradeLimitReached());
  EXPECT_FALSE(panel->increaseEnabled);
  EXPECT_FALSE(testing_support::Pressable(panel->increaseButton.Get())) << "greyed at the stock";
  EXPECT_EQ(panel->mixSpots[1].SelectedCount, 5);
  EXPECT_EQ(Item(panel, I::Ingredient0)->shownCount, 0);
  EXPECT_TRUE(Item(panel, I::Ingredient0)->outOfStock);

  // Two presses bring the counts from 5 down to 3, so the 1 found after the tap can only come from
  // the reset. With one still placed, ingredient 0 has 5 - 1 = 4 free, and ingredient 1 is back at
  // its full 5.
  for (int i = 0; i < 2; ++i) Press(panel->decreaseButton.Get());
  panel->OnSpotTapped(1);
  EXPECT_EQ(Spots(panel), std::make_pair(I::Ingredient0, I::None));
  EXPECT_EQ(panel->mixSpots[0].SelectedCount, 1);
  EXPECT_EQ(Item(panel, I::Ingredient0)->shownCount, 4);
  EXPECT_EQ(Item(panel, I::Ingredient1)->shownCount, 5);
}

TEST_F(AlchemyScreensTest, TwoSpotsOfOneIngredientNeedTwoMoreToRise) {
  AlchemyEventPanel* panel = Open({5});
  panel->OnIngredientSelected(I::Ingredient0, nullptr);
  panel->OnIngredientSelected(I::Ingredient0, nullptr);
  Press(panel->increaseButton.Get());  // 2 + 2 of 5
  // Both spots draw on the same stock: 5 - (2 + 2) leaves 1, while one more step would take 2. The
  // button stays enabled because something is still free, so the next press goes through and must
  // leave the counts at 2.
  EXPECT_EQ(panel->GetAvailableIngredients(I::Ingredient0), 1);
  EXPECT_TRUE(panel->increaseEnabled);
  EXPECT_TRUE(panel->UpgradeLimitReached());
  Press(panel->increaseButton.Get());
  EXPECT_EQ(panel->mixSpots[0].SelectedCount, 2);
}

TEST_F(AlchemyScreensTest, AKnownRecipeSkipsItsRevealAndANewOneDoesNot) {
  // Both rounds get the same server reply, so what differs comes only from whether the recipe was
  // known before the craft.
  for (bool known : {false, true}) {
    SCOPED_TRACE(known);
    AlchemyEventPanel* panel =
        Open({2, 2}, known ? Json{{"0", {{"1", "Diamonds:5"}}}} : Json::object());
    panel->OnIngredientSelected(I::Ingredient0, nullptr);
    panel->OnIngredientSelected(I::Ingredient1, nullptr);
    Press(panel->craftButton.Get());
    EXPECT_EQ(LastPath(), "/alchemy_event/craft");
    EXPECT_EQ(LastBody()["num_crafts"], 1);
    // The first craft is still unanswered here, so a second press must not add a request.
    const size_t sent = transport->requests.size();
    Press(panel->craftButton.Get());
    EXPECT_EQ(transport->requests.size(), sent) << "one mix at a time";
    Answer(200, Json{{"ingredients", {{"0", {{"count", 1}}}, {"1", {{"count", 1}}}}},
                     {"discovered_recipes", {{"0", {{"1", "Diamonds:5"}}}}},
                     {"reward_list", Json::array({{{"item_type", "diamonds"}, {"data", {{"count", 5}}}}})}});
    ASSERT_TRUE(panel->IsAnimating());
    EXPECT_TRUE(panel->lockIngredientList);
    EXPECT_EQ(panel->canSkipAnimFlag, known);
    // The fixture's Press is not used, because it first runs the engine for half a second and
    // would move the reveal on.
    EXPECT_PRESS(engine_, panel->skipAnimButton.Get());  // at once, as the mix shows
    EXPECT_EQ(panel->IsAnimating(), !known);
    EXPECT_EQ(panel->lockIngredientList, !known) << "the rewards come with the skip";
    // A skip empties the spots; a reveal that runs empties them half-way through.
    EXPECT_EQ(Spots(panel) == std::make_pair(I::None, I::None), known);
    panel->DestroyPanel(true);
    platform::GameObject::DestroyImmediate(panel->gameObject());
    PanelModel::allPanels().clear();
    // With the first round's requests gone, the path and body checked in the second round can only
    // be those of its own craft.
    transport->requests.clear();
  }
}

TEST_F(AlchemyScreensTest, AFailedCraftKeepsTheSpotsAndFreesTheShelf) {
  AlchemyEventPanel* panel = Open({2, 2});
  panel->OnIngredientSelected(I::Ingredient0, nullptr);
  panel->OnIngredientSelected(I::Ingredient1, nullptr);
  Press(panel->craftButton.Get());
  // Without this check the expectations below would also hold for a press that sent nothing.
  ASSERT_TRUE(alchemy->IsCrafting());
  Answer(403, Json{{"error", "not enough ingredients"}});
  EXPECT_FALSE(panel->IsAnimating());
  EXPECT_FALSE(panel->lockIngredientList);
  EXPECT_EQ(Spots(panel), std::make_pair(I::Ingredient0, I::Ingredient1));
}

TEST_F(AlchemyScreensTest, AReplyAfterThePanelClosedReachesOnlyTheModel) {
  AlchemyEventPanel* panel = Open({2, 2});
  panel->OnIngredientSelected(I::Ingredient0, nullptr);
  panel->OnIngredientSelected(I::Ingredient1, nullptr);
  Press(panel->craftButton.Get());
  ASSERT_TRUE(alchemy->IsCrafting());
  // The panel goes while its craft is still unanswered. The model alone must then take the reply,
  // lowering the stock from 2 to 1 and ending the craft.
  platform::GameObject::DestroyImmediate(panel->gameObject());
  PanelModel::allPanels().clear();
  Answer(200, Json{{"ingredients", {{"0", {{"count", 1}}}, {"1", {{"count", 1}}}}},
                   {"discovered_recipes", {{"0", {{"1", "Diamonds:5"}}}}}});
  EXPECT_EQ(alchemy->GetIngredientCount(I::Ingredient0), 1);
  EXPECT_FALSE(alchemy->IsCrafting());
}

TEST_F(AlchemyScreensTest, WindDownEmptiesTheSpotsAndRefusesPlacements) {
  AlchemyEventPanel* panel = Open({3, 3});
  panel->OnIngredientSelected(I::Ingredient0, nullptr);
  panel->OnIngredientSelected(I::Ingredient1, nullptr);
  // The clock moves only after both spots are filled, so the handler has something to empty. It is
  // called directly, and the placed ingredients return to the shelf, which shows the full 3 again.
  clock->Set(kStart.AddDays(2.5));  // past the end, before the collection's end
  ASSERT_TRUE(AlchemyEventModel::IsEventInWindDown());
  panel->HolidayEventInfoUpdatedHandler();
  EXPECT_EQ(Spots(panel), std::make_pair(I::None, I::None));
  EXPECT_EQ(Item(panel, I::Ingredient0)->shownCount, 3);
  panel->OnIngredientSelected(I::Ingredient0, nullptr);
  EXPECT_EQ(Spots(panel), std::make_pair(I::None, I::None));
  const size_t sent = transport->requests.size();
  Press(panel->craftButton.Get());
  EXPECT_EQ(transport->requests.size(), sent) << "no mix in the wind-down";
}

TEST_F(AlchemyScreensTest, TheBookFiltersByATabAndATapNeedsTheStock) {
  AlchemyEventPanel* panel = Open({1, 2});
  AlchemyEventRecipeBookPanel* book = panel->recipePanel.Get();
  ASSERT_NE(book, nullptr);
  // 14 ingredients, two found: the all tab, two tabs and twelve placeholders.
  ASSERT_EQ(book->tabs.size(), 15u);
  EXPECT_EQ(book->tabs[1], I::Ingredient0);
  EXPECT_EQ(book->tabs[3], I::Unknown);
  // 14 ingredients make 14 * 15 / 2 = 105 unordered pairs, counting each ingredient with itself.
  ASSERT_EQ(book->rows.size(), 105u);
  ASSERT_NE(book->rows[0].recipe, nullptr);

  // Ingredient 1 is part of 14 pairs, one with itself and 13 with the others. A row's `order` is
  // kept apart from its recipe's own ingredients, so the selected one can be displayed first.
  book->OnItemSelected(I::Ingredient1);
  size_t shown = 0;
  for (const auto& row : book->rows) shown += row.shown;
  EXPECT_EQ(shown, 14u) << "its recipes, then placeholders up to the ingredient count";
  EXPECT_EQ(book->rows[0].order[0], I::Ingredient1);
  book->OnItemSelected(I::Ingredient1);
  EXPECT_EQ(book->currentSelection, I::None) << "the selected tab again selects all";

  // [0, 0] needs two of ingredient 0, held once; [1, 1] is held twice.
  auto rowOf = [&](I a, I b) {
    // The pair is matched in the recipe's stored order, and the index is a display position, so
    // look it up after any change of filter.
    for (size_t i = 0; i < book->rows.size(); ++i) {
      const auto* r = book->rows[i].recipe;
      if (r && r->ingredients[0] == a && r->ingredients[1] == b) return i;
    }
    return book->rows.size();
  };
  EXPECT_FALSE(book->OnRowSelected(rowOf(I::Ingredient0, I::Ingredient0)));
  EXPECT_EQ(Spots(panel), std::make_pair(I::None, I::None));
  // The book has no spots of its own, so the filled spots show that the choice was passed on to
  // the panel.
  EXPECT_TRUE(book->OnRowSelected(rowOf(I::Ingredient1, I::Ingredient1)));
  EXPECT_EQ(Spots(panel), std::make_pair(I::Ingredient1, I::Ingredient1));
}

}  // namespace
