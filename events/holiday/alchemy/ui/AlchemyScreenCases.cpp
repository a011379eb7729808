// The alchemy event's screens for the screen check and the gallery: a running alchemy event
// with a few ingredients held and the recipes of the built-in document among them found.
#include "data/InfoDocs.h"
#include "events/holiday/alchemy/AlchemyEventModel.h"
#include "events/holiday/alchemy/ui/AlchemyScreens.h"
#include "events/holiday/ui/ShippedHolidayEvent.h"
#include "platform/net/Json.h"
#include "ui/ScreenCases.h"

namespace {

using Json = platform::Json;

constexpr int kHeld = 4;

bool StartAlchemy() {
  AlchemyEventModel* alchemy = AlchemyEventModel::instance();
  if (!alchemy || !ShippedHolidayEvent::Start(HolidayEventType::Alchemy, 0)) return false;
  Json held = Json::object();
  for (int i = 0; i < kHeld; ++i) held[std::to_string(i)] = {{"count", 6 - i}};
  // The recipes of the ingredients held, as the server lists the ones found.
  Json found = Json::object();
  const InfoDoc doc = InfoDocs::GetInfoDoc("AlchemyRecipeInfo", true);
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    const int a = doc.TryGetCellOrDefault<int>(row, "Ingredient1", -1, false);
    const int b = doc.TryGetCellOrDefault<int>(row, "Ingredient2", -1, false);
    if (a < 0 || b < 0 || a >= kHeld || b >= kHeld) continue;
    const std::string reward = doc.GetCellString(row, "Reward", false);
    found[std::to_string(a)][std::to_string(b)] = reward;
    // A found recipe's result came with it.
    const AlchemyIngredientID result = AlchemyEventModel::GetAlchemyIDFromRewardString(reward);
    const std::string name(EnumName(result));
    const std::string key = name.rfind("Ingredient", 0) == 0 ? name.substr(10) : std::string();
    if (!key.empty() && !held.contains(key)) held[key] = {{"count", 1}};
  }
  alchemy->ParseSyncResponse(Json{{"total_ingredients", 14}, {"ingredients", held}, {"discovered_recipes", found}});
  // The goals as the server counts them: one collected and on its next tier, one to collect, one
  // under way.
  alchemy->SyncAchievements(Json{{"achievements",
                                  {{"IngredientCount", {{"progress", 14}, {"requirement", 14}, {"reward", 100},
                                                        {"tier", 2}}},
                                   {"RecipeCount", {{"progress", 10}, {"requirement", 10}, {"reward", 50},
                                                    {"tier", 1}}},
                                   {"CraftCount", {{"progress", 3}, {"requirement", 10}, {"reward", 50},
                                                   {"tier", 1}}}}}});
  return true;
}

void End() {
  if (AlchemyEventModel* alchemy = AlchemyEventModel::instance()) {
    alchemy->ParseSyncResponse(Json{{"ingredients", Json::object()}, {"discovered_recipes", Json::object()}});
    alchemy->alchemyAchievementsData.clear();
  }
  ShippedHolidayEvent::End();
}

SKYREND_SCREEN_CASE(events, "alchemy-mixing", [] {
  return StartAlchemy() && PanelFactory::CreateAlchemyEventPanel() != nullptr;
}, 0.7, End);
// Two ingredients placed in the spots, ready to brew.
SKYREND_SCREEN_CASE(events, "alchemy-mixing-placed", [] {
  if (!StartAlchemy()) return false;
  AlchemyEventPanel* panel = PanelFactory::CreateAlchemyEventPanel();
  if (!panel || panel->ingredients.size() < 2) return false;
  for (size_t i = 0; i < 2; ++i) {
    AlchemyEventIngredient& item = panel->ingredients[i];
    panel->OnIngredientSelected(item.ingredient, &item);
  }
  return panel->HasValidMixIngredients();
}, 0.7, End);
SKYREND_SCREEN_CASE(events, "alchemy-recipe-book", [] {
  if (!StartAlchemy()) return false;
  AlchemyEventPanel* panel = PanelFactory::CreateAlchemyEventPanel();
  AlchemyEventRecipeBookPanel* book = panel ? panel->recipePanel.Get() : nullptr;
  if (!book) return false;
  book->Show();
  return true;
}, 0.7, End);
SKYREND_SCREEN_CASE(events, "alchemy-help", [] {
  return StartAlchemy() && PanelFactory::CreateAlchemyEventHelpBookPanel() != nullptr;
}, 0.7, End);

}  // namespace
