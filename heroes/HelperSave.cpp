// The roster's local save and its server exchange. The server keeps the weapon levels; the
// client asks for them when the server's total differs from its own.
#include "foundation/SaveDict.h"
#include "foundation/ZVTool.h"
#include "heroes/HelperModel.h"
#include "platform/core/Log.h"
#include "server/ServerResponse.h"
#include "server/api/HeroesAPI.h"

namespace {

constexpr const char* kLog = "HelperModel";

// Writes heroes under their enum names, the form ReadIdMap parses back, so the save does not
// depend on the numeric values of HelperID. An empty map gives an empty object, not null.
template <typename Map>
platform::Json IdMap(const Map& map) {
  platform::Json out = platform::Json::object();
  for (const auto& [id, value] : map) out[std::string(EnumName(id))] = value;
  return out;
}

// A map of hero names to values; entries that name no hero or hold no value are skipped.
template <typename V>
std::map<HelperID, V> ReadIdMap(const SaveDict<ISavableGlobal>& dict, const char* key) {
  std::map<HelperID, V> out;
  const platform::Json& json = dict.AsJson();
  auto it = json.find(key);
  // A missing key or a value of the wrong shape reads as an empty map, so a save without this
  // entry simply has nothing to apply.
  if (it == json.end() || !it->is_object()) return out;
  for (const auto& [name, value] : it->items()) {
    HelperID id = HelperID::None;
    if (!TryParseHelperID(name, id)) {
      platform::LogError(kLog, std::string(key) + " holds an unknown hero " + name);
      continue;
    }
    V converted{};
    // A value that does not convert is dropped without a log line: {"H05": "many"} read as int
    // leaves H05 out of the result, and its caller then leaves that hero alone.
    if (ZVTool::TryConvert(value, converted)) out[id] = converted;
  }
  return out;
}

// Reads an array of ids. A missing key or another shape gives an empty set, elements that do not
// convert are skipped, and duplicates collapse.
std::set<int> ReadIntSet(const SaveDict<ISavableGlobal>& dict, const char* key) {
  std::set<int> out;
  const platform::Json& json = dict.AsJson();
  auto it = json.find(key);
  if (it == json.end() || !it->is_array()) return out;
  for (const platform::Json& value : *it) {
    int id = 0;
    if (ZVTool::TryConvert(value, id)) out.insert(id);
  }
  return out;
}

// Takes the JSON value itself instead of a key, because both the local save and the server
// dictionary are read through it. The text in what only labels the log line.
std::set<HelperID> ReadIdSet(const platform::Json& list, const char* what) {
  std::set<HelperID> out;
  if (!list.is_array()) return out;
  for (const platform::Json& value : list) {
    HelperID id = HelperID::None;
    // The type is tested first, so the string is only extracted from an actual string; a number in
    // the list is logged and skipped like an unknown name.
    if (!value.is_string() || !TryParseHelperID(value.get<std::string>(), id)) {
      platform::LogError(kLog, std::string(what) + " holds an unreadable hero id " + value.dump());
      continue;
    }
    out.insert(id);
  }
  return out;
}

}  // namespace

// The keys and shapes written here are what LoadFromSaveDict reads, so the two have to change
// together. Derived values such as damage and costs are not written; loading works them out again.
void HelperModel::SaveToSaveDict(SaveDict<ISavableGlobal>& dict) {
  std::map<HelperID, int> levels, ascensions;
  std::set<int> unlockedSkills;
  for (const auto& [id, info] : allHelperInfos) {
    // Heroes at level 0 are left out, since a hero without an entry keeps the level InitModel gave
    // it. Ascensions are written for every record, including 0.
    if (info->level > 0) levels[id] = info->level;
    ascensions[id] = info->ascensionLevel;
  }
  for (const auto& [id, skill] : allHelperSkillInfos) {
    if (skill->isUnlocked) unlockedSkills.insert(id);
  }
  platform::Json stories = platform::Json::array();
  for (HelperID id : helperStoryUnlocked) stories.push_back(std::string(EnumName(id)));
  dict["allHelperLevels"] = IdMap(levels);
  dict.Set("isUnreadStory", isUnreadStory);
  dict["helperStoryUnlocked"] = stories;
  dict["allUnlockedHelperSkills"] = platform::Json(unlockedSkills);
  dict["allHelperWeaponLevels"] = IdMap(allHelperWeaponLevels);
  dict.Set("shownInactiveGoldReminderBubble", shownInactiveGoldReminderBubble);
  dict["allDiscoveredHelperSkills"] = platform::Json(allDiscoveredHelperSkills);
  dict["allHelperAscensionLevels"] = IdMap(ascensions);
  dict.Set("needToShowAscensionUI", needToShowAscensionUI);
  dict.Set("canUpgradeAllHelpersAlertShown", canUpgradeAllHelpersAlertShown);
  dict.Set("IsAutoUpgradeOn", IsAutoUpgradeOn);
}

