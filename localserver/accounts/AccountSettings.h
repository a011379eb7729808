#pragma once
// The account rules a deployment may change: password hashing cost, the identity providers'
// shared key, how long a scheduled deletion waits, the attempt limits and the mail outbox.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/IdentityToken.h"

struct AccountSettings {
  // Argon2id cost; the defaults are the interactive limits. Tests lower them to stay fast.
  std::uint64_t passwordOpsLimit = 2;
  std::size_t passwordMemLimit = 64u * 1024u * 1024u;
  // Hashes and checks running at once in the process; the rest wait their turn. Four at the
  // default cost take 256 MiB, whatever the load.
  int passwordHashesAtOnce = 4;
  // Empty: the server's own random key, kept in the key file beside the database.
  std::string identityKey = platform::IdentityToken::KeyFromEnvironment();
  std::chrono::seconds deletionDelay = std::chrono::hours(24 * 14);
  // Confirmation, reset and API links stop working after this long.
  std::chrono::seconds linkLifetime = std::chrono::hours(24);
  int passwordResetsPerWindow = 3;
  std::chrono::seconds passwordResetWindow = std::chrono::hours(1);
  // Password sign-ins. One client address may fail this often in a window, over all accounts.
  int signInFailuresPerAddress = 20;
  std::chrono::seconds signInAddressWindow = std::chrono::minutes(15);
  // One account: after this many failures in a row each further check waits twice as long as
  // the one before (one second first), up to the longest delay. A success, or a day without
  // failures, starts the count again. An address that signed in to the account before is not
  // kept waiting, so an owner is never locked out by someone guessing elsewhere.
  int signInFreeFailures = 5;
  std::chrono::seconds signInLongestDelay = std::chrono::minutes(15);
  std::chrono::seconds signInFailureMemory = std::chrono::hours(24);
  std::chrono::seconds knownAddressLifetime = std::chrono::hours(24 * 90);
  // Account creations (e-mail or sign-in token) one client address may ask for in a window.
  int createsPerAddress = 30;
  std::chrono::seconds createWindow = std::chrono::hours(1);
  // Load balancers in front of the server (numeric addresses): for a request from one of them
  // the client is the last address of its X-Forwarded-For, so the limits per address count the
  // players, not the balancer. From any other peer the header is not believed.
  std::vector<std::string> trustedProxies;
  // Where mail would have been sent from: one file per message. Empty: "outbox" beside the
  // database file.
  std::string outboxDir;
};
