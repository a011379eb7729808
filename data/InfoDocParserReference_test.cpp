// The document parser gives the same header, rows and cells as the plain reference scanner, on
// hand-picked corner cases and on many generated documents of the dialect.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "data/InfoDocParser.h"
#include "data/InfoDocReferenceTestSupport.h"

namespace {

// The text with line breaks, quotes and bytes outside printable ASCII spelled out.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Where char is signed, bytes from 0x80 up are negative; the unsigned copy keeps the range
    // test and the hex output right.
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\\') {
      // The backslash is doubled so that a real backslash followed by n cannot be mistaken for a
      // line break in the message.
      out += "\\\\";
    } else if (u < 0x20 || u >= 0x7F) {
      // One byte needs five characters here, as in "\xC3" and its terminator.
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

// Compares everything a reader can see of the parsed document with the reference's rows.
void ExpectSameAsReference(std::string_view text) {
  // Adds the whole document to every failure reported in this function, so a generated case can be
  // copied into the corner cases.
  SCOPED_TRACE("document \"" + Escaped(text) + "\"");
  info_doc_reference::Document expected = info_doc_reference::Parse(text);
  InfoDoc doc = InfoDocParser::Parse("Doc", text);
  EXPECT_EQ(doc.allColumnIDs, expected.columns);
  // The row count has to match before the loop below makes sense, so a mismatch ends the
  // comparison. ASSERT returns from this function only; the calling test goes on.
  ASSERT_EQ(doc.GetRowCount(), static_cast<int>(expected.rows.size()));
  for (size_t r = 0; r < expected.rows.size(); ++r) {
    const auto& cells = expected.rows[r];
    const InfoDoc::Row* row = doc.GetRow(static_cast<int>(r));
    ASSERT_NE(row, nullptr) << "row " << r;
    // The cell loop indexes the parsed row by the reference's count, so the sizes must agree
    // first.
    ASSERT_EQ(row->size(), cells.size()) << "row " << r;
    for (size_t c = 0; c < cells.size(); ++c) {
      EXPECT_EQ(std::string((*row)[c]), cells[c]) << "row " << r << " cell " << c;
    }
    for (const auto& [name, index] : expected.columns) {
      // A row shorter than the header reads as empty in its absent columns. Warnings are off
      // because empty cells are normal in these documents.
      std::string cell = static_cast<size_t>(index) < cells.size() ? cells[index] : "";
      EXPECT_EQ(doc.GetCellString(static_cast<int>(r), name, false), cell)
          << "row " << r << " column " << Escaped(name);
    }
  }
  // Uses the rows' own comparison with the reference, which the loops above do not touch.
  EXPECT_TRUE(doc.allRowData == expected.rows);
}

// The UTF-8 byte-order mark. The parser gives it no special treatment, so at the start of a
// document it becomes part of the first header name.
const std::string kBom = "\xEF\xBB\xBF";

TEST(InfoDocParserReference, CornerCasesGiveTheSameRows) {
  // Many cases turn on a CR taking the next character with it. "a\rb\n1" loses the b, leaving
  // header a, a row with one empty cell and a row with 1. The character may be several bytes long:
  // in "\r\xE2\x82\xAC,2" all three bytes go, but in "\r\xC3\xC3,2" just one, as the second is no
  // continuation byte. The cases with NUL bytes pass a length, since a plain literal would end at
  // the first NUL.
  const std::string cases[] = {
      "",
      ",",
      ",,",
      "\"",
      "\"\"",
      "\"\"\"",
      "\"\"\"\"",
      "\n",
      "\r",
      "\r\n",
      "\n\r",
      "\n\n",
      "\r\r",
      "\r\r\n",
      "a",
      "a\n",
      "a\n\n",
      "a\n\n\n",
      "a\r",
      "a\r\n1",
      "a\r\r1",
      "a\rb\n1",
      "a\r,1\n2",
      "a\r\"b\n1",
      "a\n1\r",
      "a\n1\r\xC3",
      "a\n1\r\xC3\xA9",
      "a\n1\r\xC3\xA9,2",
      "a\n1\r\xE2\x82\xAC,2",
      "a\n1\r\xF0\x9F\x98\x80,2",
      "a\n1\r\xF0\x9F,2",
      "a\n1\r\x80,2",
      "a\n1\r\xFF,2",
      "a\n1\r\xC3\xC3,2",
      kBom,
      kBom + "a,b\n1,2",
      kBom + "a,b\r\n1,2\r\n",
      "a,b\n" + kBom + "1,2",
      "a,b\n1,",
      "a,b\n1,,",
      "a,b\n1,\n",
      "a,b\n,\n,",
      "a,b,\n1,2,\n",
      "a,a,a\n1,2,3",
      ",a,\n1,2,3",
      "a\n\"x\"",
      "a\n\"x\"y",
      "a\nx\"y\"",
      "a\nx\"y",
      "a\n\"x",
      "a\n\"x\ny\nz",
      "a\n\"x\"\"",
      "a\n\"x\"\"\"",
      "a\n\"\"\"x\"\"\"",
      "a\n\"x\"\"y\",z",
      "a\n\"x,y\"\n\"p\r\nq\",r",
      "a\n\"x\"\"\n\"",
      "a\n\"\",\"\",\"\"",
      "a\n\"\"\"\"\"\"",
      "a\nx\"\"y",
      "a\n\"a\"b\"c\"",
      "a\n\"a\"\"b\"c,d",
      "\"a,b\",\"c\"\"d\"\n1,2",
      "\"a\nb\",c\n1,2",
      "a\n\"\r\",x\ry",
      "a\n\"\"\r\"\"",
      std::string("a\n\0,\0\n", 7),
      std::string("a,\0b\n1,2", 8),
  };
  for (const auto& text : cases) ExpectSameAsReference(text);
}

// Any mix of the dialect's characters, line-break variants and awkward UTF-8.
TEST(InfoDocParserReference, RandomTokenSoupGivesTheSameRows) {
  const std::vector<std::string> tokens = {
      ",", "\"", "\"\"", "\r", "\n", "\r\n", "\n\r", "a", "bc", " ", "\t", "1",
      // whole, cut short and stray UTF-8 sequences, a byte-order mark and a NUL byte
      "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xC3", "\x80", "\xFF", kBom,
      std::string(1, '\0')};
  // The fixed seed and the plain remainder repeat the same documents on each run, so a failure can
  // be reproduced.
  std::mt19937 rng(7341);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    // From 0 to 39 tokens, so empty documents occur too.
    size_t count = rng() % 40;
    for (size_t i = 0; i < count; ++i) text += tokens[rng() % tokens.size()];
    ExpectSameAsReference(text);
    // Stops at the first differing document instead of filling the log with thousands of similar
    // failures.
    if (testing::Test::HasFailure()) break;
  }
}

