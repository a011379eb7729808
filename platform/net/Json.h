#pragma once
// Insertion-ordered JSON: request bodies are signed over their serialised text, so key order
// must survive a round trip.
#include <nlohmann/json.hpp>

namespace platform {
using Json = nlohmann::ordered_json;
}  // namespace platform
