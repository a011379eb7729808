// The server's side of the equipment: its item dictionary, the equipment list that replaces the
// backpack whole, the player-sync keys and the server save.
#include <algorithm>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "equipment/EquipmentController.h"
#include "equipment/EquipmentHooks.h"
#include "equipment/EquipmentModel.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerAPI.h"
#include "server/api/EquipmentAPI.h"
#include "server/ServerResponse.h"

namespace {

constexpr const char* kLog = "EquipmentModel";

// A missing key, a value that is not text and an unknown name all give None, so callers have one
// failure value to test. The name check after the parse also turns a value that no enumerator
// names into None.
EquipmentID IdOf(const platform::Json& dict, const char* key) {
  if (!dict.contains(key) || !dict[key].is_string()) return EquipmentID::None;
  const EquipmentID id =
      ParseEnum<EquipmentID>(dict[key].get<std::string>(), false, false, EquipmentID::None);
  return EnumName(id).empty() ? EquipmentID::None : id;
}

// Takes a JSON number or a number written as text. Anything else gives the fallback, and so does
// text that std::stod throws on, such as "abc" or "1e999".
double NumberOf(const platform::Json& dict, const char* key, double fallback) {
  if (!dict.contains(key)) return fallback;
  const platform::Json& v = dict[key];
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) {
    try {
      return std::stod(v.get<std::string>());
    } catch (const std::exception&) {
      return fallback;
    }
  }
  return fallback;
}

// Just a JSON true counts: a 1 or the text "true" reads as false.
bool FlagOf(const platform::Json& dict, const char* key) {
  return dict.contains(key) && dict[key].is_boolean() && dict[key].get<bool>();
}

// Text goes through ZVDouble's own parser instead of through a double. A value that is neither a
// number nor readable text gives a default ZVDouble.
ZVDouble AmountOf(const platform::Json& v) {
  if (v.is_number()) return ZVDouble(v.get<double>());
  ZVDouble out;
  if (v.is_string() && ZVDouble::TryParse(v.get<std::string>(), out, false)) return out;
  return ZVDouble();
}

// An unknown name becomes BonusType::None. ParseEquipmentInfo still hands such an entry to the
// item with its amount and does not reject the item for it.
BonusType TypeOf(const std::string& name) {
  return ParseEnum<BonusType>(name, false, false, BonusType::None);
}

// The reply's "equipment_drop_stage_list" as whole stages sorted ascending; none when the reply
// has no such list.
std::optional<std::vector<int>> DropStagesOf(const platform::Json& d) {
  // An absent list and an empty one differ: on nullopt the callers leave the present stages alone,
  // while an empty vector can replace them.
  if (!d.contains("equipment_drop_stage_list") || !d["equipment_drop_stage_list"].is_array()) {
    return std::nullopt;
  }
  std::vector<int> stages;
  for (const platform::Json& s : d["equipment_drop_stage_list"]) {
    // Entries that are not numbers are skipped and fractions are cut, so [90, "x", 30.9] becomes
    // 30, 90 after the sort.
    if (s.is_number()) stages.push_back(static_cast<int>(s.get<double>()));
  }
  // Sorting lets SyncToServer compare the list with extraEquipmentDrops whatever order the reply
  // used.
  std::sort(stages.begin(), stages.end());
  return stages;
}

}  // namespace

