#pragma once
// Insertion-ordered JSON: request bodies are signed over their serialised text, so key order
// must survive a round trip.
#include <nlohmann/json.hpp>

#include "platform/net/JsonFwd.h"

// The members are compiled once, in Json.cpp, not again in every file that reads or writes JSON.
extern template class nlohmann::basic_json<nlohmann::ordered_map>;