// Documents shaped like real tables: a header, ragged rows, quoted and half-quoted cells,
// trailing separators, empty lines, a byte-order mark and every line-break variant.
class DocumentGenerator {
 public:
  explicit DocumentGenerator(unsigned seed) : rng_(seed) {}

  std::string Document() {
    std::string text;
    if (Chance(10)) text += kBom;
    int columns = 1 + static_cast<int>(rng_() % 6);
    int rows = static_cast<int>(rng_() % 8);
    // The header always has the full column count asked for, 1 to 6, before any commas inside its
    // cells add more.
    AppendRow(text, columns);
    for (int r = 0; r < rows; ++r) {
      text += LineBreak();
      if (Chance(10)) text += LineBreak();  // an empty line
      // One row in four on average gets a random width from 0 to columns + 2: with three columns,
      // anything from an empty line to five cells.
      int width = Chance(4) ? static_cast<int>(rng_() % (columns + 3)) : columns;
      AppendRow(text, width);
    }
    if (Chance(2)) text += LineBreak();
    // Comes last because an open quote takes in all that follows, including the comma in this
    // text.
    if (Chance(20)) text += "\"unclosed," + Plain();  // an open quote runs to the end
    return text;
  }

 private:
  bool Chance(unsigned oneIn) { return rng_() % oneIn == 0; }

  std::string Plain() {
    // "1,000" is one cell inside quotes but splits into two outside them, so a row can end up
    // wider than the width asked for.
    static const std::string pieces[] = {"",
                                         "x",
                                         "Item 7",
                                         "1,000",
                                         "0.25",
                                         "True",
                                         " pad ",
                                         "\xC3\xA9t\xC3\xA9",
                                         "\xE2\x82\xAC"
                                         "5",
                                         "a\tb"};
    return pieces[rng_() % std::size(pieces)];
  }

  std::string Cell() {
    switch (rng_() % 8) {
      case 0: return "";
      case 1: return "\"" + Plain() + "\"";
      // With x and y as the pieces this writes "x""y""", which un-quotes to x"y": the outer pair
      // goes and each doubled quote is halved.
      case 2: return "\"" + Plain() + "\"\"" + Plain() + "\"\"\"";
      // The line break sits inside quotes, so it must stay in the cell and not end the row.
      case 3: return "\"" + Plain() + LineBreak() + Plain() + "\"";
      case 4: return Plain() + "\"" + Plain() + "\"" + Plain();  // quotes inside the cell
      case 5: return "\"\"";
      case 6: return "\"" + Plain() + "\"" + Plain();  // text after the closing quote
      default: return Plain();
    }
  }

  void AppendRow(std::string& text, int width) {
    for (int c = 0; c < width; ++c) {
      if (c > 0) text += ',';
      text += Cell();
    }
    // Before a line break the extra comma adds an empty cell, but at the very end of the text it
    // adds none: the parser closes a last cell only if text follows the comma.
    if (Chance(6)) text += ',';  // a trailing separator
  }

  std::string LineBreak() {
    // A lone "\r" swallows the first character of whatever comes next, even an opening quote,
    // while "\rX" and the two-byte letter bring their own character to lose. "\n" and "\r\n" are
    // listed twice to make them more frequent.
    static const std::string breaks[] = {"\n", "\r\n", "\r", "\rX", "\r\xC3\xA9", "\n", "\r\n"};
    return breaks[rng_() % std::size(breaks)];
  }

  // The state carries over between calls, so each Document call continues the sequence instead of
  // repeating the first table.
  std::mt19937 rng_;
};

TEST(InfoDocParserReference, GeneratedTablesGiveTheSameRows) {
  // One generator serves all rounds; making it inside the loop with the same seed would test a
  // single document 5000 times.
  DocumentGenerator generator(90210);
  for (int round = 0; round < 5000; ++round) {
    ExpectSameAsReference(generator.Document());
    if (testing::Test::HasFailure()) break;
  }
}

}  // namespace
