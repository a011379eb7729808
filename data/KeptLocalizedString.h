#pragma once
// The text of one fixed string id, looked up again only when the tables, the current language or
// the key display change: for texts a screen writes again at every change of gold. The id is a
// literal (it is not copied).
#include <cstdint>
#include <string>
#include <string_view>

#include "data/Language.h"

class KeptLocalizedString {
 public:
  explicit KeptLocalizedString(std::string_view id) : id_(id) {}
  // Reads as LocalizationModel::GetLocalizedString(id) would now.
  const std::string& Get();

 private:
  std::string_view id_;
  std::string text_;
  std::uint64_t tables_ = 0;
  Language language_ = Language::English;
  bool forceKeys_ = false;
  bool kept_ = false;
};
