// The sets: complete when every piece's look is owned; a complete set posts its bonuses under
// "EquipmentSet.<Set>.<i>", and the count of complete sets per type scales damage and gold.
#include <limits>

#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "equipment/EquipmentModel.h"
#include "foundation/ZVTime.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "player/screens/PlayerScreensHooks.h"

namespace {

// The position gives the build number: ParseSetInfo stores RecommendHS as build 1 and RecommendGG
// as build 6, so reordering the columns changes what each number refers to.
constexpr std::array<const char*, 6> kRecommendColumns = {
    "RecommendHS", "RecommendPet", "RecommendCS", "RecommendSC", "RecommendDagger", "RecommendGG"};

}  // namespace

// Rebuilds the set table from the document, skipping rows that are not enabled or lack a set or a
// type. Clearing the table invalidates pointers that GetEquipmentSetInfo gave out earlier.
// setOrder_ keeps the sets in row order for the refreshes.
void EquipmentModel::ParseSetInfo() {
  allEquipmentSetInfo.clear();
  setOrder_.clear();
  InfoDoc doc = InfoDocs::GetInfoDoc("EquipmentSetInfo");
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    bool enabled = false;
    EquipmentSet set = EquipmentSet::None;
    EquipmentSetType type = EquipmentSetType::None;
    if (!doc.TryGetCell(row, "Enabled", enabled, false) || !enabled) continue;
    if (!doc.TryGetCell(row, "EquipmentSet", set, false) || set == EquipmentSet::None) continue;
    if (!doc.TryGetCell(row, "SetType", type, false)) continue;
    std::vector<BonusType> types;
    std::vector<double> amounts, incs, expos;
    std::vector<bool> perDay;
    std::vector<ZVDouble> caps;
    // All six vectors grow on every pass, even when the row has no such bonus, so one index means
    // the same bonus in each. A missing bonus is stored as None with amount 1, increment 1 and
    // exponent 0.
    for (int i = 1; i <= 3; ++i) {
      const std::string n = std::to_string(i);
      types.push_back(doc.TryGetCellOrDefault(row, "BonusType" + n, BonusType::None, false));
      amounts.push_back(doc.TryGetCellOrDefault(row, "Amount" + n, 1.0, false));
      incs.push_back(doc.TryGetCellOrDefault(row, "Inc" + n, 1.0, false));
      expos.push_back(doc.TryGetCellOrDefault(row, "Expo" + n, 0.0, false));
      perDay.push_back(doc.TryGetCellOrDefault(row, "PerDay" + n, false, false));
      caps.push_back(ZVDouble(doc.TryGetCellOrDefault(row, "MaxValue" + n, 0.0, false)));
    }
    std::vector<int> costs;
    for (int i = 1; i <= 5; ++i) {
      costs.push_back(doc.TryGetCellOrDefault(row, "CraftCost" + std::to_string(i), 0, false));
    }
    EquipmentSetInfo info(set, types, amounts, incs, expos, perDay, caps, type, costs,
                          doc.TryGetCellOrDefault(row, "StageReq", 0, false),
                          doc.TryGetCellOrDefault(row, "IsHighlighted", false, false), row);
    // A missing recommendation becomes the largest int, the same value an info reports for a build
    // whose priority was not set.
    for (size_t b = 0; b < kRecommendColumns.size(); ++b) {
      info.SetBuildPriority(static_cast<int>(b) + 1,
                            doc.TryGetCellOrDefault(row, kRecommendColumns[b],
                                                    std::numeric_limits<int>::max(), false));
    }
    // The first row of a set wins. Adding to setOrder_ on a real insert alone keeps a repeated set
    // from being counted twice in the refreshes.
    if (allEquipmentSetInfo.emplace(set, std::move(info)).second) setOrder_.push_back(set);
  }
}

// Returns nullptr for a set without an enabled row. The pointer goes into the table, so it must
// not be kept across ParseSetInfo.
const EquipmentSetInfo* EquipmentModel::GetEquipmentSetInfo(EquipmentSet set) const {
  auto it = allEquipmentSetInfo.find(set);
  return it == allEquipmentSetInfo.end() ? nullptr : &it->second;
}

// The changeable form, used where a set's notification status or unlock date is written.
EquipmentSetInfo* EquipmentModel::GetEquipmentSetInfo(EquipmentSet set) {
  auto it = allEquipmentSetInfo.find(set);
  return it == allEquipmentSetInfo.end() ? nullptr : &it->second;
}

