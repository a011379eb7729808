/*
 * Checks that packed rows act like the vectors of owned strings they are compared with. The tests
 * cover copies that outlive their source, moves, packing from owned strings, comparison, and the
 * conversions that let a cell or row be used as a string or vector. One sample text and its
 * expected rows serve most of them.
 */
#include "data/InfoDocRows.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <utility>

#include "data/InfoDoc.h"
#include "data/InfoDocParser.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The rows differ on purpose: a quoted cell with a comma and doubled quotes, a row with two empty
// cells, and a row shorter than the header.
const char kText[] =
    "Name,Text,Count\n"
    "alpha,\"a long cell, with a comma and \"\"quotes\"\"\",7\n"
    "beta,,\n"
    "gamma\n";
const Rows kRows = {
    {"alpha", "a long cell, with a comma and \"quotes\"", "7"}, {"beta", "", ""}, {"gamma"}};

// Whether a non-empty cell of the rows is the very text of the other rows' matching cell.
bool SharesText(const InfoDocRows& rows, const InfoDocRows& other) {
  // The other rows must have at least the same shape, as they are indexed without a check. Empty
  // cells are skipped because they have no characters to share.
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      if (!rows[r][c].empty() && rows[r][c].data() == other[r][c].data()) return true;
    }
  }
  return false;
}

TEST(InfoDocRows, CopiesHaveTheirOwnTextAndOutliveTheOriginal) {
  std::optional<InfoDoc> original = InfoDocParser::Parse("Doc", kText);
  InfoDoc copied(*original);
  // The target already holds rows of another shape, so the assignment has to replace live buffers.
  InfoDoc assigned = InfoDocParser::Parse("Other", "x\n1\n2\n3\n");
  assigned = *original;
  EXPECT_FALSE(SharesText(copied.allRowData, original->allRowData));
  EXPECT_FALSE(SharesText(assigned.allRowData, original->allRowData));
  // From here on, a copy that still pointed into the original would read freed memory.
  original.reset();
  for (const InfoDoc* doc : {&copied, &assigned}) {
    EXPECT_EQ(doc->allRowData, kRows);
    EXPECT_EQ(doc->GetCellString(0, "Text"), kRows[0][1]);
    EXPECT_EQ(doc->TryGetCellOrDefault(0, "Count", 0), 7);
  }
  const InfoDoc& same = assigned;
  assigned = same;
  EXPECT_EQ(assigned.allRowData, kRows);
}

TEST(InfoDocRows, MovesKeepTheCells) {
  InfoDoc doc = InfoDocParser::Parse("Doc", kText);
  InfoDoc moved(std::move(doc));
  EXPECT_EQ(moved.allRowData, kRows);
  InfoDoc assigned;
  assigned = std::move(moved);
  EXPECT_EQ(assigned.allRowData, kRows);
  EXPECT_EQ(assigned.GetCellString(1, "Name"), "beta");
}

TEST(InfoDocRows, PackedFromOwnedRows) {
  // The cases go from no rows, through rows without cells and cells without text, to the full
  // sample.
  const Rows cases[] = {{}, {{}}, {{""}}, {{}, {"a"}, {}}, {{"", ""}, {"x", "", "yz"}}, kRows};
  for (const Rows& rows : cases) {
    SCOPED_TRACE(testing::PrintToString(rows));
    InfoDocRows packed(rows);
    EXPECT_EQ(packed, rows);
    ASSERT_EQ(packed.size(), rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
      EXPECT_EQ(std::vector<std::string>(packed[r]), rows[r]);
    }
    InfoDocRows copy(packed);
    EXPECT_EQ(copy, packed);
    EXPECT_EQ(copy, rows);
  }
}

TEST(InfoDocRows, ComparisonsSeeEveryCell) {
  InfoDocRows rows(kRows);
  Rows changed = kRows;
  // Only one character changes and the length stays the same, so the text itself must be compared.
  changed[0][1].back() = '?';
  EXPECT_FALSE(rows == changed);
  changed = kRows;
  // An added empty cell brings no text; only the cell count gives it away.
  changed[2].push_back("");
  EXPECT_FALSE(rows == changed);
  changed = kRows;
  changed.pop_back();
  EXPECT_FALSE(rows == changed);
  EXPECT_FALSE(rows == InfoDocRows(changed));
  EXPECT_TRUE(rows == InfoDocRows(kRows));
}

// The ways the readers of rows use cells as strings keep working on the views.
TEST(InfoDocRows, CellsReadAsStrings) {
  InfoDoc doc = InfoDocParser::Parse("Doc", kText);
  const InfoDoc::Row& row = *doc.GetRow(0);
  // The cell converts to a temporary string, which the const reference keeps alive to the end of
  // the scope.
  const std::string& owned = row[1];
  EXPECT_EQ(owned, kRows[0][1]);
  // Row 0 has three cells, so index 5 is never read; both branches become a std::string.
  std::string chosen = row.size() > 5 ? row[5] : std::string("none");
  EXPECT_EQ(chosen, "none");
  chosen = row.size() > 0 ? row[0] : std::string();
  EXPECT_EQ(chosen, "alpha");
  std::string_view view = row[2];
  EXPECT_EQ(view, "7");
  EXPECT_TRUE(row[0] == "alpha");
  EXPECT_TRUE(std::string("alpha") == row[0]);
  EXPECT_FALSE(row[0] == row[2]);
  std::ostringstream out;
  out << row[0] << '|' << row[2];
  EXPECT_EQ(out.str(), "alpha|7");
  const std::vector<std::string>& cells = row;
  EXPECT_EQ(cells, kRows[0]);
}

}  // namespace
