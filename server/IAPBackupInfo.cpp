/*
 * Reads the loosely typed extra data of a purchase, checking each JSON type before use so that
 * unexpected data gives an empty result.
 */
#include "server/IAPBackupInfo.h"

std::string IAPBackupInfo::BackupItemID() const {
  if (!optionalData.is_object()) return "";
  auto it = optionalData.find("item_id");
  if (it == optionalData.end() || !it->is_string()) return "";
  return it->get<std::string>();
}

std::optional<std::vector<int>> IAPBackupInfo::BackupSelectionSlotIndexes() const {
  if (!optionalData.is_object()) return std::nullopt;
  auto it = optionalData.find("selection_slot_indexes");
  if (it == optionalData.end() || !it->is_array()) return std::nullopt;
  std::vector<int> slots;
  for (const auto& element : *it) {
    // One wrong element rejects the whole list: [1, "2"] gives none, not [1]. An empty array gives
    // an empty list.
    if (!element.is_number_integer()) return std::nullopt;
    slots.push_back(element.get<int>());
  }
  return slots;
}