// Builds one item, or returns nullptr when the entry is not an object, its id has no catalogue
// entry, or its primary bonus does not have exactly one entry. Missing numbers default to slot 0,
// level 0 and previous slot -1. With equipWorn set, an item flagged "is_equipped" is worn at once;
// LoadFromServer passes false because it must replace the backpack first.
EquipmentModel::ItemPtr EquipmentModel::ParseEquipmentInfo(const platform::Json& dict, bool isNew,
                                                           bool equipWorn) {
  if (!dict.is_object()) return nullptr;
  EquipmentID id = IdOf(dict, "equipment_id");
  if (id == EquipmentID::None) id = IdOf(dict, "id");
  // A valid enumerator is not enough. The default looks have ids but no catalogue entry, so they
  // give no item either.
  if (id == EquipmentID::None || GetEquipmentInfo(id, false) == nullptr) return nullptr;
  auto item = std::make_shared<EquipmentInfo>(
      id, static_cast<std::int64_t>(NumberOf(dict, "slot", 0)), NumberOf(dict, "level", 0),
      FlagOf(dict, "is_locked"), isNew,
      static_cast<std::int64_t>(NumberOf(dict, "previous_slot", -1)));
  if (dict.contains("bonuses") && dict["bonuses"].is_object()) {
    const platform::Json& bonuses = dict["bonuses"];
    if (bonuses.contains("primary") && bonuses["primary"].is_object()) {
      // An empty primary object fails here too and costs the whole item. Leaving "primary" out
      // altogether is accepted.
      if (bonuses["primary"].size() != 1) {
        platform::LogError(kLog, "[EquipmentModel] Miss match number of primaries entities");
        return nullptr;
      }
      const auto entry = bonuses["primary"].items().begin();
      item->SetPrimaryBonus(TypeOf(entry.key()), AmountOf(entry.value()));
    }
    // Runs whenever a bonuses object is present, even one without "secondaries", so the item's
    // secondaries then come from the reply alone.
    item->ClearSecondaryList();
    if (bonuses.contains("secondaries") && bonuses["secondaries"].is_object()) {
      for (const auto& [type, amount] : bonuses["secondaries"].items()) {
        item->AddSecondaryBonus(TypeOf(type), AmountOf(amount));
      }
      const EquipmentCategory c = item->Category();
      // Weapons and hats also take the current EquipmentSecondaryDamageEffect, once their
      // secondaries are in place. Without a bonus model the factor is 1.
      if (c == EquipmentCategory::Weapon || c == EquipmentCategory::Hat) {
        BonusModel* engine = Bonuses();
        item->UpdateSecondaryBonusExtra(
            engine ? engine->GetBonus(BonusType::EquipmentSecondaryDamageEffect) : ZVDouble(1));
      }
    }
  }
  if (equipWorn && FlagOf(dict, "is_equipped")) EquipItem(item);
  return item;
}

