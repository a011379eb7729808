#pragma once
// Request and reply texts go to the log with their secrets (passwords, sign-in and auth tokens,
// store receipts) replaced by a mask; what is sent is never changed.
#include <string>

#include "platform/net/JsonFwd.h"

namespace ServerLogMask {

inline constexpr const char* kMask = "***";

// A copy of `value` with every secret member, at any depth, masked.
platform::Json Masked(const platform::Json& value);
// The JSON text of `value` with its secrets masked; never throws on bad text.
std::string MaskedText(const platform::Json& value);
// JSON text that never throws: invalid UTF-8 is replaced.
std::string SafeDump(const platform::Json& value);

}  // namespace ServerLogMask
