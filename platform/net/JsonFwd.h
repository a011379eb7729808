#pragma once
// The JSON type by name only, for headers that declare conversions or pass values by reference:
// the full library costs every includer some seventy thousand lines. Files that build, read or
// write values include platform/net/Json.h.
#include <nlohmann/json_fwd.hpp>

namespace platform {
using Json = nlohmann::ordered_json;
}  // namespace platform