// The order matters. InitModel provides the hero and skill records that the lookups below need,
// then ascensions, levels and unlocked skills are laid over them in that order. Entries for
// unknown heroes or skills are passed over.
void HelperModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& dict) {
  InitModel();
  std::map<HelperID, int> ascensions = ReadIdMap<int>(dict, "allHelperAscensionLevels");
  // The older form only said whether a hero had ascended, so true becomes ascension 1. It fills
  // gaps only: a hero with ascension 3 in the numeric map keeps 3.
  for (const auto& [id, ascended] : ReadIdMap<bool>(dict, "allHelperAscension")) {
    if (!ascensions.count(id)) ascensions[id] = ascended ? 1 : 0;
  }
  for (const auto& [id, ascension] : ascensions) {
    auto it = allHelperInfos.find(id);
    if (it == allHelperInfos.end() || ascension < 0) continue;
    it->second->SetAscensionLevelFromSave(ascension);
    // Restores the skill bonuses earned before the current ascension. A hero saved at ascension 1
    // passes 0 and gets the ascension-0 bonuses; at ascension 0 there is nothing earlier to
    // restore.
    if (ascension > 0) AddUnappliedRegularSkillBonuses(id, ascension - 1);
    // Listeners run in the middle of the load: levels, unlocked skills and weapon levels have not
    // been read from the save at this point.
    HelperAscendChangedDelegate.Invoke(it->second.get());
  }
  needToShowAscensionUI = dict.GetValueOrDefault("needToShowAscensionUI", false);
  for (const auto& [id, level] : ReadIdMap<int>(dict, "allHelperLevels")) {
    auto it = allHelperInfos.find(id);
    if (it == allHelperInfos.end()) continue;
    // A negative level is raised to 0 here; the upper limit is left to SetLevel, which stops at
    // the level cap.
    it->second->SetLevel(std::max(0, level));
    HelperUpgradeDelegate.Invoke(it->second.get());
  }
  for (int skillId : ReadIntSet(dict, "allUnlockedHelperSkills")) {
    auto it = allHelperSkillInfos.find(skillId);
    if (it != allHelperSkillInfos.end()) ApplyHelperSkill(it->second.get());
  }
  allDiscoveredHelperSkills = ReadIntSet(dict, "allDiscoveredHelperSkills");
  isUnreadStory = dict.GetValueOrDefault("isUnreadStory", false);
  if (isUnreadStory) UpdateNewIconStoryDelegate.Invoke();
  const platform::Json& json = dict.AsJson();
  // The dictionary is const, so indexing cannot add a missing key; its presence has to be checked
  // before it is read.
  helperStoryUnlocked = json.contains("helperStoryUnlocked")
                            ? ReadIdSet(json["helperStoryUnlocked"], "helperStoryUnlocked")
                            : std::set<HelperID>{};
  // Has to come after the assignment above, which would otherwise overwrite any story added by the
  // recheck.
  RecheckHelperStoryUnlocked();
  // A save without this key leaves the weapon levels untouched. With it the map is emptied first,
  // so a hero absent from the save does not keep an old level.
  if (dict.ContainsKey("allHelperWeaponLevels")) {
    allHelperWeaponLevels.clear();
    for (const auto& [id, level] : ReadIdMap<int>(dict, "allHelperWeaponLevels")) {
      allHelperWeaponLevels[id] = level;
    }
  }
  // The levels were written straight into the map, not through SetHelperWeaponLevel, so the damage
  // multipliers derived from them must be brought up to date here.
  RefreshAllHelperWeaponDamage();
  shownInactiveGoldReminderBubble = dict.GetValueOrDefault("shownInactiveGoldReminderBubble", false);
  canUpgradeAllHelpersAlertShown = dict.GetValueOrDefault("canUpgradeAllHelpersAlertShown", false);
  // Unlike the flags above, a missing entry keeps the current setting instead of turning it off.
  ToggleAutoUpgrade(dict.GetValueOrDefault("IsAutoUpgradeOn", IsAutoUpgradeOn));
}

