#pragma once
// The account rules a deployment may change: password hashing cost, the identity providers'
// shared key, how long a scheduled deletion waits, the attempt limits and the mail outbox.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/services/IdentityToken.h"

struct AccountSettings {
  // Argon2id cost; the defaults are the interactive limits. Tests lower them to stay fast.
  std::uint64_t passwordOpsLimit = 2;
  std::size_t passwordMemLimit = 64u * 1024u * 1024u;
  // Empty: the server's own random key, kept in the key file beside the database.
  std::string identityKey = platform::IdentityToken::KeyFromEnvironment();
  std::chrono::seconds deletionDelay = std::chrono::hours(24 * 14);
  // Confirmation, reset and API links stop working after this long.
  std::chrono::seconds linkLifetime = std::chrono::hours(24);
  int passwordResetsPerWindow = 3;
  std::chrono::seconds passwordResetWindow = std::chrono::hours(1);
  int importAttemptsPerWindow = 10;
  std::chrono::seconds importWindow = std::chrono::minutes(15);
  // Where mail would have been sent from: one file per message. Empty: "outbox" beside the
  // database file.
  std::string outboxDir;
};
