/*
 * Packs, copies and compares document rows. Cells hold addresses in the text buffer and rows hold
 * addresses in the cell array, so both constructors fill the text first, then the cells, then the
 * rows. A copy must recompute these addresses for its own buffers.
 */
#include "data/InfoDocRows.h"

#include <algorithm>
#include <cstring>
#include <ostream>

std::ostream& operator<<(std::ostream& out, InfoDocCellText cell) {
  return out << cell.view();
}

bool operator==(const InfoDocRow& a, const InfoDocRow& b) {
  // Giving both end iterators makes a difference in length count as unequal, so a row never equals
  // its own prefix.
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

bool operator==(const InfoDocRow& a, const std::vector<std::string>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](InfoDocCellText cell, const std::string& text) { return cell == text; });
}

bool operator==(const InfoDocRows& a, const InfoDocRows& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

bool operator==(const InfoDocRows& a, const std::vector<std::vector<std::string>>& b) {
  return std::equal(
      a.begin(), a.end(), b.begin(), b.end(),
      [](const InfoDocRow& row, const std::vector<std::string>& cells) { return row == cells; });
}

InfoDocRows::InfoDocRows(const std::vector<std::vector<std::string>>& rows) {
  size_t cellCount = 0;
  for (const auto& row : rows) {
    cellCount += row.size();
    for (const auto& cell : row) textSize_ += cell.size();
  }
  text_ = std::make_unique_for_overwrite<char[]>(textSize_);
  cells_.reserve(cellCount);
  rows_.reserve(rows.size());
  size_t offset = 0;
  for (const auto& row : rows) {
    for (const auto& cell : row) {
      if (!cell.empty()) std::memcpy(text_.get() + offset, cell.data(), cell.size());
      // An empty cell takes no bytes but still gets its view, which keeps later cells in their
      // columns.
      cells_.emplace_back(std::string_view(text_.get() + offset, cell.size()));
      offset += cell.size();
    }
  }
  // For rows of 1, 0 and 2 cells, the rows start at cells 0, 1 and 1.
  const InfoDocCellText* first = cells_.data();
  for (const auto& row : rows) {
    rows_.emplace_back(first, row.size());
    first += row.size();
  }
}

InfoDocRows::InfoDocRows(const InfoDocRows& other) : textSize_(other.textSize_) {
  // The pointer decides, not the size: rows that were moved from have no buffer but keep their old
  // textSize_.
  if (other.text_) {
    text_ = std::make_unique_for_overwrite<char[]>(textSize_);
    if (textSize_ > 0) std::memcpy(text_.get(), other.text_.get(), textSize_);
  }
  // The same offsets, into the copy's own buffers.
  cells_.reserve(other.cells_.size());
  for (InfoDocCellText cell : other.cells_) {
    size_t offset = static_cast<size_t>(cell.data() - other.text_.get());
    cells_.emplace_back(std::string_view(text_.get() + offset, cell.size()));
  }
  rows_.reserve(other.rows_.size());
  for (const InfoDocRow& row : other.rows_) {
    // The first row may start past cell 0: after a parse with a three-column header it starts at
    // cell 3.
    size_t first = static_cast<size_t>(row.begin() - other.cells_.data());
    rows_.emplace_back(cells_.data() + first, row.size());
  }
}

InfoDocRows& InfoDocRows::operator=(const InfoDocRows& other) {
  // The copy is finished before it is moved in, so a failed allocation leaves the target
  // unchanged.
  if (this != &other) *this = InfoDocRows(other);
  return *this;
}