// Sends only the stories and two flags. Weapon levels are absent because they travel the other
// way, from the server to LoadFromServer.
void HelperModel::SaveToServer(platform::Json& dict) {
  platform::Json stories = platform::Json::array();
  for (HelperID id : helperStoryUnlocked) stories.push_back(std::string(EnumName(id)));
  dict["helperStoryUnlocked"] = stories;
  dict["shownInactiveGoldReminderBubble"] = shownInactiveGoldReminderBubble;
  dict["canUpgradeAllHelpersAlertShown"] = canUpgradeAllHelpersAlertShown;
}

// Each key is optional: one that is present replaces the local value, one that is absent leaves it
// as it was. An exception is logged, and whatever was applied before it stays applied.
void HelperModel::LoadFromServer(const platform::Json& dict) {
  if (!dict.is_object()) {
    platform::LogError(kLog, "Cannot load from server: saveDict is null.");
    return;
  }
  try {
    if (dict.contains("helperStoryUnlocked")) {
      // An unreadable id is dropped: reading it as the first hero would unlock a story the
      // player never earned.
      helperStoryUnlocked = ReadIdSet(dict["helperStoryUnlocked"], "helperStoryUnlocked");
    }
    if (dict.contains("helper_weapons") && dict["helper_weapons"].is_array()) {
      // The server's list is taken as complete, so all levels are cleared first. This happens only
      // for an actual array; a missing or misshapen list leaves the levels standing.
      ClearWeaponLevels();
      for (const platform::Json& entry : dict["helper_weapons"]) {
        if (!entry.is_object()) continue;
        HelperID id = HelperID::None;
        const platform::Json* name = entry.contains("HelperID") ? &entry["HelperID"] : nullptr;
        if (!name || !name->is_string() || !TryParseHelperID(name->get<std::string>(), id)) {
          platform::LogError(kLog, "helper_weapons entry without a readable hero id skipped: " +
                                       entry.dump());
          continue;
        }
        // An entry with no readable level counts as 0, the level the clearing above already gave
        // the hero.
        int level = 0;
        if (entry.contains("Level")) ZVTool::TryConvert(entry["Level"], level);
        // The last argument marks the change as coming from the server, and listeners of the
        // weapon level event receive it.
        SetHelperWeaponLevel(id, level, true);
      }
      // Heroes the list left out have no weapons now; their multipliers follow.
      RefreshAllHelperWeaponDamage();
      RefreshDamagePerHelperWeaponBonus();
    }
    if (dict.contains("shownInactiveGoldReminderBubble") && dict["shownInactiveGoldReminderBubble"].is_boolean()) {
      shownInactiveGoldReminderBubble = dict["shownInactiveGoldReminderBubble"].get<bool>();
    }
    if (dict.contains("canUpgradeAllHelpersAlertShown") && dict["canUpgradeAllHelpersAlertShown"].is_boolean()) {
      canUpgradeAllHelpersAlertShown = dict["canUpgradeAllHelpersAlertShown"].get<bool>();
    }
  } catch (const std::exception& e) {
    platform::LogError(kLog, std::string("LoadFromServer failed: ") + e.what());
  }
}

// Compares only the sum of all weapon levels and asks for the full list when the two sums differ.
// A missing or unreadable sum counts as 0, so a roster without weapons then makes no request.
void HelperModel::SyncToServer(const platform::Json& data) {
  int serverSum = 0;
  if (data.is_object() && data.contains("helper_weapon_sync_sum")) {
    ZVTool::TryConvert(data["helper_weapon_sync_sum"], serverSum);
  }
  if (serverSum == GetTotalHelperWeaponLevels()) return;
  ServerAPI::HelperWeaponList(
      [](const ServerResponse& response) {
        // The roster is looked up again when the answer arrives, because it may have gone in the
        // meantime. A failed answer leaves the levels as they are.
        HelperModel* roster = instance();
        if (!roster || !response.IsSuccess) return;
        roster->LoadFromServer(response.data);
      },
      this);
}
