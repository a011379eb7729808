#pragma once
// What the endpoint handlers share: the stores, the clock, the server's own address and its draws.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "localserver/accounts/AccountSettings.h"
#include "localserver/core/ServerRandom.h"

class DocumentStore;
class PlayerStore;

struct ServerContext {
  PlayerStore& players;
  DocumentStore& documents;
  std::function<std::chrono::system_clock::time_point()> now;
  std::function<std::string()> baseUrl;  // "http://host:port", known once bound
  AccountSettings accounts;
  // The draws of the game: artifacts discovered, enchanted and offered.
  ServerRandom random{};

  // `now` in whole Unix seconds, the form the stores keep times in.
  std::int64_t NowUnix() const;

  // `now` as the client's invariant date-time text, "MM/dd/yyyy HH:mm:ss" in UTC.
  std::string NowText() const;
};

// A UTC time point in the invariant general form the client parses.
std::string FormatInvariantTime(std::chrono::system_clock::time_point when);
// The same for a time in whole seconds since 1970.
std::string FormatUnixTime(int64_t unixSeconds);
// "yyyy-MM-ddTHH:mm:ss" in UTC, the form that sorts as text.
std::string FormatIsoUnixTime(int64_t unixSeconds);
