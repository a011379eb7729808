/*
 * Keeps the number of copies held of each clan scroll and turns them into bonuses posted to
 * BonusModel. Awake reads the type and amount of each scroll from the info table; without that
 * data a scroll posts nothing. Levels then arrive from the save, the server or AddScroll, and the
 * last two go through SetScrollLevel, which reposts what a change affects. Two further effects
 * depend on the whole collection: complete sets raise the value of every scroll, and the total
 * number of copies feeds an AllDamage bonus.
 */
#include "heroes/ClanScrollModel.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "data/InfoDocs.h"
#include "foundation/LoadChain.h"
#include "foundation/PlayerProfileSources.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/HeroesAPI.h"

// The scrolls post bonuses and connect to the bonus engine in their Awake; after the hero weapons,
// where they have always come.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("BonusModel", "HelperWeaponController"),
                        ClanScrollModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, ClanScrollModel);
// The clock's entry has always come right after this one in the server save.
SKYREND_SERVER_SAVE_PARTICIPANT(ClanScrollModel, SaveOrder::Before("ZVTime"));

namespace {

constexpr const char* kLog = "ClanScrollModel";

// Both callers multiply by the result, so One leaves their value unchanged when there is no bonus
// model.
ZVDouble BonusTotal(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonus(type) : ZVDouble::One;
}

// None doubles as the mark of failure, so the text "None" is refused just like one that cannot be
// read.
bool TryParseScroll(const std::string& text, ScrollID& out) {
  out = ParseEnum<ScrollID>(text, false, false, ScrollID::None);
  return out != ScrollID::None;
}

}  // namespace

ClanScrollModel::ClanScrollModel() {
  // The profile record counts the scroll copies.
  hookFills_.push_back(FillSlot(&PlayerProfileSources::totalScrolls, [] {
    // The instance is looked up on each call instead of being captured, so the record reads 0 when
    // no model exists.
    ClanScrollModel* scrolls = instance();
    return scrolls ? scrolls->GetTotalScrollLevels() : 0;
  }));
}

void ClanScrollModel::Awake() {
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect([this](BonusType type, ZVDouble) {
      // Both boosts enter the value of every scroll, so a change in either means posting all of
      // them again. The damage rate touches only the one bonus built from the total.
      if (type == BonusType::ClanScrollBoost || type == BonusType::ClanScrollSetBoost) {
        RefreshAllScrollBonuses();
      } else if (type == BonusType::DamagePerClanScroll) {
        RefreshDamagePerClanScrollBonus();
      }
    }));
  }
  connections_.push_back(
      LoadChain::Join(LoadStep::BonusModelLoaded, [this] { BonusModelLoadedHandler(); }));
  ParseClanScrollInfo(InfoDocs::GetInfoDoc("ClanScrollInfo", true));
}

void ClanScrollModel::OnDestroy() {
  connections_.clear();
}

void ClanScrollModel::ParseClanScrollInfo(const InfoDoc& doc) {
  allParsedClanScrollInfo.clear();
  parsedScrollIDs_.clear();
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    std::string idText, typeText;
    ZVDouble amount;
    ScrollID id = ScrollID::None;
    if (!doc.TryGetCell(row, "ScrollId", idText) || !TryParseScroll(idText, id) ||
        !doc.TryGetCell(row, "BonusType", typeText) || !doc.TryGetCell(row, "BonusAmount", amount)) {
      platform::LogError(kLog, "ClanScrollInfo row " + std::to_string(row) + " skipped");
      continue;
    }
    // With None as the type the row is still stored, but UpdateScrollBonus posts nothing for it.
    BonusType type = ParseEnum<BonusType>(typeText, true, false, BonusType::None);
    // A later row for the same scroll replaces the amount and type, while the id keeps its first
    // place in the list and is not added twice.
    if (!allParsedClanScrollInfo.count(id)) parsedScrollIDs_.push_back(id);
    allParsedClanScrollInfo[id] = BonusModifier(amount, type);
  }
}

int ClanScrollModel::GetScrollLevel(ScrollID id) const {
  auto it = allClanScrollLevels.find(id);
  return it == allClanScrollLevels.end() ? 0 : it->second;
}