// Applies whichever sections the dictionary holds and leaves the state of absent ones alone, which
// is why SyncEquipmentLookList can pass looks and set data by themselves. The order matters: the
// backpack must be in place before items are worn, auto-equipped or announced. An exception is
// logged and ends the load, and sections finished before it stay applied.
void EquipmentModel::LoadFromServer(const platform::Json& saveDict) {
  if (saveDict.is_null()) {
    platform::LogError(kLog, "Cannot load from server: saveDict is null.");
    return;
  }
  if (!saveDict.is_object()) return;
  try {
    if (saveDict.contains("allLookIDs") && saveDict["allLookIDs"].is_array()) {
      // Both are cleared together because lookSet_ decides what may enter allLookIDs. An id left
      // in the set would keep its look out of the new list.
      allLookIDs.clear();
      lookSet_.clear();
      for (const platform::Json& id : saveDict["allLookIDs"]) {
        if (!id.is_string()) continue;
        const EquipmentID look =
            ParseEnum<EquipmentID>(id.get<std::string>(), true, false, EquipmentID::None);
        // Unknown names, default looks and repeats are dropped, and the first occurrence keeps its
        // place. The insert comes last in the test so that a rejected id does not enter lookSet_.
        if (!EnumName(look).empty() && !IsDefaultID(look) && lookSet_.insert(look).second) {
          allLookIDs.push_back(look);
        }
      }
    }
    if (saveDict.contains("equipment_set_data"))
      ParseEquipmentSetData(saveDict["equipment_set_data"]);
    if (saveDict.contains("equipment_list") && saveDict["equipment_list"].is_array()) {
      // The new backpack is built aside and replaces the old one whole, so a list that fails
      // half way leaves the old one as it was.
      std::vector<ItemPtr> items;
      std::map<EquipmentCategory, ItemPtr> worn;
      for (const platform::Json& entry : saveDict["equipment_list"]) {
        // The items are parsed unworn because the old ones are still worn at this point.
        ItemPtr item = ParseEquipmentInfo(entry, false, false);
        if (!item) continue;
        item->IsNew = false;
        // If two items of a category are flagged as worn, the later one wins. The pointer is
        // copied here before the next statement moves it away.
        if (FlagOf(entry, "is_equipped")) worn[item->Category()] = item;
        items.push_back(std::move(item));
      }
      // Ascending by level times rarity modifier; the stable sort keeps the server's order among
      // equal items.
      std::stable_sort(items.begin(), items.end(), [](const ItemPtr& a, const ItemPtr& b) {
        return a->Level * RarityModifier(*a) < b->Level * RarityModifier(*b);
      });
      // The old worn items lose their bonuses while equippedItems still holds them. Clearing the
      // map or replacing the backpack first would leave nothing to take the bonuses off.
      for (auto& [category, item] : equippedItems) ApplyEquipmentBonuses(item.get(), false);
      RemoveAllEquipmentBonus();
      equippedItems.clear();
      ReplaceBackpack(std::move(items));
      for (const ItemPtr& item : backpack_) AddToLookList(item->ID);
      // Wearing comes after the replacement, so the worn items are ones the new backpack holds.
      for (auto& [category, item] : worn) EquipItem(item);
    }
    if (saveDict.contains("max_equipment_stage")) {
      lastMaxStage = static_cast<int>(NumberOf(saveDict, "max_equipment_stage", lastMaxStage));
    }
    bool migration = false;
    if (saveDict.contains("savedEquipped") && saveDict["savedEquipped"].is_object()) {
      migration = true;
      // The old slot numbers are the values in "savedEquipped" but the keys in "lockedEquipment",
      // so the second loop has to parse text.
      for (const auto& [key, value] : saveDict["savedEquipped"].items()) {
        if (value.is_number()) previousVersionEquipped.insert(value.get<std::int64_t>());
      }
    }
    if (saveDict.contains("lockedEquipment") && saveDict["lockedEquipment"].is_object()) {
      migration = true;
      for (const auto& [key, value] : saveDict["lockedEquipment"].items()) {
        // A key that is not a number is skipped by itself. Without this inner try the outer catch
        // would end the whole load.
        try {
          previousVersionLocked.insert(std::stoll(key));
        } catch (const std::exception&) {
        }
      }
    }
    // Runs after the items are worn, because a category with no chosen look shows its worn item.
    SyncEquipmentLook(saveDict);
    if (shouldAutoEquip) AutoEquipWhenJoinAT();
    UpdatedBackpack.Invoke(EquipmentAction::Init, nullptr);
    if (migration) Invoke("MigrateEquipmentData", 0.1f, [this] { MigrateEquipmentData(); });
  } catch (const std::exception& e) {
    platform::LogError(kLog, e.what());
  }
}

// Picks the held items whose ids are on the challenge's list and passes them to the controller in
// one call. Nothing happens when none is held or there is no controller.
void EquipmentModel::AutoEquipWhenJoinAT() {
  const std::vector<EquipmentID> wanted = EquipmentHooks::Get().challengeAutoEquipList();
  std::vector<EquipmentInfo*> items;
  for (const ItemPtr& item : backpack_) {
    if (std::find(wanted.begin(), wanted.end(), item->ID) != wanted.end()) {
      items.push_back(item.get());
    }
  }
  if (items.empty()) return;
  if (EquipmentController* controller = EquipmentController::instance()) {
    controller->EquipEquipment(items);
  }
}

// Fetches the owned looks and the sets' completion dates. The callback runs last, with the new
// state already loaded on success and with false and nothing changed on failure;
// CheckEquipmentSets relies on that false to date a set by the clock.
void EquipmentModel::SyncEquipmentLookList(std::function<void(bool)> done) {
  ServerAPI::EquipmentLookList(
      [this, done = std::move(done)](const ServerResponse& reply) {
        if (reply.IsSuccess) {
          // This reply names its list "equipment_look_list"; the loading reads the player
          // record's name for it, and nothing else of the reply.
          platform::Json looks = platform::Json::object();
          if (reply.data.contains("equipment_look_list")) {
            looks["allLookIDs"] = reply.data["equipment_look_list"];
          }
          if (reply.data.contains("equipment_set_data")) {
            looks["equipment_set_data"] = reply.data["equipment_set_data"];
          }
          LoadFromServer(looks);
          // Loading just stores the looks and dates. The set bonuses depend on both, so they are
          // posted again here.
          RefreshEquipmentSetBonuses();
        }
        if (done) done(reply.IsSuccess);
      },
      this);
}

