#include "platform/services/DeviceIdentifier.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/net/Crypto.h"

namespace platform {
namespace {

constexpr std::string_view kFile = "device_identifier";

bool IsValid(const std::string& id) {
  return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

struct Known {
  std::filesystem::path root;
  std::string id;
};

}  // namespace

std::string DeviceUniqueIdentifier() {
  // Read once per data folder: every request carries it.
  static Known known;
  // Compared in place: a copy of the folder's path for each request would be an allocation.
  if (!known.id.empty() && FileSystem::IsDataRoot(known.root)) return known.id;
  const std::filesystem::path root = FileSystem::DataRoot();
  std::string stored = FileSystem::ReadAllText(kFile).value_or("");
  if (!IsValid(stored)) {
    if (!stored.empty()) LogWarning("device", "the stored device identifier is unreadable");
    stored = Crypto::ToHex(Crypto::RandomBytes(16));
    if (!FileSystem::WriteAllText(kFile, stored)) {
      LogWarning("device", "could not store the device identifier");
    }
  }
  known = {root, stored};
  return stored;
}

}  // namespace platform
