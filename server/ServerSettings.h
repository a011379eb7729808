#pragma once
// Settings of the server client. The defaults are the built-in values; the program may replace
// them at start (command line, preferences) before the first request.
#include <array>
#include <string>

struct ServerSettings {
  // The game server's base address, without a trailing slash.
  std::string baseAddress = "http://127.0.0.1:8780";
  // Which characters of the lower-cased advertising id make the signing key, in key order.
  // The server must use the same choice; never logged.
  std::array<int, 3> signingKeyPositions = {2, 0, 1};
  // Every request names the game's date (Unix seconds) in "X-Skr-Game-Clock": a headless run
  // whose calendar follows its game clock tells a server that follows it.
  bool sendGameClock = false;
  static constexpr const char* kGameClockHeader = "X-Skr-Game-Clock";

  static ServerSettings& Get();
};
