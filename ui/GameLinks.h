#pragma once
// Web addresses that come from the server (community pages, the help centre, the player's API
// link) are opened only when they lead to one of the game's own sites over https. The server
// variables and replies can carry any text; a player tapping a button of ours must not land on
// another site, or hand an address with tricks in it to the system's opener.
#include <array>
#include <string>
#include <string_view>

namespace GameLinks {

// The hosts of the game's own pages: its community pages, website, store page and help centre.
inline constexpr std::array<std::string_view, 4> kKnownHosts = {
    "social.skyrend.example", "www.skyrend.example", "apps.skyrend.example",
    "help.skyrend.example"};

// An https address whose host is a known one (letter case ignored), with no user part, no port
// and nothing the browser would read differently (spaces, control characters, backslashes).
bool IsKnownLink(std::string_view url);
// Opens a known link in the browser. Anything else is refused with a logged error that names
// `what` (the entry that asked); false then, and when the browser fails.
bool Open(const std::string& url, std::string_view what);

}  // namespace GameLinks
