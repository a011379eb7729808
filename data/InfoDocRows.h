#pragma once
// The rows of one parsed document. All cell texts live in a single buffer that the rows own;
// a cell is a view into it and a row a run of cells, so a parse allocates per document and
// never per row or cell. Copies get their own buffer; moves keep it.
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One cell's text. It reads like a string_view and turns into a std::string wherever a caller
// wants its own copy, as the cells were owned strings before.
class InfoDocCellText {
 public:
  constexpr InfoDocCellText() = default;
  constexpr explicit InfoDocCellText(std::string_view text) : text_(text) {}

  constexpr std::string_view view() const { return text_; }
  constexpr operator std::string_view() const { return text_; }
  operator std::string() const { return std::string(text_); }

  constexpr size_t size() const { return text_.size(); }
  constexpr bool empty() const { return text_.empty(); }
  constexpr const char* data() const { return text_.data(); }
  constexpr const char* begin() const { return text_.data(); }
  constexpr const char* end() const { return text_.data() + text_.size(); }
  constexpr char operator[](size_t i) const { return text_[i]; }

  friend constexpr bool operator==(InfoDocCellText a, InfoDocCellText b) {
    return a.text_ == b.text_;
  }
  friend constexpr bool operator==(InfoDocCellText a, std::string_view b) { return a.text_ == b; }
  friend std::ostream& operator<<(std::ostream& out, InfoDocCellText cell);

 private:
  std::string_view text_;
};

// A run of cells of one document; valid while the rows that hold it live.
class InfoDocRow {
 public:
  using value_type = InfoDocCellText;
  using size_type = size_t;
  using const_reference = const InfoDocCellText&;
  using reference = const_reference;
  using const_iterator = const InfoDocCellText*;
  using iterator = const_iterator;

  constexpr InfoDocRow() = default;
  constexpr InfoDocRow(const InfoDocCellText* cells, size_t size) : cells_(cells), size_(size) {}

  constexpr size_t size() const { return size_; }
  constexpr bool empty() const { return size_ == 0; }
  constexpr const InfoDocCellText& operator[](size_t i) const { return cells_[i]; }
  constexpr const InfoDocCellText* begin() const { return cells_; }
  constexpr const InfoDocCellText* end() const { return cells_ + size_; }

  // An owned copy of the cells, for callers that take rows as vectors of strings.
  operator std::vector<std::string>() const { return std::vector<std::string>(begin(), end()); }

  friend bool operator==(const InfoDocRow& a, const InfoDocRow& b);
  friend bool operator==(const InfoDocRow& a, const std::vector<std::string>& b);

 private:
  const InfoDocCellText* cells_ = nullptr;
  size_t size_ = 0;
};

class InfoDocRows {
 public:
  using value_type = InfoDocRow;
  using size_type = size_t;
  using const_reference = const InfoDocRow&;
  using reference = const_reference;
  using const_iterator = const InfoDocRow*;
  using iterator = const_iterator;

  InfoDocRows() = default;
  // Packs rows of owned strings into one buffer; implicit, as such rows were the rows before.
  InfoDocRows(const std::vector<std::vector<std::string>>& rows);
  InfoDocRows(const InfoDocRows& other);
  InfoDocRows& operator=(const InfoDocRows& other);
  InfoDocRows(InfoDocRows&&) noexcept = default;
  InfoDocRows& operator=(InfoDocRows&&) noexcept = default;
  ~InfoDocRows() = default;

  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  const InfoDocRow& operator[](size_t i) const { return rows_[i]; }
  const InfoDocRow* begin() const { return rows_.data(); }
  const InfoDocRow* end() const { return rows_.data() + rows_.size(); }

  friend bool operator==(const InfoDocRows& a, const InfoDocRows& b);
  friend bool operator==(const InfoDocRows& a, const std::vector<std::vector<std::string>>& b);

 private:
  friend class InfoDocParser;

  std::unique_ptr<char[]> text_;
  size_t textSize_ = 0;
  // Every cell points into text_. The parser puts the header's cells first; they belong to no
  // row, so the header is never moved out of the way of the rows.
  std::vector<InfoDocCellText> cells_;
  std::vector<InfoDocRow> rows_;  // each points into cells_
};
