/*
 * Makes a random UUID once, keeps it in the preferences and answers requests with it through the
 * service queue.
 */
#include "platform/services/DesktopAdvertisingId.h"

#include "platform/io/Preferences.h"
#include "platform/net/Crypto.h"
#include "platform/services/Services.h"

namespace platform {
namespace {

std::string NewUuid() {
  Bytes bytes = Crypto::RandomBytes(16);
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
  const std::string hex = Crypto::ToHex(bytes);
  // Splits 32 hex digits as 8-4-4-4-12; with four dashes that gives the 36 characters StoredId
  // checks for.
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
         hex.substr(16, 4) + "-" + hex.substr(20);
}

}  // namespace

std::string DesktopAdvertisingId::StoredId() {
  std::string id = Preferences::GetString(kPreferenceKey);
  // Only the length is checked: a stored value of any other size is replaced and saved.
  if (id.size() != 36) {
    id = NewUuid();
    Preferences::SetString(kPreferenceKey, id);
    Preferences::Save();
  }
  return id;
}

void DesktopAdvertisingId::Request(std::function<void(const std::string&)> done) {
  Services::Queue().Post([done = std::move(done)] {
    if (done) done(StoredId());
  });
}

}  // namespace platform
