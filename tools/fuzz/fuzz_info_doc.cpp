// libFuzzer target for the document dialect: any bytes parse, every cell reads back, and the
// header, rows and cells are those of the plain reference scanner.
//   tools/fuzz/run.sh info_doc [seconds]
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/InfoDocParser.h"
#include "data/InfoDocReferenceTestSupport.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    platform::Log::SetStderrEnabled(false);
    return true;
  }();
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  InfoDoc doc = InfoDocParser::Parse("Fuzz", text);
  size_t total = 0;
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    for (const auto& [column, index] : doc.allColumnIDs) {
      total += doc.GetCellString(row, column).size();
    }
  }
  if (total > size) __builtin_trap();  // cells are pieces of the input
  info_doc_reference::Document expected = info_doc_reference::Parse(text);
  if (!(doc.allRowData == expected.rows) || doc.allColumnIDs != expected.columns) {
    __builtin_trap();
  }
  return 0;
}
