#pragma once
// One parsed game-data table: rows of cell texts addressed by row number and header name.
// Reads never throw: a missing row, column or cell gives the reader's default and a log line.
// Cell texts are views into the document's own buffer (see InfoDocRows.h).
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/InfoDocCell.h"
#include "data/InfoDocRows.h"

// Lets the column map be searched with a string_view without building a string.
struct InfoDocKeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
using InfoDocColumnMap = std::unordered_map<std::string, int, InfoDocKeyHash, std::equal_to<>>;

class InfoDoc {
 public:
  using Row = InfoDocRow;

  InfoDoc() = default;
  InfoDoc(std::string sheetName, InfoDocRows rows, InfoDocColumnMap columns);

  int GetRowCount() const { return static_cast<int>(allRowData.size()); }
  // Nullptr when the row is out of range.
  const Row* GetRow(int row) const;

  // The cell's text, or empty (with a log line when showWarning) when there is none. The view
  // lives as long as the document; GetCellString gives a copy of its own.
  std::string_view GetCellText(int rowNum, std::string_view columnName,
                               bool showWarning = true) const;
  std::string GetCellString(int rowNum, std::string_view columnName,
                            bool showWarning = true) const {
    return std::string(GetCellText(rowNum, columnName, showWarning));
  }

  template <typename T>
  bool TryGetCell(int rowNum, std::string_view columnName, T& cell, bool showWarning = true) const {
    cell = T{};
    std::string_view text = GetCellText(rowNum, columnName, showWarning);
    if (text.empty()) return false;
    std::string failure;
    if (!InfoDocCell::Convert(text, cell, failure)) {
      LogParsingError(rowNum, columnName, failure);
      cell = T{};
      return false;
    }
    return true;
  }

  template <typename T>
  T TryGetCellOrDefault(int rowNum, std::string_view columnName, T defaultVal,
                        bool showWarning = true) const {
    T cell{};
    return TryGetCell(rowNum, columnName, cell, showWarning) ? cell : defaultVal;
  }

  bool ValidateRowNum(int rowNum, bool showWarning) const;
  bool ValidateColumnName(std::string_view columnName, bool showWarning) const;
  std::string DebugString(int rowNum, std::string_view columnName) const;

  // The column index of a header name, or -1.
  int ColumnIndex(std::string_view columnName) const;
  // Header names in column order (a duplicated name appears at its last position only).
  std::vector<std::string> ColumnNamesInOrder() const;

  InfoDocRows allRowData;
  InfoDocColumnMap allColumnIDs;
  std::string sheetName;

 private:
  void LogParsingError(int rowNum, std::string_view columnName, const std::string& failure) const;
};