int ClanScrollModel::GetTotalScrollLevels() const {
  // Summing in a wider type keeps large levels from overflowing: two scrolls at 2000000000 give
  // 4000000000, which is then cut to 2147483647.
  long long total = 0;
  for (const auto& [id, level] : allClanScrollLevels) total += level;
  return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

// A set needs one copy of each scroll, so the lowest level is the number of complete sets. A
// scroll without an entry would not pull that minimum down, which is why the size is compared
// first and an incomplete collection gives 0.
int ClanScrollModel::GetScrollSetCount() const {
  if (allClanScrollLevels.empty() ||
      static_cast<int>(allClanScrollLevels.size()) != NumScrollsInASet()) {
    return 0;
  }
  int minimum = INT_MAX;
  for (const auto& [id, level] : allClanScrollLevels) minimum = std::min(minimum, level);
  return minimum;
}

// Counts the scrolls that already have enough copies for the set after the current ones. With two
// complete sets and offset 0 the threshold is 2, so scrolls at level 3 or more count; offset 1
// asks the same about the set after that.
int ClanScrollModel::GetScrollSetProgress(int setCountOffset) const {
  const int threshold = setCountOffset + GetScrollSetCount();
  int count = 0;
  for (int i = 1; i <= kScrollCount; ++i) {
    if (GetScrollLevel(static_cast<ScrollID>(i)) > threshold) ++count;
  }
  return count;
}

// True when this scroll is the only one holding back the next set: it is not above the threshold
// itself, and all the others are. With one scroll at 2 and the rest at 3, that holds for the one
// at 2.
bool ClanScrollModel::CanScrollIncreaseSetCount(ScrollID id, int setCountOffset) const {
  return GetScrollLevel(id) <= setCountOffset + GetScrollSetCount() &&
         GetScrollSetProgress(setCountOffset) + 1 == kScrollCount;
}

BonusType ClanScrollModel::GetAssociatedBonusType(ScrollID id) const {
  auto it = allParsedClanScrollInfo.find(id);
  return it == allParsedClanScrollInfo.end() ? BonusType::None : it->second.type;
}

// Posting and removing both build their key here. If the two ever differed, old bonuses would stay
// behind in BonusModel.
std::string ClanScrollModel::GetBonusModID(ScrollID id) {
  return std::string(EnumName(id)) + "BonusMod";
}

ZVDouble ClanScrollModel::GetScrollSetBonus(int setCount) const {
  float base = ServerVarsModel::clanScrollSetBase * static_cast<float>(setCount);
  return ZVDouble(static_cast<double>(base)) * BonusTotal(BonusType::ClanScrollSetBoost);
}

// The effective level is the boosted level plus the set bonus. An additive type multiplies by it
// and the others use it as an exponent: amount 1.5 at level 2, with a boost of 1 and no sets,
// gives 3 or 2.25.
ZVDouble ClanScrollModel::GetBonusValue(ScrollID id, int level, int setCount) const {
  auto it = allParsedClanScrollInfo.find(id);
  if (it == allParsedClanScrollInfo.end()) return ZVDouble::Zero;
  ZVDouble e = ZVDouble(level) * BonusTotal(BonusType::ClanScrollBoost) + GetScrollSetBonus(setCount);
  BonusModel* bonuses = BonusModel::instance();
  if (bonuses && bonuses->IsBonusAdditive(it->second.type)) return it->second.amount * e;
  return ZVDouble::Pow(it->second.amount, static_cast<double>(e));
}

void ClanScrollModel::AddScroll(ScrollID id, int count) {
  if (id == ScrollID::None || count <= 0) return;
  SetScrollLevel(id, GetScrollLevel(id) + count);
}

void ClanScrollModel::SetScrollLevel(ScrollID id, int level) {
  const int old = GetScrollLevel(id);
  // An unchanged level posts nothing and calls no listeners. Level 0 for a scroll not held also
  // ends here, so it gets no entry in the map.
  if (level == old) return;
  // Has to be read before the new level is stored, or the comparison below could not notice a
  // completed set.
  const int oldSets = GetScrollSetCount();
  allClanScrollLevels[id] = level;
  RefreshDamagePerClanScrollBonus();
  // The set bonus is part of every scroll's value: when the set count moves, all of them are
  // posted again, not only the one that changed.
  if (GetScrollSetCount() != oldSets) {
    RefreshAllScrollBonuses();
  } else {
    UpdateScrollBonus(id, level);
  }
  // Listeners are told last, when the bonuses are up to date, and receive the difference: going
  // from 3 to 5 sends 2.
  ScrollLevelChangedDelegate.Invoke(id, level - old);
}

void ClanScrollModel::UpdateScrollBonus(ScrollID id, int level) {
  BonusType type = GetAssociatedBonusType(id);
  if (type == BonusType::None) return;
  if (BonusModel* bonuses = BonusModel::instance()) {
    bonuses->ModifyBonus(type, GetBonusValue(id, level, GetScrollSetCount()), GetBonusModID(id), true);
  }
}

void ClanScrollModel::RemoveAllScrollBonuses() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  // Goes through all scroll ids, not just those held: LoadFromSaveDict has already replaced the
  // levels by the time this runs, and a scroll dropped there would otherwise keep its bonus.
  for (int i = 1; i <= kScrollCount; ++i) bonuses->RemoveBonus(GetBonusModID(static_cast<ScrollID>(i)), true);
}

