#pragma once
// The first document parser, kept for tests and benchmarks only: a character-at-a-time scanner
// that gives each row its own vector of owned cell strings. It is slow but plainly follows the
// dialect, so the fast parser is checked cell by cell against it.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/InfoDoc.h"

namespace info_doc_reference {

using Rows = std::vector<std::vector<std::string>>;

struct Document {
  Rows rows;  // without the header
  InfoDocColumnMap columns;
};

// Length of the UTF-8 sequence that starts at text[i]; at least 1 and within the text.
inline size_t CodePointLength(std::string_view text, size_t i) {
  unsigned char lead = static_cast<unsigned char>(text[i]);
  size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  size_t n = 1;
  while (n < length && i + n < text.size() &&
         (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) {
    ++n;
  }
  return n;
}

inline std::string ParseQuotes(std::string_view input) {
  std::string_view inner = input;
  if (inner.size() >= 2 && inner.front() == '"' && inner.back() == '"') {
    inner = inner.substr(1, inner.size() - 2);
  }
  std::string out;
  out.reserve(inner.size());
  for (size_t i = 0; i < inner.size(); ++i) {
    out += inner[i];
    if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') ++i;
  }
  return out;
}

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {
    rows_.reserve(128);
    row_.reserve(16);
  }

  Rows Run() {
    size_t i = 0;
    while (i < text_.size()) i = Step(i);
    if (start_ < text_.size()) CloseCell(text_.size());
    if (!row_.empty()) rows_.push_back(std::move(row_));
    return std::move(rows_);
  }

 private:
  size_t Step(size_t i) {
    char c = text_[i];
    if (c == '"') {
      if (!inQuotes_) {
        inQuotes_ = true;
        wasQuoted_ = true;
      } else if (i + 1 < text_.size() && text_[i + 1] == '"') {
        return i + 2;  // escaped quote: both stay in the cell text
      } else {
        inQuotes_ = false;
      }
      return i + 1;
    }
    if (inQuotes_) return i + 1;
    if (c == ',') {
      CloseCell(i);
      start_ = i + 1;
      return i + 1;
    }
    if (c == '\n' || c == '\r') {
      CloseCell(i);
      rows_.push_back(std::move(row_));
      row_ = {};
      row_.reserve(16);
      size_t next = i + 1;
      // A CR takes the next character with it (the LF of a CR LF pair, or whatever follows).
      if (c == '\r' && next < text_.size()) next += CodePointLength(text_, next);
      start_ = std::min(next, text_.size());
      return next;
    }
    return i + 1;
  }

  void CloseCell(size_t end) {
    std::string_view cell = text_.substr(start_, end > start_ ? end - start_ : 0);
    row_.push_back(wasQuoted_ ? ParseQuotes(cell) : std::string(cell));
    inQuotes_ = false;
    wasQuoted_ = false;
  }

  std::string_view text_;
  Rows rows_;
  std::vector<std::string> row_;
  size_t start_ = 0;
  bool inQuotes_ = false;
  bool wasQuoted_ = false;
};

// The first row names the columns (a repeated name keeps its last position); the rest are rows.
inline Document Parse(std::string_view text) {
  Document doc;
  doc.rows = Scanner(text).Run();
  doc.columns.reserve(16);
  if (!doc.rows.empty()) {
    const auto& header = doc.rows.front();
    for (size_t i = 0; i < header.size(); ++i) doc.columns[header[i]] = static_cast<int>(i);
    doc.rows.erase(doc.rows.begin());
  }
  return doc;
}

}  // namespace info_doc_reference
