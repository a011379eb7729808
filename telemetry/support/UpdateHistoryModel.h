#pragma once
// What changed in each release, from the "UpdateInfo" document: version to its change text as a
// bullet list, in the document's row order, read on first use and kept.
#include <string>
#include <utility>
#include <vector>

class UpdateHistoryModel {
 public:
  using Updates = std::vector<std::pair<std::string, std::string>>;
  static const Updates& GetUpdatesDict();
  // Reads the document again (tests, a new document).
  static void Reset();
  static Updates ParseUpdatesDict();
};