void ClanScrollModel::RefreshAllScrollBonuses() {
  RemoveAllScrollBonuses();
  for (int i = 1; i <= kScrollCount; ++i) {
    ScrollID id = static_cast<ScrollID>(i);
    auto level = allClanScrollLevels.find(id);
    if (allParsedClanScrollInfo.count(id) && level != allClanScrollLevels.end()) {
      UpdateScrollBonus(id, level->second);
    }
  }
}

void ClanScrollModel::RefreshDamagePerClanScrollBonus() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  int total = GetTotalScrollLevels();
  ZVDouble b = bonuses->GetBonus(BonusType::DamagePerClanScroll);
  // With no copies, or with the rate at its identity, the entry is taken out, so a bonus posted
  // earlier does not outlive its cause. A rate of 0.02 and 50 copies post 1 + 0.02 x 50 = 2.
  if (total > 0 && b != bonuses->GetBonusIdentity(BonusType::DamagePerClanScroll)) {
    // A rate per scroll copy: 1 + rate x copies, so a few scrolls never cut the damage.
    bonuses->ModifyBonus(BonusType::AllDamage, ZVDouble::One + b * ZVDouble(total),
                         helperClanScrollBonusID, true);
  } else {
    bonuses->RemoveBonus(helperClanScrollBonusID, true);
  }
}

void ClanScrollModel::BonusModelLoadedHandler() {
  RefreshAllScrollBonuses();
  RefreshDamagePerClanScrollBonus();
}

void ClanScrollModel::SaveToSaveDict(SaveDict<ISavableGlobal>& dict) {
  platform::Json levels = platform::Json::object();
  // Levels are stored under the name of the scroll, so the numbers of ScrollID can change without
  // harming a save, but a renamed member would no longer be found on loading.
  for (const auto& [id, level] : allClanScrollLevels) levels[std::string(EnumName(id))] = level;
  dict["allClanScrollLevels"] = levels;
}

void ClanScrollModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& dict) {
  const platform::Json& json = dict.AsJson();
  auto it = json.find("allClanScrollLevels");
  // If the save has no such object, the current levels stay. Entries are written straight into the
  // map, so ScrollLevelChangedDelegate is not called and the bonuses are brought up to date once
  // at the end.
  if (it != json.end() && it->is_object()) {
    allClanScrollLevels.clear();
    for (const auto& [name, value] : it->items()) {
      ScrollID id = ScrollID::None;
      int level = 0;
      if (!TryParseScroll(name, id) || !ZVTool::TryConvert(value, level)) {
        platform::LogError(kLog, "allClanScrollLevels entry skipped: " + name);
        continue;
      }
      allClanScrollLevels[id] = level;
    }
  }
  RefreshDamagePerClanScrollBonus();
  RefreshAllScrollBonuses();
}

void ClanScrollModel::SyncToServer(const platform::Json& data) {
  // A total that is missing or unreadable counts as 0. Only totals are compared, and the full list
  // is requested only when they differ.
  int serverTotal = 0;
  if (data.is_object() && data.contains("total_clan_scrolls")) {
    ZVTool::TryConvert(data["total_clan_scrolls"], serverTotal);
  }
  if (serverTotal == GetTotalScrollLevels()) return;
  ServerAPI::ClanScrollList(
      [](const ServerResponse& response) {
        // The reply may come after this model is gone, so the callback looks up the current
        // instance instead of using a captured pointer.
        ClanScrollModel* model = instance();
        if (model && response.IsSuccess) model->LoadFromServer(response.data);
      },
      this);
}

void ClanScrollModel::LoadFromServer(const platform::Json& dict) {
  if (!dict.is_object()) {
    platform::LogError(kLog, "Cannot load from server: saveDict is null.");
    return;
  }
  if (!dict.contains("clan_scrolls") || !dict["clan_scrolls"].is_array()) return;
  // Starting from nothing makes SetScrollLevel see an old level of 0, so listeners get the whole
  // level of a listed scroll as its increase. An id listed twice ends with the later level.
  RemoveAllScrollBonuses();
  allClanScrollLevels.clear();
  for (const platform::Json& entry : dict["clan_scrolls"]) {
    if (!entry.is_object()) continue;
    ScrollID id = ScrollID::None;
    if (!entry.contains("ScrollId") || !entry["ScrollId"].is_string() ||
        !TryParseScroll(entry["ScrollId"].get<std::string>(), id)) {
      platform::LogError(kLog, "clan_scrolls entry without a readable scroll id skipped: " + entry.dump());
      continue;
    }
    int level = 0;
    // A missing or unreadable level leaves 0, which for a scroll not yet listed adds no entry.
    if (entry.contains("Level")) ZVTool::TryConvert(entry["Level"], level);
    SetScrollLevel(id, level);
  }
  // Needed when the list is empty or holds only zeros: SetScrollLevel then changed nothing, and
  // the damage bonus of the old total would remain.
  RefreshDamagePerClanScrollBonus();
}
