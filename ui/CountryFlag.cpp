/*
 * Turns a country code into a frame name and puts that frame on a sprite, trying the profile
 * collection first and the default collection, with the name shown, when that fails. Malformed
 * codes stop before any lookup.
 */
#include "ui/CountryFlag.h"

#include <cctype>
#include <string>

#include "platform/core/Log.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"

namespace {

bool PlainCode(std::string_view code) {
  if (code.size() < 2 || code.size() > 3) return false;
  for (char c : code) {
    // Plain char may be signed, and isalnum is undefined for negative values other than EOF.
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

bool CountryFlag::Show(platform::Sprite* sprite, std::string_view countryCode) {
  if (sprite == nullptr || countryCode.empty()) return false;
  if (!PlainCode(countryCode)) {
    platform::LogWarning("CountryFlag", "a country code that names no flag");
    return false;
  }
  const std::string name = kPrefix + std::string(countryCode);
  platform::SpriteCollection* drawn = platform::SpriteCollection::Find(kCollection);
  if (drawn != nullptr && !drawn->isOpen() && drawn->HasFrame(name) && sprite->SetSprite(drawn, name)) {
    // Undoes an earlier fallback on a reused sprite.
    sprite->showName = false;
    return true;
  }
  platform::LogInfo("CountryFlag", "no flag drawn for " + name);
  sprite->SetSprite(platform::SpriteCollection::Default(), name);
  sprite->showName = true;
  return false;
}
