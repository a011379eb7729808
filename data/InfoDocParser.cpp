#include "data/InfoDocParser.h"

#include <array>
#include <cstring>

namespace {

// Length of the UTF-8 sequence that starts at text[i]; at least 1 and within the text.
size_t CodePointLength(std::string_view text, size_t i) {
  unsigned char lead = static_cast<unsigned char>(text[i]);
  size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  size_t n = 1;
  while (n < length && i + n < text.size() &&
         (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) {
    ++n;
  }
  return n;
}

// Writes the un-quoted form of in[0, size) to out, which may be as long; gives its length.
size_t Unquote(const char* in, size_t size, char* out) {
  if (size >= 2 && in[0] == '"' && in[size - 1] == '"') {
    ++in;
    size -= 2;
  }
  size_t length = 0;
  for (size_t i = 0; i < size; ++i) {
    out[length++] = in[i];
    if (in[i] == '"' && i + 1 < size && in[i + 1] == '"') ++i;
  }
  return length;
}

// The bytes that end a run of plain cell text.
constexpr std::array<bool, 256> kSpecial = [] {
  std::array<bool, 256> special{};
  for (unsigned char c : {',', '"', '\n', '\r'}) special[c] = true;
  return special;
}();

}  // namespace

std::string InfoDocParser::ParseQuotes(std::string_view input) {
  std::string out(input.size(), '\0');
  out.resize(Unquote(input.data(), input.size(), out.data()));
  return out;
}

size_t InfoDocParser::Scan(std::string_view text, InfoDocRows& rows) {
  const size_t n = text.size();
  if (n == 0) return 0;
  // Every cell ends at a comma, a line break or the end, and every row at a line break or the
  // end: counting them first sizes both arrays once.
  size_t commas = 0;
  size_t breaks = 0;
  for (char c : text) {
    commas += c == ',';
    breaks += (c == '\n') | (c == '\r');
  }
  rows.text_ = std::make_unique_for_overwrite<char[]>(n);
  rows.textSize_ = n;
  char* buffer = rows.text_.get();
  std::memcpy(buffer, text.data(), n);
  std::vector<InfoDocCellText>& cells = rows.cells_;
  std::vector<InfoDocRow>& rowList = rows.rows_;
  cells.reserve(commas + breaks + 1);
  rowList.reserve(breaks + 1);

  const char* s = text.data();
  size_t i = 0;
  size_t start = 0;     // where the open cell begins
  size_t rowFirst = 0;  // the open row's first cell
  size_t headerCells = 0;
  bool sawHeader = false;
  bool quoted = false;  // the open cell had a quote; it is un-quoted when it closes
  auto closeCell = [&](size_t end) {
    size_t length = end - start;
    // The un-quoted text is never longer, so it goes over the cell's own copy.
    if (quoted) length = Unquote(s + start, length, buffer + start);
    cells.emplace_back(std::string_view(buffer + start, length));
    quoted = false;
  };
  auto closeRow = [&] {
    size_t count = cells.size() - rowFirst;
    rowFirst = cells.size();
    if (!sawHeader) {
      sawHeader = true;
      headerCells = count;
    } else {
      rowList.emplace_back(nullptr, count);  // linked to the cells below
    }
  };

  while (i < n) {
    while (i < n && !kSpecial[static_cast<unsigned char>(s[i])]) ++i;
    if (i == n) break;
    char c = s[i];
    if (c == ',') {
      closeCell(i);
      start = ++i;
    } else if (c == '"') {
      // Quoted text runs to a quote that is not doubled, or to the end of the text.
      quoted = true;
      ++i;
      while (true) {
        const void* quote = std::memchr(s + i, '"', n - i);
        if (quote == nullptr) {
          i = n;
          break;
        }
        i = static_cast<size_t>(static_cast<const char*>(quote) - s) + 1;
        if (i < n && s[i] == '"') {
          ++i;
          continue;
        }
        break;
      }
    } else {
      closeCell(i);
      closeRow();
      ++i;
      // A CR takes the next character with it (the LF of a CR LF pair, or whatever follows).
      if (c == '\r' && i < n) i += CodePointLength(text, i);
      start = i;
    }
  }
  if (start < n) closeCell(n);
  if (cells.size() > rowFirst) closeRow();

  const InfoDocCellText* first = cells.data() + headerCells;
  for (InfoDocRow& row : rowList) {
    row = InfoDocRow(first, row.size());
    first += row.size();
  }
  return headerCells;
}

InfoDoc InfoDocParser::Parse(std::string sheetName, std::string_view infoText) {
  InfoDocRows rows;
  size_t headerCells = Scan(infoText, rows);
  InfoDocColumnMap columns;
  columns.reserve(16);
  for (size_t i = 0; i < headerCells; ++i) {
    columns.insert_or_assign(std::string(rows.cells_[i]), static_cast<int>(i));
  }
  return InfoDoc(std::move(sheetName), std::move(rows), std::move(columns));
}
