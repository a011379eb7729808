/*
 * Looks up cells of a parsed table by row number and header name. The header's typed readers go
 * through GetCellText, which checks the row, then the column, then the row's own length, and gives
 * an empty view at the first miss. The showWarning flag is passed down so that callers who expect
 * gaps can keep the log quiet.
 */
#include "data/InfoDoc.h"

#include "platform/core/Log.h"

namespace {
constexpr std::string_view kLog = "InfoDoc";
}  // namespace

InfoDoc::InfoDoc(std::string name, InfoDocRows rows, InfoDocColumnMap columns)
    : allRowData(std::move(rows)), allColumnIDs(std::move(columns)), sheetName(std::move(name)) {}

const InfoDoc::Row* InfoDoc::GetRow(int row) const {
  if (row < 0 || row >= GetRowCount()) return nullptr;
  return &allRowData[static_cast<size_t>(row)];
}

bool InfoDoc::ValidateRowNum(int rowNum, bool showWarning) const {
  if (rowNum >= 0 && rowNum < GetRowCount()) return true;
  if (showWarning) {
    platform::LogError(kLog, std::to_string(rowNum) + " row not found in " + sheetName);
  }
  return false;
}

bool InfoDoc::ValidateColumnName(std::string_view columnName, bool showWarning) const {
  if (allColumnIDs.find(columnName) != allColumnIDs.end()) return true;
  if (showWarning) {
    platform::LogError(kLog, std::string(columnName) + " column not found in " + sheetName);
  }
  return false;
}

std::string InfoDoc::DebugString(int rowNum, std::string_view columnName) const {
  return "(" + sheetName + ", row: " + std::to_string(rowNum) +
         ", col: " + std::string(columnName) + ") ";
}

int InfoDoc::ColumnIndex(std::string_view columnName) const {
  auto it = allColumnIDs.find(columnName);
  return it == allColumnIDs.end() ? -1 : it->second;
}

std::vector<std::string> InfoDoc::ColumnNamesInOrder() const {
  int width = 0;
  // The width comes from the highest index, not the map's size, since a repeated name leaves a
  // gap: header "a,a,b" maps a to 1 and b to 2, so three names result and the first stays empty.
  for (const auto& [name, index] : allColumnIDs) width = std::max(width, index + 1);
  std::vector<std::string> names(static_cast<size_t>(width));
  for (const auto& [name, index] : allColumnIDs) names[static_cast<size_t>(index)] = name;
  return names;
}

std::string_view InfoDoc::GetCellText(int rowNum, std::string_view columnName,
                                      bool showWarning) const {
  if (!ValidateRowNum(rowNum, showWarning)) return {};
  if (!ValidateColumnName(columnName, showWarning)) return {};
  const Row& row = allRowData[static_cast<size_t>(rowNum)];
  size_t index = static_cast<size_t>(allColumnIDs.find(columnName)->second);
  // Rows may be shorter than the header, so a valid column can still lie past the row's end. An
  // empty cell counts as missing too.
  if (index >= row.size() || row[index].empty()) {
    if (showWarning) platform::LogError(kLog, "Empty Cell. " + DebugString(rowNum, columnName));
    return {};
  }
  return row[index];
}

void InfoDoc::LogParsingError(int rowNum, std::string_view columnName,
                              const std::string& failure) const {
  platform::LogError(kLog, "Parsing Error. " + DebugString(rowNum, columnName) + failure);
}