const std::vector<const EquipmentMetaData*>* EquipmentModel::GetEquipmentsFromSet(
    EquipmentSet set) const {
  auto it = allEquipmentSets.find(set);
  return it == allEquipmentSets.end() ? nullptr : &it->second;
}

// Counts owned looks, not held items, so a piece that has left the backpack still counts while its
// look is owned.
int EquipmentModel::GetEquipmentsCollectedForSet(EquipmentSet set) const {
  const auto* pieces = GetEquipmentsFromSet(set);
  if (pieces == nullptr) return 0;
  int owned = 0;
  for (const EquipmentMetaData* piece : *pieces) owned += OwnedLookID(piece->EquipmentId) ? 1 : 0;
  return owned;
}

// The empty check matters: a set without pieces would otherwise compare 0 with 0 and be complete.
bool EquipmentModel::IsSetComplete(EquipmentSet set) const {
  const auto* pieces = GetEquipmentsFromSet(set);
  return pieces != nullptr && !pieces->empty() &&
         GetEquipmentsCollectedForSet(set) == static_cast<int>(pieces->size());
}

// The first piece speaks for the whole set; an unknown or empty set gives 0.
int EquipmentModel::GetEquipmentSetRarity(EquipmentSet set) const {
  const auto* pieces = GetEquipmentsFromSet(set);
  return pieces && !pieces->empty() ? pieces->front()->Rarity : 0;
}

// The text is looked up by the set's enum name, for example "EQUIPMENT_SET_Viking". With colour
// asked for, the name is put between the opening tag of the set's rarity and a closing tag.
std::string EquipmentModel::GetEquipmentSetName(EquipmentSet set, bool useRarityColour) const {
  if (set == EquipmentSet::None) return "";
  const std::string id = "EQUIPMENT_SET_" + std::string(EnumName(set));
  std::string text = LocalizationModel::GetLocalizedString(id);
  if (set == EquipmentSet::Corrupted) {
    // This set is named for its wearer.
    text = LocalizationModel::GetLocalizedStringFormat(id, PlayerScreensHooks::Get().displayName());
  }
  if (!useRarityColour) return text;
  return GetRarityColorString(GetEquipmentSetRarity(set), false) + text + "</color>";
}

// Reads the counts of the last RefreshEquipmentSetBonuses, so a set completed since then is
// missing until the next refresh.
int EquipmentModel::GetCompletedSets(EquipmentSetType type) const {
  auto it = numSetsPerType.find(type);
  return it == numSetsPerType.end() ? 0 : it->second;
}

int EquipmentModel::GetAllCompletedSets() const {
  int total = 0;
  for (const auto& [type, count] : numSetsPerType) total += count;
  return total;
}

// None means the type has no bonus of this kind; EquipmentSetCountBonusHandler then uses a base of
// 1.
BonusType EquipmentModel::GetDamagePerSetBonusType(EquipmentSetType type) {
  switch (type) {
    case EquipmentSetType::Event: return BonusType::DamagePerEventSet;
    case EquipmentSetType::Rare: return BonusType::DamagePerRareSet;
    case EquipmentSetType::Legendary: return BonusType::DamagePerLegendarySet;
    case EquipmentSetType::Mythic: return BonusType::DamagePerMythicSet;
    case EquipmentSetType::Unique: return BonusType::DamagePerUniqueSet;
    default: return BonusType::None;
  }
}

BonusType EquipmentModel::GetGoldPerSetBonusType(EquipmentSetType type) {
  switch (type) {
    case EquipmentSetType::Event: return BonusType::GoldPerEventSet;
    case EquipmentSetType::Rare: return BonusType::GoldPerRareSet;
    case EquipmentSetType::Legendary: return BonusType::GoldPerLegendarySet;
    case EquipmentSetType::Mythic: return BonusType::GoldPerMythicSet;
    case EquipmentSetType::Unique: return BonusType::GoldPerUniqueSet;
    default: return BonusType::None;
  }
}

// Does nothing for an incomplete or unknown set. The identifiers depend on just the set and the
// bonus index, as in "EquipmentSet.Viking.0", so a repeated call addresses the same bonuses again.
void EquipmentModel::AddFullSetBonuses(EquipmentSet set) {
  const EquipmentSetInfo* info = GetEquipmentSetInfo(set);
  BonusModel* bonuses = Bonuses();
  if (info == nullptr || bonuses == nullptr || !IsSetComplete(set)) return;
  const std::string prefix = "EquipmentSet." + std::string(EnumName(set)) + ".";
  for (size_t i = 0; i < info->bonusTypes.size(); ++i) {
    // An empty bonus is skipped but keeps its index, so the identifiers of those after it do not
    // shift.
    if (info->bonusTypes[i] == BonusType::None) continue;
    bonuses->ModifyBonus(info->bonusTypes[i], info->GetBonus(static_cast<int>(i)),
                         prefix + std::to_string(i), true);
  }
}

