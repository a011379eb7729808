#pragma once
// JSON conversions of ZVDouble, for the files that read or write amounts as JSON.
#include "foundation/ZVDouble.h"
#include "platform/net/JsonFwd.h"

// Stored as the text of ToString("15"), which Parse reads back; reading accepts a number or a
// text and gives zero (logged) for anything else.
void to_json(platform::Json& j, const ZVDouble& v);
void from_json(const platform::Json& j, ZVDouble& v);
