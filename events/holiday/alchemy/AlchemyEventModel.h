#pragma once
// The alchemy event: the holiday event of the Alchemy type, in which two ingredients at a time
// are mixed into recipes. The server keeps the inventory, the recipes and the achievements; the
// model holds its copy of them from each reply, and keeps in the save, per event, which
// ingredients were already announced as new and whose new mark was seen.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "events/holiday/alchemy/AlchemyTypes.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/net/JsonFwd.h"

class ServerResponse;

class AlchemyEventModel final : public Singleton<AlchemyEventModel>,
                                public ISavableGlobal,
                                public IServerSave {
 public:
  using ReplyCallback = std::function<void(const ServerResponse&)>;

  AlchemyEventModel();
  ~AlchemyEventModel() override;

  std::map<AlchemyIngredientID, AlchemyIngredientData> IngredientInventory;
  int TotalIngredients = 0;
  int TotalRecipes = 0;
  std::vector<AlchemyRecipeData> Recipes;
  std::string holidayEventId;
  std::vector<AlchemyIngredientID> alreadyUnlockedIngredients;
  std::vector<AlchemyIngredientID> notificationIconCleared;
  std::map<AlchemyAchievementType, AlchemyAchievementData> alchemyAchievementsData;

  platform::Event<> OnIngredientListChanged;
  platform::Event<> OnRecipeListChanged;
  platform::Event<> OnIngredientTabVisited;
  platform::Event<> OnAchievementListUpdated;
  // The event's data arrived for the alchemy screen to open with.
  platform::Event<> OnEventOpened;

  static bool IsEventRunning();
  static bool IsEventInWindDown();
  void OpenAlchemyPanel();

  // An ingredient's server number as text; none for a text that names no ingredient.
  static std::optional<AlchemyIngredientID> TryGetIngredientID(const std::string& id);
  static AlchemyIngredientID GetIngredientID(const std::string& id);
  static AlchemyIngredientID GetIngredientID(int id) { return GetIngredientID(std::to_string(id)); }
  AlchemyIngredientID GetArtID(AlchemyIngredientID id) const;
  int GetIngredientCount(AlchemyIngredientID id) const;
  static std::string GetStringID(AlchemyIngredientID id);
  void AddIngredient(AlchemyIngredientID id, int count);

  int DiscoveredIngredientsCount() const { return static_cast<int>(IngredientInventory.size()); }
  int DiscoveredRecipesCount() const;
  int GetTotalRecipes(AlchemyIngredientID id) const;
  int GetTotalDiscoveredRecipes(AlchemyIngredientID id) const;
  bool HasDiscoveredRecipe(const std::vector<AlchemyIngredientID>& ingredients) const;
  static AlchemyIngredientID GetAlchemyIDFromRewardString(const std::string& reward);
  // Sends one mix; refused (false, nothing sent) while another is under way or in wind-down.
  bool Craft(AlchemyIngredientID first, AlchemyIngredientID second, int numCraft,
             ReplyCallback callback);
  bool IsCrafting() const { return crafting_; }
  void SetAllRecipes(const std::vector<AlchemyRecipeData>& knownRecipes);
  void ParseSyncResponse(const platform::Json& data);

  const AlchemyAchievementData* GetAlchemyAchievementData(AlchemyAchievementType type) const;
  bool HasUncollectedRewards() const;
  void SyncAchievements(const platform::Json& data);
  void CollectAchievement(AlchemyAchievementType type);

  bool IsNewUnlock(AlchemyIngredientID id);
  bool ShowNewIcon(AlchemyIngredientID id);
  void MarkNewIconAsViewed(AlchemyIngredientID id);
  bool HasNewIngredient();
  void SyncDiscoveredIngredients(const platform::Json& data);
  void ValidateSave();

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json&) override {}
  void SaveToServer(platform::Json& dict) override;
  void LoadFromServer(const platform::Json& dict) override;

 private:
  platform::Json MarksDict() const;
  void ReadMarks(const platform::Json& dict);
  bool crafting_ = false;
};