// The sets' own bonuses are posted before the count handler runs, because a set can itself raise a
// per-set bonus that the handler reads. The counts are rebuilt from nothing, so repeated calls do
// not add up. Listeners are told last.
void EquipmentModel::RefreshEquipmentSetBonuses() {
  numSetsPerType.clear();
  for (EquipmentSet set : setOrder_) {
    AddFullSetBonuses(set);
    // The lookup cannot miss, since ParseSetInfo puts a set into setOrder_ only together with its
    // table entry.
    if (IsSetComplete(set)) ++numSetsPerType[allEquipmentSetInfo.at(set).setType];
  }
  EquipmentSetCountBonusHandler();
  EquipmentSetLoaded.Invoke();
}

// Raises each type's per-set bonus to the number of complete sets of that type: a base of 1.5 with
// two sets gives 2.25. A count of 0 gives 1 and is posted as well, so a count that has dropped
// back to 0 does not leave its old factor standing.
void EquipmentModel::EquipmentSetCountBonusHandler() {
  BonusModel* bonuses = Bonuses();
  if (bonuses == nullptr) return;
  int total = 0;
  for (const auto& entry : GetEnumTable<EquipmentSetType>().entries) {
    const int n = GetCompletedSets(entry.value);
    total += n;
    const std::string prefix = "SetCount." + std::string(entry.name);
    const BonusType damage = GetDamagePerSetBonusType(entry.value);
    const BonusType gold = GetGoldPerSetBonusType(entry.value);
    // A type without a per-set bonus gets base 1, and 1 to any power stays 1.
    const ZVDouble damageBase = damage == BonusType::None ? ZVDouble(1) : bonuses->GetBonus(damage);
    const ZVDouble goldBase = gold == BonusType::None ? ZVDouble(1) : bonuses->GetBonus(gold);
    bonuses->ModifyBonus(BonusType::AllDamage, ZVDouble::Pow(damageBase, n), prefix + ".AllDamage",
                         true);
    bonuses->ModifyBonus(BonusType::GoldAll, ZVDouble::Pow(goldBase, n), prefix + ".GoldAll", true);
  }
  // This factor uses the sets of all types together: 1.1 with two complete sets gives 1.21, on top
  // of the per-type factors.
  bonuses->ModifyBonus(BonusType::AllDamage,
                       ZVDouble::Pow(bonuses->GetBonus(BonusType::DamagePerEquipmentSet), total),
                       "SetCount.AllCompletedEquipmentSets", true);
}

// Cancels a waiting timer first, so that calling this again does not leave two running. The extra
// second puts the refresh past midnight: with 90 seconds left it runs after 91.
void EquipmentModel::RefreshPerDayBonusTimer() {
  CancelInvoke("PerformRefreshPerDayBonus");
  const float seconds = static_cast<float>(ZVTime::timeToMidnight().TotalSeconds()) + 1.0f;
  Invoke("PerformRefreshPerDayBonus", seconds, [this] { PerformRefreshPerDayBonus(); });
}

// Posts again just the complete sets whose bonus grows by the day, then arms the timer for the
// next midnight. Without that last call the bonuses would stop growing after one day.
void EquipmentModel::PerformRefreshPerDayBonus() {
  for (EquipmentSet set : setOrder_) {
    const EquipmentSetInfo& info = allEquipmentSetInfo.at(set);
    if (info.HasPerDayBonus() && IsSetComplete(set)) AddFullSetBonuses(set);
  }
  RefreshPerDayBonusTimer();
}

// Counts the owned looks per set and raises the completion event for each set whose count equals
// the number of equipment categories. It changes no status and posts no bonus itself.
void EquipmentModel::CheckGameLoadEquipmentSets() {
  std::map<EquipmentSet, int> owned;
  for (EquipmentID id : allLookIDs) {
    const EquipmentMetaData* meta = GetEquipmentInfo(id, false);
    if (meta && meta->SetID != EquipmentSet::None) ++owned[meta->SetID];
  }
  for (const auto& [set, count] : owned) {
    if (count == numEquipmentCategories) EquipmentSetCompleteDelegate.Invoke(set);
  }
}

