#pragma once
// Insertion-ordered JSON: request bodies are signed over their serialised text, so key order
// must survive a round trip.
#include <nlohmann/json.hpp>

#include "platform/net/JsonFwd.h"
