#pragma once
#include <cstdint>
#include <string>

// One registered player as the server keeps it. The auth token itself is never stored, only
// its SHA-256.
struct PlayerRecord {
  std::string playerId;
  std::string tokenHash;
  std::string adId;
  std::string playerCode;
  std::string playerGroup;
  std::string createdAt;
  std::string countryCode;
  std::string displayName;
  int64_t prestigeCount = 0;
  std::string saveString;
  // The configuration flags the player set, as the JSON text of an object (server id to bool).
  std::string gameConfiguration = "{}";
  // The e-mail account: the confirmed address, the one waiting for its confirmation link and
  // the Argon2id hash of the password (never the password).
  std::string email;
  std::string verifyingEmail;
  std::string passwordHash;
  // Identities of the sign-in providers linked to the player; empty when none.
  std::string appleId;
  std::string googleGamesId;
  std::string facebookId;
  // When a scheduled deletion runs, in Unix seconds; 0 when none is scheduled.
  int64_t deletionDue = 0;
  // Drawn from the server's random when the player registers: what makes this player's draws
  // their own (localserver/core/PlayerDraws.h).
  uint64_t drawSalt = 0;
  // The server time of the last sync, as FormatInvariantTime writes it; empty before any.
  std::string lastSync;
};