// Compares the server's totals with the model's and fetches a full list when they differ. With
// items of level 20 and 35.5 the local sum is 55, so a sync sum of 55 asks for nothing and 56 asks
// for the equipment list.
void EquipmentModel::SyncToServer(const platform::Json& d) {
  if (!d.is_object()) return;
  // While changes wait for the server the sums differ for that reason alone; the next sync
  // after the batch checks again.
  const EquipmentController* controller = EquipmentController::instance();
  const bool pending = controller && controller->IsBatchPending();
  if (d.contains("equipment_sync_sum") && !pending &&
      static_cast<int>(NumberOf(d, "equipment_sync_sum", 0)) != GetEquipmentLevelSum()) {
    SyncEquipmentList();
  }
  if (d.contains("player_look_count") && static_cast<int>(NumberOf(d, "player_look_count", 0)) !=
                                             static_cast<int>(allLookIDs.size())) {
    SyncEquipmentLookList();
  }
  if (d.contains("max_equipment_stage")) {
    lastMaxStage = static_cast<int>(NumberOf(d, "max_equipment_stage", lastMaxStage));
  }
  if (d.contains("total_equipment_collected")) {
    totalCollected = static_cast<int>(NumberOf(d, "total_equipment_collected", totalCollected));
  }
  // Stages are set just when they differ from the present ones, so a sync that repeats them does
  // nothing.
  if (std::optional<std::vector<int>> stages = DropStagesOf(d); stages && *stages != extraEquipmentDrops) {
    SetNewEquipmentDropStages(std::move(*stages));
  }
  if (d.contains("equipments_left_to_farm")) {
    ServerDailyEquipmentLeftToFarm =
        static_cast<int>(NumberOf(d, "equipments_left_to_farm", ServerDailyEquipmentLeftToFarm));
  }
  if (d.contains("uncollected_farmed_equipment")) {
    SetNumFarmedUncollectedEquipment(static_cast<int>(
        NumberOf(d, "uncollected_farmed_equipment", ServerNumFarmedUncollectedEquipment)));
  }
}

void EquipmentModel::TakePrestigeReply(const platform::Json& d) {
  if (!d.is_object()) return;
  // Each counter keeps its value when the reply leaves it out.
  if (d.contains("equipments_left_to_farm")) {
    SetServerDailyEquipmentLeftToFarm(
        static_cast<int>(NumberOf(d, "equipments_left_to_farm", ServerDailyEquipmentLeftToFarm)));
  }
  // The prestige reply has its own key for this counter, which SyncToServer reads as
  // "uncollected_farmed_equipment".
  if (d.contains("num_farmed_uncollected_equipment")) {
    SetNumFarmedUncollectedEquipment(static_cast<int>(
        NumberOf(d, "num_farmed_uncollected_equipment", ServerNumFarmedUncollectedEquipment)));
  }
  if (d.contains("max_equipment_stage")) {
    lastMaxStage = static_cast<int>(NumberOf(d, "max_equipment_stage", lastMaxStage));
  }
  // Unlike SyncToServer, this sets the stages even when they equal the present ones.
  if (std::optional<std::vector<int>> stages = DropStagesOf(d)) SetNewEquipmentDropStages(std::move(*stages));
}

// Writes the looks by name under the key that LoadFromServer reads back. The items themselves are
// not written here.
void EquipmentModel::SaveToServer(platform::Json& saveDict) {
  platform::Json looks = platform::Json::array();
  for (EquipmentID id : allLookIDs) looks.push_back(std::string(EnumName(id)));
  saveDict["allLookIDs"] = std::move(looks);
}

