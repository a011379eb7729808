/*
 * Holds the player's state in the alchemy holiday event: held ingredients, recipes, achievements
 * and the marks for what is new. Opening the panel or crafting sends a request, and
 * ParseSyncResponse then replaces inventory and recipes with what the reply says, while
 * SyncAchievements merges its part. The event's type and id come from HolidayEventModel. The marks
 * are the only part that is saved, locally and on the server, and they count for one event id;
 * ValidateSave clears them when that id changes.
 */
#include "events/holiday/alchemy/AlchemyEventModel.h"

#include <algorithm>

#include "events/holiday/HolidayEventModel.h"
#include "foundation/GameFacts.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "platform/net/Json.h"
#include "player/model/PlayerModel.h"
#include "rewards/RewardClass.h"
#include "server/ServerResponse.h"
#include "server/api/EventsAPI.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

// Asks the holiday event for its type and id.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("HolidayEventModel"), AlchemyEventModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, AlchemyEventModel);
SKYREND_SERVER_SAVE_PARTICIPANT(AlchemyEventModel);

namespace {

constexpr const char* kLog = "alchemy";
using Json = platform::Json;

void GenericError(const ServerResponse& reply) {
  if (PanelModel* panels = PanelModel::instance()) panels->CreateGenericErrorPanel(reply.ErrorCode);
}

bool Contains(const std::vector<AlchemyIngredientID>& list, AlchemyIngredientID id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

Json IdList(const std::vector<AlchemyIngredientID>& list) {
  Json out = Json::array();
  for (AlchemyIngredientID id : list) out.push_back(static_cast<int>(id));
  return out;
}

// Accepts numbers and ingredient names, and skips entries of other kinds, ids outside 0 to 21 and
// repeats. [3, 3, 40, true] gives just 3. A missing key or a value that is not a list gives an
// empty result.
std::vector<AlchemyIngredientID> ReadIds(const Json& dict, const char* key) {
  std::vector<AlchemyIngredientID> out;
  const Json* list = ZVTool::detail::Find(key, &dict);
  if (!list || !list->is_array()) return out;
  for (const Json& value : *list) {
    int id = 0;
    if (value.is_number_integer()) {
      id = value.get<int>();
    } else if (value.is_string()) {
      if (auto parsed = AlchemyEventModel::TryGetIngredientID(value.get<std::string>())) {
        id = static_cast<int>(*parsed);
      } else {
        continue;
      }
    } else {
      continue;
    }
    if (id >= 0 && id <= 21 && !Contains(out, static_cast<AlchemyIngredientID>(id))) {
      out.push_back(static_cast<AlchemyIngredientID>(id));
    }
  }
  return out;
}

}  // namespace

// Keys missing from the dictionary fall back to a fresh achievement: tier 1 of 3, progress 0 of 1,
// reward 1, not collected.
AlchemyAchievementData AlchemyAchievementData::FromDict(AlchemyAchievementType type,
                                                        const Json& dict) {
  AlchemyAchievementData data;
  data.Type = type;
  data.IsCollected = ZVTool::GetValueOrDefault<bool>("collected", dict, false);
  data.TotalTiers = ZVTool::GetValueOrDefault<int>("number_of_tiers", dict, 3);
  data.Progress = ZVTool::GetValueOrDefault<int>("progress", dict, 0);
  data.Requirement = ZVTool::GetValueOrDefault<int>("requirement", dict, 1);
  data.Reward = ZVTool::GetValueOrDefault<int>("reward", dict, 1);
  data.Tier = ZVTool::GetValueOrDefault<int>("tier", dict, 1);
  return data;
}

AlchemyEventModel::AlchemyEventModel() = default;
AlchemyEventModel::~AlchemyEventModel() = default;

// Another kind of holiday event may be running, so the type is checked as well as the phase.
// Without a holiday model the answer is false.
bool AlchemyEventModel::IsEventRunning() {
  HolidayEventModel* holiday = HolidayEventModel::instance();
  return holiday && holiday->IsEventRunning() && holiday->EventTypeID == HolidayEventType::Alchemy;
}

bool AlchemyEventModel::IsEventInWindDown() {
  HolidayEventModel* holiday = HolidayEventModel::instance();
  return holiday && holiday->IsEventInCollectPhase() &&
         holiday->EventTypeID == HolidayEventType::Alchemy;
}

// The screen stays blocked until the reply arrives. The block is removed before the success check,
// so a failed request releases it too.
void AlchemyEventModel::OpenAlchemyPanel() {
  const int block = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::GetAlchemyEvent(
      [this, block](const ServerResponse& reply) {
        ScreenBlocker::Remove(block);
        if (!reply.IsSuccess) {
          GenericError(reply);
          return;
        }
        ParseSyncResponse(reply.data);
        SyncAchievements(reply.data);
        // Records what is held on opening as already seen. Craft leaves this call out, so an
        // ingredient first gained by a mix still gets true from IsNewUnlock.
        SyncDiscoveredIngredients(reply.data);
        // Fired last, so listeners find inventory, recipes and achievements filled.
        OnEventOpened.Invoke();
      },
      this);
}

// The key is the bare suffix of the enum name: "5" is looked up as "Ingredient5". Unknown serves
// as the marker for a failed lookup and comes back as no value.
std::optional<AlchemyIngredientID> AlchemyEventModel::TryGetIngredientID(const std::string& id) {
  const AlchemyIngredientID parsed = ZVTool::GetEnum<AlchemyIngredientID>(
      "Ingredient" + id, false, false, AlchemyIngredientID::Unknown);
  if (parsed == AlchemyIngredientID::Unknown) return std::nullopt;
  return parsed;
}

// Falls back to Ingredient0 for a name it cannot find. Callers that must tell a bad name from the
// first ingredient need TryGetIngredientID.
AlchemyIngredientID AlchemyEventModel::GetIngredientID(const std::string& id) {
  return ZVTool::GetEnum<AlchemyIngredientID>("Ingredient" + id, true, false,
                                              AlchemyIngredientID::Ingredient0);
}

// None means the ingredient is not in the inventory. A held one without art of its own is shown
// with its own id.
AlchemyIngredientID AlchemyEventModel::GetArtID(AlchemyIngredientID id) const {
  auto it = IngredientInventory.find(id);
  if (it == IngredientInventory.end()) return AlchemyIngredientID::None;
  return it->second.ArtID == AlchemyIngredientID::None ? id : it->second.ArtID;
}

int AlchemyEventModel::GetIngredientCount(AlchemyIngredientID id) const {
  auto it = IngredientInventory.find(id);
  return it == IngredientInventory.end() ? 0 : it->second.Quantity;
}

// None stands for all ingredients here, as it does in the recipe counts and ShowNewIcon.
std::string AlchemyEventModel::GetStringID(AlchemyIngredientID id) {
  if (id == AlchemyIngredientID::None) return "ALL";
  return "ALCHEMY_" + std::string(ZVTool::GetEnumString(id));
}

// Changes only the local count; the next ParseSyncResponse rebuilds the inventory from the
// server's numbers. Unknown and None are refused because they are markers, not ingredients.
void AlchemyEventModel::AddIngredient(AlchemyIngredientID id, int count) {
  if (id == AlchemyIngredientID::Unknown || id == AlchemyIngredientID::None) {
    platform::LogError(kLog, "[AlchemyEventModel] Trying to add an invalid Ingredient " +
                                 std::string(ZVTool::GetEnumString(id)));
    return;
  }
  auto it = IngredientInventory.find(id);
  if (it != IngredientInventory.end()) {
    it->second.Quantity += count;
  } else {
    IngredientInventory[id] = AlchemyIngredientData(id, count, id);
  }
  OnIngredientListChanged.Invoke();
}

int AlchemyEventModel::DiscoveredRecipesCount() const {
  return static_cast<int>(std::count_if(Recipes.begin(), Recipes.end(),
                                        [](const AlchemyRecipeData& r) { return r.IsDiscovered; }));
}

// One ingredient can be mixed with each of the ingredients, itself included, which makes
// TotalIngredients pairs.
int AlchemyEventModel::GetTotalRecipes(AlchemyIngredientID id) const {
  return id == AlchemyIngredientID::None ? TotalRecipes : TotalIngredients;
}

// A recipe counts for an ingredient when it uses it or yields it, and counts once even if it does
// both.
int AlchemyEventModel::GetTotalDiscoveredRecipes(AlchemyIngredientID id) const {
  if (id == AlchemyIngredientID::None) return DiscoveredRecipesCount();
  int count = 0;
  for (const AlchemyRecipeData& r : Recipes) {
    if (!r.IsDiscovered) continue;
    const bool uses = r.ingredients[0] == id || r.ingredients[1] == id;
    if (uses || GetAlchemyIDFromRewardString(r.rewards) == id) ++count;
  }
  return count;
}

// Counts each ingredient instead of comparing positions, so order does not matter but repeats do:
// 2 and 5 match 5 and 2, while 2 and 2 do not match a single 2. The first recipe that matches
// decides.
bool AlchemyEventModel::HasDiscoveredRecipe(const std::vector<AlchemyIngredientID>& ingredients) const {
  std::map<AlchemyIngredientID, int> wanted;
  for (AlchemyIngredientID id : ingredients) ++wanted[id];
  for (const AlchemyRecipeData& r : Recipes) {
    std::map<AlchemyIngredientID, int> have;
    for (AlchemyIngredientID id : r.ingredients) ++have[id];
    if (have == wanted) return r.IsDiscovered;
  }
  return false;
}

// Looks only at the first reward in the string; a first reward of another kind gives None even if
// alchemy follows.
AlchemyIngredientID AlchemyEventModel::GetAlchemyIDFromRewardString(const std::string& reward) {
  if (reward.empty()) return AlchemyIngredientID::None;
  const RewardClass parsed(reward);
  if (parsed.GetNumRewards() < 1 || parsed.RewardTypes.front() != RewardID::Alchemy) {
    return AlchemyIngredientID::None;
  }
  const std::optional<std::string>& item =
      parsed.RewardItemIDs.empty() ? std::nullopt : parsed.RewardItemIDs.front();
  return GetIngredientID(item.value_or(""));
}

// False means nothing was sent, and the callback is not called then. With true, the callback runs
// once the reply arrives, whether it succeeded or not.
bool AlchemyEventModel::Craft(AlchemyIngredientID first, AlchemyIngredientID second, int numCraft,
                              ReplyCallback callback) {
  // One mix at a time: a second one sent before the first's reply would spend what the first
  // reply is about to show as held.
  if (crafting_ || IsEventInWindDown()) return false;
  // Set before the request goes out, so a reply that came back within the call could not be
  // overwritten by a late true.
  crafting_ = true;
  ServerAPI::AlchemyEventCraft(
      static_cast<int>(first), static_cast<int>(second), numCraft,
      [this, callback = std::move(callback)](const ServerResponse& reply) {
        // Cleared before the caller's callback, which may therefore start the next mix itself.
        crafting_ = false;
        if (reply.IsSuccess) {
          ParseSyncResponse(reply.data);
          SyncAchievements(reply.data);
        } else {
          GenericError(reply);
        }
        if (callback) callback(reply);
      },
      this);
  return true;
}

// Replaces the inventory and the recipe list. An ingredient the reply leaves out is no longer
// held, but a missing total keeps its former value.
void AlchemyEventModel::ParseSyncResponse(const Json& data) {
  TotalIngredients = ZVTool::GetValueOrDefault<int>("total_ingredients", data, TotalIngredients);
  // Unordered pairs, an ingredient with itself included: 4 ingredients give 4 + 4 * 3 / 2 = 10
  // recipes.
  TotalRecipes = TotalIngredients + TotalIngredients * (TotalIngredients - 1) / 2;
  IngredientInventory.clear();
  if (const Json* items = ZVTool::detail::Find("ingredients", &data); items && items->is_object()) {
    for (const auto& [key, value] : items->items()) {
      if (!value.is_object()) continue;
      const std::optional<AlchemyIngredientID> id = TryGetIngredientID(key);
      if (!id) {
        // Read as the first ingredient it would hide that ingredient's own count.
        platform::LogError(kLog, "an ingredient the event does not know was skipped: " + key);
        continue;
      }
      const int count = ZVTool::GetValueOrDefault<int>("count", value, 0);
      const int art = ZVTool::GetValueOrDefault<int>("art_id", value, -1);
      // An art_id of -1, also used when the key is missing, means the ingredient is drawn with its
      // own id.
      const AlchemyIngredientID artId = art == -1 ? *id : GetIngredientID(art);
      IngredientInventory[*id] = AlchemyIngredientData(*id, count, artId);
    }
  }
  std::vector<AlchemyRecipeData> known;
  if (const Json* found = ZVTool::detail::Find("discovered_recipes", &data);
      found && found->is_object()) {
    // Nested by ingredient: the outer key is the first, the inner key the second, and the value is
    // the reward string. A pair with an unreadable key is skipped, while a reward that is not a
    // string is kept as an empty one.
    for (const auto& [firstKey, inner] : found->items()) {
      const std::optional<AlchemyIngredientID> first = TryGetIngredientID(firstKey);
      if (!first || !inner.is_object()) continue;
      for (const auto& [secondKey, reward] : inner.items()) {
        const std::optional<AlchemyIngredientID> second = TryGetIngredientID(secondKey);
        if (!second) continue;
        known.emplace_back(*first, *second, reward.is_string() ? reward.get<std::string>() : "");
      }
    }
  }
  // Listeners called here see the new inventory but still the former recipes. SetAllRecipes
  // replaces those next and fires its own event.
  OnIngredientListChanged.Invoke();
  SetAllRecipes(known);
}

// Puts the known recipes first, then adds each pair of held ingredients that is not among them.
// The inventory must be up to date before the call, since the pairs are built from it.
void AlchemyEventModel::SetAllRecipes(const std::vector<AlchemyRecipeData>& knownRecipes) {
  Recipes = knownRecipes;
  std::vector<AlchemyIngredientID> owned;
  for (const auto& [id, data] : IngredientInventory) owned.push_back(id);
  for (size_t i = 0; i < owned.size(); ++i) {
    // Starting at i includes an ingredient with itself and skips mirrored pairs: three held
    // ingredients give 3 + 2 + 1 = 6 pairs.
    for (size_t j = i; j < owned.size(); ++j) {
      AlchemyRecipeData pair(owned[i], owned[j], "");
      if (std::find(Recipes.begin(), Recipes.end(), pair) == Recipes.end()) Recipes.push_back(pair);
    }
  }
  OnRecipeListChanged.Invoke();
}

// Null until a reply has contained this achievement.
const AlchemyAchievementData* AlchemyEventModel::GetAlchemyAchievementData(
    AlchemyAchievementType type) const {
  auto it = alchemyAchievementsData.find(type);
  return it == alchemyAchievementsData.end() ? nullptr : &it->second;
}

bool AlchemyEventModel::HasUncollectedRewards() const {
  return std::any_of(alchemyAchievementsData.begin(), alchemyAchievementsData.end(),
                     [](const auto& entry) { return entry.second.IsCompleted() && !entry.second.IsCollected; });
}

// Merges by the enum's names: an achievement missing from the reply keeps its earlier data, unlike
// the inventory, which is rebuilt. Without an "achievements" key nothing changes and no event is
// fired.
void AlchemyEventModel::SyncAchievements(const Json& data) {
  const Json* achievements = ZVTool::detail::Find("achievements", &data);
  if (!achievements) return;
  for (const EnumEntry<AlchemyAchievementType>& entry : GetEnumTable<AlchemyAchievementType>().entries) {
    if (!achievements->is_object()) break;
    auto it = achievements->find(std::string(entry.name));
    if (it == achievements->end()) continue;
    // An entry that is not an object is still stored, with the default values.
    alchemyAchievementsData[entry.value] =
        AlchemyAchievementData::FromDict(entry.value, it->is_object() ? *it : Json::object());
  }
  OnAchievementListUpdated.Invoke();
}

// The server does the collecting. The local state changes only through the successful reply; a
// failed one shows the error and leaves wallet and achievements alone.
void AlchemyEventModel::CollectAchievement(AlchemyAchievementType type) {
  const int block = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::AlchemyEventCollectAchievement(
      std::string(ZVTool::GetEnumString(type)),
      [this, block](const ServerResponse& reply) {
        ScreenBlocker::Remove(block);
        if (!reply.IsSuccess) {
          GenericError(reply);
          return;
        }
        // The server credited the diamonds; its counters in the reply are the balance.
        if (PlayerModel* player = PlayerModel::instance()) {
          player->wallet().SyncDiamondsToServer(&reply.data, false, true);
        }
        SyncAchievements(reply.data);
      },
      this);
}

// Runs before the marks are read or changed, because they count only for the event they were made
// in. Marks from event "A" are dropped at the first query while "B" is current. Without a holiday
// model or an event id, the id compared is empty.
void AlchemyEventModel::ValidateSave() {
  HolidayEventModel* holiday = HolidayEventModel::instance();
  const std::string current = holiday ? holiday->CurrentEventId.value_or("") : "";
  if (holidayEventId == current) return;
  holidayEventId = current;
  alreadyUnlockedIngredients.clear();
  notificationIconCleared.clear();
}

// Asking also records the answer: the first call for an id in an event returns true, later ones
// false.
bool AlchemyEventModel::IsNewUnlock(AlchemyIngredientID id) {
  ValidateSave();
  if (Contains(alreadyUnlockedIngredients, id)) return false;
  alreadyUnlockedIngredients.push_back(id);
  return true;
}

// None asks whether any held ingredient still has its icon. For a given id, only the cleared list
// is checked, not whether the ingredient is held.
bool AlchemyEventModel::ShowNewIcon(AlchemyIngredientID id) {
  ValidateSave();
  if (id != AlchemyIngredientID::None) return !Contains(notificationIconCleared, id);
  for (const auto& [owned, data] : IngredientInventory) {
    if (!Contains(notificationIconCleared, owned)) return true;
  }
  return false;
}

// The event fires only on the first viewing of an ingredient; repeats and None change nothing.
void AlchemyEventModel::MarkNewIconAsViewed(AlchemyIngredientID id) {
  ValidateSave();
  if (id == AlchemyIngredientID::None || Contains(notificationIconCleared, id)) return;
  notificationIconCleared.push_back(id);
  OnIngredientTabVisited.Invoke();
}

bool AlchemyEventModel::HasNewIngredient() {
  for (const auto& [id, data] : IngredientInventory) {
    if (ShowNewIcon(id)) return true;
  }
  return false;
}

// IsNewUnlock is called for its side effect, and its result is ignored. Each key counts, whatever
// its count value is.
void AlchemyEventModel::SyncDiscoveredIngredients(const Json& data) {
  const Json* items = ZVTool::detail::Find("ingredients", &data);
  if (!items || !items->is_object()) return;
  for (const auto& [key, value] : items->items()) {
    if (std::optional<AlchemyIngredientID> id = TryGetIngredientID(key)) IsNewUnlock(*id);
  }
}

// Outside a running alchemy event or in challenge mode the result is an empty object, which
// carries neither an event id nor marks.
Json AlchemyEventModel::MarksDict() const {
  if (!IsEventRunning() || GameFacts::Get().isInChallengeMode()) return Json::object();
  return {{"event_id", holidayEventId},
          {"unlocked_ingredients", IdList(alreadyUnlockedIngredients)},
          {"new_notification_cleared", IdList(notificationIconCleared)}};
}

// Replaces the marks in memory without merging. The saved event id is taken as it stands;
// ValidateSave compares it with the current event at the next use.
void AlchemyEventModel::ReadMarks(const Json& dict) {
  const Json marks = ZVTool::GetValueOrEmpty<Json>("alchemy_event", dict);
  holidayEventId = ZVTool::GetValueOrDefault<std::string>("event_id", marks, "");
  alreadyUnlockedIngredients = ReadIds(marks, "unlocked_ingredients");
  notificationIconCleared = ReadIds(marks, "new_notification_cleared");
}

void AlchemyEventModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  writeToThis["alchemy_event"] = MarksDict();
}

void AlchemyEventModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  ReadMarks(readFromThis.AsJson());
}

// Uses the same key and layout as the save file, so ReadMarks can read either source.
void AlchemyEventModel::SaveToServer(Json& dict) {
  dict["alchemy_event"] = MarksDict();
}

void AlchemyEventModel::LoadFromServer(const Json& dict) {
  // A reply that is not an object leaves the present marks in place.
  if (dict.is_object()) ReadMarks(dict);
}
