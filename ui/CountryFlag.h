#pragma once
// A country's flag on a sprite: the drawn "CountryFlag_" + code of the profile pictures. A country
// without a drawing shows the stand-in box with the flag's name, so an unknown code still tells.
#include <string_view>

namespace platform {
class Sprite;
}

namespace CountryFlag {

constexpr const char* kCollection = "ProfileCollection";
constexpr const char* kPrefix = "CountryFlag_";

// Whether a drawn flag shows. An empty code leaves the sprite as it is; a code that is not two
// to three letters or digits is logged and leaves it too.
bool Show(platform::Sprite* sprite, std::string_view countryCode);

}  // namespace CountryFlag
