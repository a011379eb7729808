/*
 * Checks the parser with a table of small documents, direct calls for header lookup and quote
 * removal, and seeded random bytes. One parameterized body runs for each table entry, comparing
 * the parsed rows with plain vectors of strings. The first line of every input is the header, so
 * it never shows up among the expected rows.
 */
#include "data/InfoDocParser.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Rows = std::vector<std::vector<std::string>>;

struct ParseCase {
  const char* name;
  std::string text;
  Rows rows;
};

class InfoDocParserCases : public testing::TestWithParam<ParseCase> {};

TEST_P(InfoDocParserCases, GivesTheExpectedRows) {
  InfoDoc doc = InfoDocParser::Parse("Doc", GetParam().text);
  EXPECT_EQ(doc.allRowData, GetParam().rows);
  EXPECT_EQ(doc.GetRowCount(), static_cast<int>(GetParam().rows.size()));
}

// A comma at a line's end gives an empty last cell only if a line break follows: "1,\n" yields 1
// and an empty cell, while "1," at the end of the text yields just 1. After a lone CR the next
// character is lost, so "1\rX2,3" gives the rows {1} and {2, 3}. An unclosed quote keeps its quote
// mark and takes commas and line breaks into the cell.
INSTANTIATE_TEST_SUITE_P(
    Dialect, InfoDocParserCases,
    testing::Values(
        ParseCase{"Lf", "a,b\n1,2", {{"1", "2"}}},
        ParseCase{"LfTrailing", "a,b\n1,2\n", {{"1", "2"}}},
        ParseCase{"CrLf", "a,b\r\n1,2", {{"1", "2"}}},
        ParseCase{"CrLfTrailing", "a,b\r\n1,2\r\n", {{"1", "2"}}},
        ParseCase{"EmptyLineIsARow", "a\n1\n\n2", {{"1"}, {""}, {"2"}}},
        ParseCase{"LoneCrSwallowsNextCharacter", "a\n1\rX2,3", {{"1"}, {"2", "3"}}},
        ParseCase{"LoneCrSwallowsWholeMultibyteCharacter", "a\n1\r\xC3\xA9z", {{"1"}, {"z"}}},
        ParseCase{"QuotedComma", "a\n\"x,y\",2", {{"x,y", "2"}}},
        ParseCase{"DoubledQuotes", "a\n\"say \"\"hi\"\"\"", {{"say \"hi\""}}},
        ParseCase{"TwoQuotesAreEmpty", "a,b\n\"\",1", {{"", "1"}}},
        ParseCase{"QuotedLineBreak", "a\n\"l1\nl2\",x", {{"l1\nl2", "x"}}},
        ParseCase{"UnclosedQuoteRunsToEnd", "a\n\"x,y\nz,w", {{"\"x,y\nz,w"}}},
        ParseCase{"LastLineTrailingCommaDropped", "a,b\n1,", {{"1"}}},
        ParseCase{"InnerLineTrailingCommaKept", "a,b\n1,\n2,3", {{"1", ""}, {"2", "3"}}},
        ParseCase{"QuoteInsideUnquotedCell", "a\nab\"cd\"", {{"ab\"cd\""}}},
        ParseCase{"RaggedRows", "a,b,c\n1\n1,2,3,4", {{"1"}, {"1", "2", "3", "4"}}},
        ParseCase{"HeaderOnly", "a,b", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The name a stands at positions 0 and 2, and 2 wins; a name that is not in the header gives -1.
TEST(InfoDocParser, HeaderMapsNamesToColumnsAndDuplicateTakesLastPosition) {
  InfoDoc doc = InfoDocParser::Parse("Doc", "a,b,a\n1,2,3\n");
  EXPECT_EQ(doc.ColumnIndex("a"), 2);
  EXPECT_EQ(doc.ColumnIndex("b"), 1);
  EXPECT_EQ(doc.ColumnIndex("c"), -1);
  EXPECT_EQ(doc.sheetName, "Doc");
}

TEST(InfoDocParser, ParseQuotes) {
  EXPECT_EQ(InfoDocParser::ParseQuotes("\"x,y\""), "x,y");
  EXPECT_EQ(InfoDocParser::ParseQuotes("\"a\"\"b\""), "a\"b");
  EXPECT_EQ(InfoDocParser::ParseQuotes("\"\""), "");
  EXPECT_EQ(InfoDocParser::ParseQuotes("ab\"cd"), "ab\"cd");
  EXPECT_EQ(InfoDocParser::ParseQuotes("\""), "\"");  // a lone quote has nothing to drop
}

// Random bytes biased towards the dialect's special characters never crash the parser, and
// every cell is a piece of the input.
TEST(InfoDocParser, SeededRandomInputNeverCrashes) {
  // The fixed seed makes each round repeatable, so the round number in a failure message is enough
  // to find the input again.
  std::mt19937 rng(20261226);
  const std::string alphabet = ",\"\r\n ab1\xC3\xA9\xFF";
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    size_t length = rng() % 64;
    for (size_t i = 0; i < length; ++i) {
      // About one byte in eight is arbitrary; the rest come from the alphabet, so quotes, commas
      // and line breaks meet often.
      text += rng() % 8 == 0 ? static_cast<char>(rng() % 256) : alphabet[rng() % alphabet.size()];
    }
    InfoDoc doc = InfoDocParser::Parse("Fuzz", text);
    size_t total = 0;
    for (const auto& row : doc.allRowData) {
      for (const auto& cell : row) total += cell.size();
    }
    // Parsing only drops separators and quotes, so the cells together can't be longer than the
    // input.
    ASSERT_LE(total, text.size()) << "round " << round;
    total = 0;
    for (int r = 0; r < doc.GetRowCount(); ++r) {
      // Each name maps to a single column, so this pass counts no cell twice and the same bound
      // holds.
      for (const auto& [column, index] : doc.allColumnIDs) {
        total += doc.GetCellString(r, column, false).size();
      }
    }
    ASSERT_LE(total, text.size()) << "round " << round;
  }
}

}  // namespace
