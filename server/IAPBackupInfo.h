#pragma once
// A store purchase kept until the game server has validated it.
#include <optional>
#include <string>
#include <vector>

#include "platform/net/Json.h"

struct IAPBackupInfo {
  std::string backupIAPIdentifier;
  std::string backupIAPReceipt;
  std::string backupIAPSignature;
  std::string backupAmazonUserID;
  platform::Json optionalData = platform::Json::object();

  // The bundle's item id, or empty text.
  std::string BackupItemID() const;
  // The chosen slots of a selection bundle, or none when missing or not a list of ints.
  std::optional<std::vector<int>> BackupSelectionSlotIndexes() const;
};
