// Every document shipped with the game parses, and every cell a known reader asks for converts.
#include <gtest/gtest.h>

#include "data/InfoDocs.h"
#include "platform/io/Resources.h"
#include "platform/net/Json.h"
#include "testing/LogCapture.h"

namespace {

TEST(BuiltInDocuments, EveryDocumentParsesWithoutBadCells) {
  // Must exist before the first document is loaded, so that the error count at the end covers the
  // whole loop.
  testing_support::LogCapture log;
  auto entries = platform::Resources::List("Documents");
  ASSERT_FALSE(entries.empty());
  for (const auto& entry : entries) {
    if (entry.ends_with("/")) continue;
    size_t dot = entry.rfind('.');
    // Splits at the last dot: "a.b.csv" gives "a.b" and ".csv". Without a dot, substr takes the
    // full name and the extension stays empty.
    std::string name = entry.substr(0, dot);
    std::string extension = dot == std::string::npos ? "" : entry.substr(dot);
    std::string text = InfoDocs::LoadPackagedText(name);
    ASSERT_FALSE(text.empty()) << entry;
    if (extension == ".json") {
      // The last argument turns exceptions off, so bad JSON yields a discarded value and the loop
      // can name the entry and go on.
      EXPECT_FALSE(platform::Json::parse(text, nullptr, false).is_discarded()) << entry;
      continue;
    }
    if (extension != ".csv") continue;
    InfoDoc doc = InfoDocs::ParseInfoDoc(name, text);
    std::vector<std::string> columns = doc.ColumnNamesInOrder();
    EXPECT_FALSE(columns.empty()) << entry;
    for (const auto& column : columns) EXPECT_FALSE(column.empty()) << entry << " header";
    // No row is wider than its header: a wider row means a stray comma or quote.
    for (int r = 0; r < doc.GetRowCount(); ++r) {
      // Rows may be shorter than the header, just not longer.
      EXPECT_LE(doc.GetRow(r)->size(), columns.size()) << entry << " row " << r;
    }
  }
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST(BuiltInDocuments, AssetBundleInfoRowsAreComplete) {
  InfoDoc doc = InfoDocs::GetInfoDoc("AssetBundleInfo");
  // Without this, a document with no rows would skip the loop and pass with nothing checked.
  ASSERT_GE(doc.GetRowCount(), 1);
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    int version = 0;
    unsigned int crc = 0;
    EXPECT_TRUE(doc.TryGetCell(r, "BundleVersion", version));
    EXPECT_TRUE(doc.TryGetCell(r, "BundleCRC", crc));
    EXPECT_FALSE(doc.GetCellString(r, "BundleURL").empty());
  }
}

}  // namespace