// Completeness is worked out from the owned looks at the time of the call, not from the counts of
// the last refresh.
void EquipmentModel::ExportToDict(platform::Json& writeToThis) {
  platform::Json sets = platform::Json::array();
  for (const auto& entry : GetEnumTable<EquipmentSet>().entries) {
    if (IsSetComplete(entry.value)) sets.push_back(std::string(entry.name));
  }
  writeToThis["equipmentSets"] = std::move(sets);
}

// A failed reply leaves the backpack as it is. Matching must follow the load, because it looks up
// the old slot numbers of the items that have just arrived.
void EquipmentModel::SyncEquipmentList() {
  ServerAPI::EquipmentList(
      [this](const ServerResponse& reply) {
        if (!reply.IsSuccess) return;
        LoadFromServer(reply.data);
        if (IsEligibleForMigration()) MatchMigratedItems();
      },
      this);
}

int EquipmentModel::GetEquipmentLevelSum() const {
  long long sum = 0;
  for (const ItemPtr& item : backpack_) {
    // Each level is cut to a whole number before it is added: two items of level 10.6 give 20, not
    // 21. SyncToServer compares this sum with the server's, so cutting after the addition would
    // cause needless fetches.
    if (item->Level > 0) sum += static_cast<long long>(item->Level);
  }
  return static_cast<int>(sum);
}

// An item whose number is already held is ignored; -1 means no number and skips that check. The
// raw pointer is taken before the move empties info, and the item is in the backpack and the look
// list before listeners hear of it.
void EquipmentModel::AddRewardedItem(ItemPtr info, const std::string& source) {
  if (!info || (info->UniqueID != -1 && GetBackpackIndex(info->UniqueID) >= 0)) return;
  EquipmentInfo* raw = info.get();
  AddToBackpack(std::move(info));
  AddToLookList(raw->ID);
  UpdatedBackpack.Invoke(EquipmentAction::Add, raw);
  EquipmentRewardedDelegate.Invoke(raw, source);
}

void EquipmentModel::AddTournamentEquipment(EquipmentID id, double level, std::int64_t slot) {
  // An unknown id is logged; a slot the backpack holds already was added before.
  if (GetEquipmentInfo(id, true) == nullptr || GetBackpackIndex(slot) >= 0) return;
  if (EquipmentController* controller = EquipmentController::instance()) {
    controller->BroadcastEquipmentCollected(1);
  }
  // The item starts unlocked, marked as new and with no previous slot.
  AddRewardedItem(std::make_shared<EquipmentInfo>(id, slot, level, false, true, -1), "Tournaments");
}

// Runs shortly after a load that carried old worn or locked data. It only asks for the list again;
// the matching happens when that reply arrives.
void EquipmentModel::MigrateEquipmentData() {
  if (IsEligibleForMigration()) SyncEquipmentList();
}

// Wears and locks again the items that were worn or locked under their old slot numbers. An
// attempt is counted once a controller exists, even if no item matches.
void EquipmentModel::MatchMigratedItems() {
  EquipmentController* controller = EquipmentController::instance();
  if (controller == nullptr) return;
  ++migrationAttempts;
  // Gives the first held item that came from the old slot, or nullptr; both loops below skip slots
  // without a match.
  auto match = [this](std::int64_t slot) -> EquipmentInfo* {
    for (const ItemPtr& item : backpack_) {
      if (item->OldSlotID == slot) return item.get();
    }
    return nullptr;
  };
  std::vector<EquipmentInfo*> wear;
  for (std::int64_t slot : previousVersionEquipped) {
    if (EquipmentInfo* item = match(slot)) wear.push_back(item);
  }
  controller->EquipEquipment(wear);
  for (std::int64_t slot : previousVersionLocked) {
    EquipmentInfo* item = match(slot);
    // The call toggles, so an item that is already locked must be left out or it would be
    // unlocked.
    if (item && !item->Locked) controller->ToggleLockEquipment(item);
  }
  controller->EquipmentBatchRequest();
}