// The new item's look must already be in allLookIDs, since the count is taken from that list.
// Completion makes the notice active, asks the server for the date and raises the event.
void EquipmentModel::CheckEquipmentSets(const EquipmentMetaData& newEquipment) {
  int count = 0;
  for (EquipmentID id : allLookIDs) {
    const EquipmentMetaData* meta = GetEquipmentInfo(id, false);
    if (meta && meta->SetID == newEquipment.SetID) ++count;
  }
  if (count != numEquipmentCategories) return;
  if (EquipmentSetInfo* info = GetEquipmentSetInfo(newEquipment.SetID)) {
    // A set already marked as seen is not made active again and sends no new request.
    if (info->notificationStatus != EquipSetNotificationStatus::Seen) {
      info->notificationStatus = EquipSetNotificationStatus::Active;
      // The server dates the completion; without its answer the device's clock does.
      const EquipmentSet set = newEquipment.SetID;
      // The answer can arrive after the model is destroyed, so the callback holds a handle and
      // checks it instead of using this.
      platform::Handle<EquipmentModel> self(this);
      SyncEquipmentLookList([self, set](bool answered) {
        EquipmentModel* model = self.Get();
        EquipmentSetInfo* record = model ? model->GetEquipmentSetInfo(set) : nullptr;
        // An answered request has already loaded the dates and refreshed the bonuses, so there is
        // nothing left to do.
        if (answered || record == nullptr) return;
        record->SetUnlockDate(ZVTime::currentTimeUTC());
        // The new date changes what a per-day bonus is worth, so the bonuses are posted again.
        model->RefreshEquipmentSetBonuses();
      });
    }
  }
  // Raised without waiting for the reply, so a listener cannot count on the set having its date
  // yet.
  EquipmentSetCompleteDelegate.Invoke(newEquipment.SetID);
}

// Reads one entry per set name and skips unknown sets and entries that are not objects. It just
// stores the dates; the caller has to refresh the bonuses.
void EquipmentModel::ParseEquipmentSetData(const platform::Json& dict) {
  if (!dict.is_object()) return;
  for (const auto& [key, value] : dict.items()) {
    const auto set = ParseEnum<EquipmentSet>(key, false, false, EquipmentSet::None);
    EquipmentSetInfo* info = GetEquipmentSetInfo(set);
    if (info == nullptr || !value.is_object()) continue;
    // An entry whose date is missing or unreadable stores MaxValue, replacing a date that was
    // there before.
    DateTime date = DateTime::MaxValue;
    if (value.contains("completed_at") && value["completed_at"].is_string()) {
      DateTime parsed;
      if (DateTime::TryParseRoundTrip(value["completed_at"].get<std::string>(), parsed)) {
        date = parsed;
      }
    }
    info->SetUnlockDate(date);
  }
}

std::map<EquipmentSet, EquipSetNotificationStatus> EquipmentModel::GetEquipSetNotificationDict()
    const {
  std::map<EquipmentSet, EquipSetNotificationStatus> out;
  for (const auto& [set, info] : allEquipmentSetInfo) out[set] = info.notificationStatus;
  return out;
}

// A set the save does not mention counts as seen if it is already complete, so an old completion
// does not show up as a new notice. The owned looks must be loaded first, because IsSetComplete
// reads them.
void EquipmentModel::ParseEquipSetNotificationDict(
    const std::map<EquipmentSet, EquipSetNotificationStatus>& saved) {
  for (auto& [set, info] : allEquipmentSetInfo) {
    auto it = saved.find(set);
    if (it != saved.end()) {
      info.notificationStatus = it->second;
    } else {
      info.notificationStatus =
          IsSetComplete(set) ? EquipSetNotificationStatus::Seen : EquipSetNotificationStatus::None;
    }
  }
}

// Only an active notice can become seen. Calling this for a set in another state changes nothing
// and raises no event.
void EquipmentModel::MarkEquipmentSetAsSeen(EquipmentSet set) {
  EquipmentSetInfo* info = GetEquipmentSetInfo(set);
  if (info && info->notificationStatus == EquipSetNotificationStatus::Active) {
    info->notificationStatus = EquipSetNotificationStatus::Seen;
    EquipmentSetMarkedAsSeenDelegate.Invoke(set);
  }
}

bool EquipmentModel::HasPendingEquipmentSetNotifications() const {
  for (const auto& [set, info] : allEquipmentSetInfo) {
    if (info.notificationStatus == EquipSetNotificationStatus::Active) return true;
  }
  return false;
}
