/*
 * Holds the table of raid areas, with their colours and five bonus slots, and answers lookups by
 * area. Loading has two steps: Awake parses the document into plain rows, and once the game has
 * loaded, those rows are copied into the list that the lookups read. Until the second step has
 * run, that list is empty and a lookup logs an error and returns null.
 */
#include "raid/RaidAreaModel.h"

#include <algorithm>

#include "data/InfoDocs.h"
#include "foundation/LoadChain.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/Log.h"

// Reads its document only.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("RaidEnemyModel"), RaidAreaModel);

namespace {
constexpr const char* kLog = "raid";
constexpr const char* kSlots = "ABCDE";

// A missing colour becomes white with zero alpha, which is invisible.
std::string ReadColour(const InfoDoc& doc, int r, std::string_view column) {
  return doc.TryGetCellOrDefault<std::string>(r, column, "#FFFFFF00", false);
}
}  // namespace

ParsedRaidAreaInfo ParsedRaidAreaInfo::Parse(const InfoDoc& doc, int r) {
  ParsedRaidAreaInfo row;
  row.AreaID = doc.TryGetCellOrDefault<RaidArea>(r, "AreaID", RaidArea::None, false);
  row.BorderColor = ReadColour(doc, r, "BorderColor");
  row.OverlayColor = ReadColour(doc, r, "OverlayColor");
  row.FogBackColorMin = ReadColour(doc, r, "FogBackMin");
  row.FogBackColorMax = ReadColour(doc, r, "FogBackMax");
  row.FogFrontColorMin = ReadColour(doc, r, "FogFrontMin");
  row.FogFrontColorMax = ReadColour(doc, r, "FogFrontMax");
  for (int i = 0; i < 5; ++i) {
    // The slot's letter completes the column name, so index 0 reads BonusTypeA and BonusAmountA,
    // and index 4 the E columns.
    const std::string slot(1, kSlots[i]);
    row.BonusTypes[i] =
        doc.TryGetCellOrDefault<BonusType>(r, "BonusType" + slot, BonusType::None, false);
    row.BonusAmounts[i] = doc.TryGetCellOrDefault<double>(r, "BonusAmount" + slot, 0.0, false);
  }
  row.IconCount = doc.TryGetCellOrDefault<int>(r, "IconCount", 0, false);
  return row;
}

// Gives five entries in slot order; unused slots stay in as None with their amount.
std::vector<RaidBonusInfo> RaidAreaInfo::Bonuses() const {
  std::vector<RaidBonusInfo> out;
  for (int i = 0; i < 5; ++i) out.emplace_back(BonusTypes[i], BonusAmounts[i]);
  return out;
}

void RaidAreaModel::Awake() {
  gameLoaded_ = LoadChain::Join(LoadStep::GameLoaded, [this] { OnGameLoaded(); });
  ParseAreaInfo(InfoDocs::GetInfoDoc("RaidAreaInfo"));
  // The step may already have been reached when this object wakes. The rows must be parsed before
  // this call, because it copies them; if the joined callback runs too, isInit stops the second
  // pass.
  if (LoadChain::Reached(LoadStep::GameLoaded)) OnGameLoaded();
}

void RaidAreaModel::OnDestroy() {
  // The callback captures this object, so it is let go here before the object is gone.
  gameLoaded_ = {};
}

void RaidAreaModel::ParseAreaInfo(const InfoDoc& doc) {
  allParsedRaidAreaInfo.clear();
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    ParsedRaidAreaInfo row = ParsedRaidAreaInfo::Parse(doc, r);
    if (row.AreaID == RaidArea::None) continue;
    auto same = std::find_if(allParsedRaidAreaInfo.begin(), allParsedRaidAreaInfo.end(),
                             [&](const ParsedRaidAreaInfo& a) { return a.AreaID == row.AreaID; });
    // A repeated area replaces the earlier row but keeps its place, so the last row wins and the
    // order stays that of first appearance.
    if (same != allParsedRaidAreaInfo.end()) {
      *same = std::move(row);
    } else {
      allParsedRaidAreaInfo.push_back(std::move(row));
    }
  }
}

void RaidAreaModel::OnGameLoaded() {
  // The copy is made once: rows parsed after it don't reach the lookups while isInit is set.
  if (isInit) return;
  isInit = true;
  allRaidAreaInfo.clear();
  for (const ParsedRaidAreaInfo& row : allParsedRaidAreaInfo) {
    RaidAreaInfo info;
    // Only the parsed base part is assigned; anything RaidAreaInfo adds keeps its default.
    static_cast<ParsedRaidAreaInfo&>(info) = row;
    allRaidAreaInfo.push_back(std::move(info));
  }
}

const RaidAreaInfo* RaidAreaModel::GetRaidAreaInfo(RaidArea area) const {
  for (const RaidAreaInfo& info : allRaidAreaInfo) {
    if (info.AreaID == area) return &info;
  }
  platform::LogError(kLog, std::string(EnumName(area)) +
                               " does not exist in the allRaidAreaInfo dictionary!");
  return nullptr;
}

// An unknown area and an unreadable colour both give a clear overlay, and each leaves its own
// error in the log.
platform::Color RaidAreaModel::GetRaidAreaOverlayColor(RaidArea area) const {
  const RaidAreaInfo* info = GetRaidAreaInfo(area);
  if (!info) return platform::Color::Clear();
  if (auto colour = platform::Color::FromHex(info->OverlayColor)) return *colour;
  platform::LogError(kLog, "Raid area overlay color failed to parse for: " +
                               std::string(EnumName(area)));
  return platform::Color::Clear();
}

// The enum's name is part of the asset path, so renaming an area means renaming its prefab too.
std::string RaidAreaModel::GetRaidAreaBackgroundPath(RaidArea area) {
  return "Prefabs/RaidAreas/Raid" + std::string(EnumName(area)) + "BG";
}

std::vector<RaidBonusInfo> RaidAreaModel::GetAllAreaBonuses(bool includeNone) const {
  std::vector<RaidBonusInfo> out;
  // The None entry goes in before the areas are merged, so it comes first in the list.
  if (includeNone) out.emplace_back(BonusType::None, 0);
  for (const RaidAreaInfo& info : allRaidAreaInfo) AppendDistinctBonuses(out, info.Bonuses());
  return out;
}
