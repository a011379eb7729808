/*
 * Turns the rows of the rankings table into positionInfos, ordered by PositionIndex, and finds
 * positions in that list by result or by index. ParseInfodoc has to run before either lookup can
 * find a row. Both lookups return pointers into the vector, so another parse leaves earlier
 * pointers dangling.
 */
#include "events/holiday/SeasonRankingInfo.h"

#include <algorithm>
#include <sstream>

#include "data/InfoDocs.h"
#include "formulas/HolidayRankFormula.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"

namespace {
constexpr const char* kLog = "holiday";
}

// On false, info may be partly filled, so the caller must drop it. The cells before the badge type
// fall back to not ranked, percentile 1 and currency 0.
bool SeasonRankingInfo::PositionInfo::TryParse(const InfoDoc& doc, int row, PositionInfo& info) {
  info = PositionInfo();
  info.PositionIndex = doc.TryGetCellOrDefault<int>(row, "PositionID", -1, false);
  info.Percentile = doc.TryGetCellOrDefault<float>(row, "FinalPercentile", 1.0f, false);
  info.MinHolidayCurrency = doc.TryGetCellOrDefault<int>(row, "MinHolidayCurrency", 0, false);
  const std::string badge = doc.GetCellString(row, "BadgeBonusType", false);
  if (badge.empty()) return false;
  info.BadgeBonus = ZVTool::GetEnum<BonusType>(badge, true, false, BonusType::None);
  info.BadgeBonusAmount = doc.TryGetCellOrDefault<float>(row, "BadgeAmount", 0.0f, false);
  info.RankLocName = doc.GetCellString(row, "RankString", false);
  info.RankTitleID = doc.TryGetCellOrDefault<int>(row, "RankTitle", 0, false);
  return info.ParseBonusString(doc.GetCellString(row, "RankBonuses", false));
}

// "GoldAll:0.1,NoSuchBonus:3" returns true with one entry, while a bare "GoldAll" returns false
// and costs the row its place in the table. A type listed twice keeps its last amount.
bool SeasonRankingInfo::PositionInfo::ParseBonusString(const std::string& text) {
  RankBonuses.clear();
  if (text.empty()) return true;
  std::stringstream items(text);
  std::string item;
  while (std::getline(items, item, ',')) {
    const size_t colon = item.find(':');
    if (colon == std::string::npos || item.find(':', colon + 1) != std::string::npos) return false;
    const std::string name = item.substr(0, colon);
    const BonusType type = ZVTool::GetEnum<BonusType>(name, false, false, BonusType::None);
    // An unknown name loses only its own item; a broken item shape rejects the whole list.
    if (type == BonusType::None) {
      platform::LogError(kLog, "Invalid bonus type in SeasonRankingInfo RankBonuses: " + name);
      continue;
    }
    RankBonuses[type] = ZVDouble::Parse(item.substr(colon + 1));
  }
  return true;
}

void SeasonRankingInfo::ParseInfodoc() {
  ParseInfodoc(InfoDocs::GetInfoDoc("SeasonRankingsInfo"));
}

void SeasonRankingInfo::ParseInfodoc(const InfoDoc& doc) {
  positionInfos.clear();
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    PositionInfo info;
    if (PositionInfo::TryParse(doc, row, info)) positionInfos.push_back(std::move(info));
  }
  // The sort is stable, so rows that share a PositionIndex keep their table order and
  // GetPositionByIndex returns the one listed first.
  std::stable_sort(positionInfos.begin(), positionInfos.end(),
                   [](const PositionInfo& a, const PositionInfo& b) {
                     return a.PositionIndex < b.PositionIndex;
                   });
}

const SeasonRankingInfo::PositionInfo* SeasonRankingInfo::GetHighestPosition(float percentile,
                                                                             int currency) const {
  // The same rule the server gives badges by.
  std::vector<HolidayRankFormula::Row> rows;
  // The rows are copied in the order of positionInfos, because the index HighestRow returns is
  // used on positionInfos below.
  rows.reserve(positionInfos.size());
  for (const PositionInfo& info : positionInfos) {
    rows.push_back({info.PositionIndex, info.Percentile, info.MinHolidayCurrency});
  }
  const int best = HolidayRankFormula::HighestRow(rows, percentile, currency);
  // A negative index means that no row qualified.
  return best < 0 ? nullptr : &positionInfos[static_cast<size_t>(best)];
}

const SeasonRankingInfo::PositionInfo* SeasonRankingInfo::GetPositionByIndex(int index) const {
  for (const PositionInfo& info : positionInfos) {
    if (info.PositionIndex == index) return &info;
  }
  return nullptr;
}
