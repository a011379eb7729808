#pragma once
// The line a chat row shows for each kind of clan message. Everything other players typed
// (the text, names, a new clan name) reaches the row escaped: it shows as typed and can never
// become markup or pass for one of the server's lines.
#include <string>

#include "clan/Clan.h"

namespace ClanMessageText {

// A chat text or name, shown as typed.
std::string Verbatim(const std::string& text);
// The row's line; empty for a kind that shows as a sticker or nothing.
std::string Line(const ClanMessage& message);
// The sender label: the escaped name and, for a role above member, its badge.
std::string Sender(const ClanMessage& message);
// True for the kinds drawn as a server line rather than a member's balloon.
bool IsServerLine(ClanMessageType type);
// At most `units` UTF-16 units of `text`, never splitting a surrogate pair (a character
// beyond the basic plane counts as two units).
std::string CutToUnits(const std::string& text, int units);

}  // namespace ClanMessageText
