/*
 * Checks how a parsed document hands out its cells: as text, as typed values, and as defaults when
 * a read fails. Captured log entries are part of what is tested, since a missing row, a missing
 * column, an empty cell and a failed conversion each have their own message.
 */
#include "data/InfoDoc.h"

#include <gtest/gtest.h>

#include "data/InfoDocParser.h"
#include "testing/LogCapture.h"

namespace {

// The cells are picked for the conversions: blanks around 7 and false, a quoted number with a
// grouping comma, an exponent, and 7.5 and x, which fail as numbers below. The last row has only
// its first cell.
InfoDoc Sample() {
  return InfoDocParser::Parse("BonusInfo",
                              "Name,Count,Rate,Flag,Big\n"
                              "alpha, 7 ,0.5,True,\"1,000.25\"\n"
                              "beta,7.5,2e3, false ,x\n"
                              "short\n");
}

TEST(InfoDoc, GetCellStringAndItsMessages) {
  InfoDoc doc = Sample();
  testing_support::LogCapture log;
  EXPECT_EQ(doc.GetCellString(0, "Name"), "alpha");
  EXPECT_EQ(doc.GetCellString(12, "Name"), "");
  EXPECT_TRUE(log.Contains("12 row not found in BonusInfo"));
  EXPECT_EQ(doc.GetCellString(0, "Missing"), "");
  EXPECT_TRUE(log.Contains("Missing column not found in BonusInfo"));
  // Row 2 exists but ends before Rate, so this counts as an empty cell and not as a missing row or
  // column.
  EXPECT_EQ(doc.GetCellString(2, "Rate"), "");
  EXPECT_TRUE(log.Contains("Empty Cell. (BonusInfo, row: 2, col: Rate) "));
  log.Clear();
  EXPECT_EQ(doc.GetCellString(2, "Rate", false), "");
  EXPECT_EQ(doc.GetCellString(-1, "Name", false), "");
  // With warnings off, neither the short row nor the negative index leaves a log entry.
  EXPECT_EQ(log.Entries().size(), 0u);
  EXPECT_EQ(doc.GetRow(3), nullptr);
  ASSERT_NE(doc.GetRow(2), nullptr);
  EXPECT_EQ(doc.GetRow(2)->size(), 1u);
}

TEST(InfoDoc, TypedReads) {
  InfoDoc doc = Sample();
  testing_support::LogCapture log;
  int count = -1;
  EXPECT_TRUE(doc.TryGetCell(0, "Count", count));
  EXPECT_EQ(count, 7);
  double rate = 0;
  EXPECT_TRUE(doc.TryGetCell(1, "Rate", rate));
  EXPECT_EQ(rate, 2000.0);
  double grouped = 0;
  EXPECT_TRUE(doc.TryGetCell(0, "Big", grouped));
  EXPECT_EQ(grouped, 1000.25);
  bool flag = false;
  EXPECT_TRUE(doc.TryGetCell(0, "Flag", flag));
  EXPECT_TRUE(flag);
  // flag is still true from the read before, so false proves that this cell was written to it.
  EXPECT_TRUE(doc.TryGetCell(1, "Flag", flag));
  EXPECT_FALSE(flag);
  float half = 0;
  EXPECT_TRUE(doc.TryGetCell(0, "Rate", half));
  EXPECT_EQ(half, 0.5f);
  std::string name;
  EXPECT_TRUE(doc.TryGetCell(1, "Name", name));
  EXPECT_EQ(name, "beta");
  EXPECT_EQ(log.Entries().size(), 0u);
}

TEST(InfoDoc, FailedConversionLogsEvenWithWarningsOffAndGivesDefault) {
  InfoDoc doc = Sample();
  testing_support::LogCapture log;
  int count = 99;
  EXPECT_FALSE(doc.TryGetCell(1, "Count", count, false));
  // The starting 99 shows that a failed read resets the output to 0 and doesn't leave it alone.
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(log.Contains("Parsing Error. (BonusInfo, row: 1, col: Count) "));
  // The caller's default comes back here, not the 0 that a failed TryGetCell leaves.
  EXPECT_EQ(doc.TryGetCellOrDefault(1, "Big", 4.0, false), 4.0);
  log.Clear();
  // An empty cell fails silently when warnings are off.
  EXPECT_FALSE(doc.TryGetCell(2, "Count", count, false));
  EXPECT_EQ(doc.TryGetCellOrDefault(2, "Count", 3, false), 3);
  EXPECT_EQ(log.Entries().size(), 0u);
}

TEST(InfoDoc, EmptyDocumentReadsAsDefaults) {
  InfoDoc doc;
  testing_support::LogCapture log;
  EXPECT_EQ(doc.GetRowCount(), 0);
  EXPECT_EQ(doc.TryGetCellOrDefault(0, "Any", 5), 5);
}

}  // namespace
