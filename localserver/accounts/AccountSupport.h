#pragma once
// What the account endpoint groups share: the account members of replies, password hashes,
// the e-mail check, sign-in token checks, client addresses and limits, one-time links and the
// mail outbox.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "localserver/core/EndpointGroups.h"
#include "localserver/storage/PlayerStore.h"

namespace Account {

// The account members the client reads from registration, sync, import and link replies.
platform::Json Json(const PlayerRecord& player);

// Argon2id hash in its self-describing text form, at the settings' cost; empty when the
// hashing itself fails (out of memory).
std::string HashPassword(const AccountSettings& settings, std::string_view password);
// Whether `password` matches the stored hash. An empty hash (no e-mail account, or an unknown
// address) is checked against a stand-in hash of the same cost, so the answer takes as long.
bool VerifyPassword(const AccountSettings& settings, const std::string& storedHash,
                    std::string_view password);

// Every Argon2id hash and check of the process takes a turn: at most the settings'
// passwordHashesAtOnce run together and the rest wait, so their memory stays bounded.
class PasswordHashTurns {
 public:
  struct Load {
    int running = 0;
    int waiting = 0;
    int highest = 0;  // the most that ran together since the last ResetHighest
  };
  static Load Now();
  static void ResetHighest();
  // Test seam: runs inside each turn, before the hash; empty for none.
  static void SetHoldForTesting(std::function<void()> hold);
};

// The refusal for a password the server will not store, or none.
std::optional<ErrorReply> CheckNewPassword(const platform::Json& body);

// Local part of letters, digits, '_', '-' and '.', an '@', then host labels ending in a
// top-level domain of two or more letters, or four dotted numbers (bracketed or not).
bool EmailIsWellFormed(std::string_view email);
// The form addresses are stored and compared in: trimmed and in lower case.
std::string NormalEmail(std::string_view email);

// The provider a sign-in token field belongs to.
struct Provider {
  const char* field;     // "apple_token"
  const char* name;      // the provider part of the token: "apple"
  const char* idMember;  // the reply member that carries the linked id: "apple_id"
  PlayerStore::Identity identity;
};
// The provider whose token field the body carries, or none.
const Provider* ProviderIn(const platform::Json& body);
// The subject of a good, unexpired token of that provider; otherwise the refusal (403, so the
// client does not take it for a lapsed session).
std::optional<std::string> VerifiedSubject(const ServerContext& context, const Provider& provider,
                                           const platform::Json& body, ErrorReply& refusal);

// A random one-time token; the store keeps its hash under `kind` for the link lifetime.
std::string NewLink(ServerContext& context, std::string_view kind, std::string_view playerId,
                    std::string_view email);
std::string LinkHash(std::string_view token);

// Writes one message to the outbox folder; false (logged) when it cannot be written.
bool WriteMail(const ServerContext& context, std::string_view to, std::string_view subject,
               std::string_view text);

// The 429 refusal with the seconds to wait in "wait".
EndpointReply TooManyRequests(int64_t waitSeconds);

// The client address a limit counts against: the peer of the connection (never a header the
// client writes), an IPv6 one by its /64 network, which one subscriber usually holds whole.
// Behind a trusted load balancer (AccountSettings::trustedProxies) the peer is the last address
// the balancer added to X-Forwarded-For.
std::string ClientAddress(const AccountSettings& settings, const httplib::Request& request);

// The sign-in limits of the settings, in the store's terms.
PlayerStore::SignInLimits SignInLimits(const AccountSettings& settings);

}  // namespace Account
