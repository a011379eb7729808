#pragma once
// The game-data CSV dialect: "," between cells, LF, CR LF or a lone CR between rows (a CR
// always swallows the character after it), double quotes may open anywhere in a cell and "" is
// an escaped quote. The first row is the header.
#include <string>
#include <string_view>

#include "data/InfoDoc.h"

class InfoDocParser {
 public:
  static InfoDoc Parse(std::string sheetName, std::string_view infoText);
  // Un-quotes one quoted cell: drops a surrounding pair of quotes and halves doubled quotes.
  static std::string ParseQuotes(std::string_view input);

 private:
  // Fills the rows from the text and gives the number of header cells, which come first.
  static size_t Scan(std::string_view text, InfoDocRows& rows);
};
