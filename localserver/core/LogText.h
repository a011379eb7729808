#pragma once
// Client text (paths, header values, addresses) on its way into a log line. A decoded path can
// hold any byte: an escape byte would drive the terminal showing the log, a NUL or a newline
// would cut or forge lines. Such bytes become "\xHH", so every line stays one line of plain text
// and still shows exactly what arrived.
#include <cstddef>
#include <string>
#include <string_view>

// `text` with control characters (C0, DEL, C1), text-direction overrides, bytes that are not
// UTF-8 and the backslash itself written as "\xHH" (the backslash as "\\"). Text longer than
// `maxBytes` is cut there and says how long it was.
std::string LogText(std::string_view text, std::size_t maxBytes = 512);
