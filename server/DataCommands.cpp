/*
 * Writes game documents back out as comma-separated text and lists the server variables, both to
 * the caller's stream.
 */
#include "server/DataCommands.h"

#include "data/InfoDocs.h"
#include "server/ServerVarText.h"
#include "server/ServerVarsModel.h"

namespace {

// Quotes a cell only when it holds a comma, a quote or a line break, and doubles inner quotes: say
// "hi" becomes "say ""hi""".
void WriteCell(std::ostream& out, const std::string& cell) {
  if (cell.find_first_of(",\"\r\n") == std::string::npos) {
    out << cell;
    return;
  }
  out << '"';
  for (char c : cell) {
    if (c == '"') out << '"';
    out << c;
  }
  out << '"';
}

void WriteRow(std::ostream& out, const std::vector<std::string>& cells) {
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out << ',';
    WriteCell(out, cells[i]);
  }
  out << '\n';
}

}  // namespace

int DumpDocument(const std::string& name, std::ostream& out) {
  // An empty text counts as missing too, and nothing is written.
  if (InfoDocs::LoadAsText(name).empty()) {
    InfoDocs::GetInfoDoc(name, true);  // logs the missing document
    return 1;
  }
  InfoDoc doc = InfoDocs::GetInfoDoc(name, true);
  WriteRow(out, doc.ColumnNamesInOrder());
  for (const auto& row : doc.allRowData) WriteRow(out, row);
  return 0;
}

int DumpServerVars(std::ostream& out) {
  ServerVarsModel model;
  // Has to come first: the table is read after the documents are applied.
  model.LoadVars();
  for (const ServerVarSlot& slot : ServerVarTable()) {
    out << slot.name << '=' << ServerVarText::Format(slot.value) << '\n';
  }
  return 0;
}
