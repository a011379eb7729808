/*
 * Holds the shared account rules behind the endpoints: password hashing and checking, address and
 * token checks, mailed links, the account JSON and the client address that limits count by.
 * Hashing and checking both take a turn from one process-wide gate, which bounds the memory
 * Argon2id uses at a time. A link token goes out to the player while the store receives only its
 * hash and expiry. Most checks report refusal through their return value, and the endpoints turn
 * that into a reply.
 */
#include "localserver/accounts/AccountSupport.h"

#include <arpa/inet.h>
#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <utility>

#include "localserver/accounts/PlayerConfiguration.h"
#include "localserver/core/ServerCrypto.h"
#include "platform/core/Log.h"
#include "platform/net/Crypto.h"

namespace Account {
namespace {

const char* kLog = "localserver";

// The client's own password rules allow 6 to 16 characters; the server asks the same lower
// bound of any client and caps the length so hashing stays bounded.
constexpr size_t kMinPasswordBytes = 6;
constexpr size_t kMaxPasswordBytes = 128;

// sodium_init returns a negative value on failure and 1 when it has already run, so both 0 and 1
// count as ready. The static runs it once, and a failure holds for the rest of the process.
bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// The turns of PasswordHashTurns. One for the process: the memory it bounds is the process's.
struct Turns {
  // Guards load and hold; both are read and written only while it is held.
  std::mutex mutex;
  std::condition_variable freed;
  PasswordHashTurns::Load load;
  std::function<void()> hold;
};

Turns& TheTurns() {
  static Turns turns;
  return turns;
}

// Holds one turn for its lifetime; waits for it first while `atOnce` are running.
class Turn {
 public:
  // Counts itself as waiting, sleeps until a turn is free, then moves from waiting to running
  // under the same lock, so no two threads can take the last turn.
  explicit Turn(int atOnce) {
    Turns& turns = TheTurns();
    std::unique_lock lock(turns.mutex);
    ++turns.load.waiting;
    // The floor of 1 matters: with a setting of 0 or less the condition could never hold and every
    // hash would wait forever.
    turns.freed.wait(lock, [&] { return turns.load.running < std::max(1, atOnce); });
    --turns.load.waiting;
    ++turns.load.running;
    turns.load.highest = std::max(turns.load.highest, turns.load.running);
    // Copied under the lock so that Hold can run it later without the lock; a hold that blocks
    // then does not stop other threads from reading the load.
    hold_ = turns.hold;
  }
  ~Turn() {
    Turns& turns = TheTurns();
    {
      // The lock ends with this block, so the threads woken below do not run straight into a mutex
      // that is still held.
      std::lock_guard lock(turns.mutex);
      --turns.load.running;
    }
    // Waiters may differ in how many they allow at once; each looks again.
    turns.freed.notify_all();
  }
  Turn(const Turn&) = delete;
  Turn& operator=(const Turn&) = delete;

  // Called once the turn is taken and before the hashing starts, so a hook set by a test keeps the
  // turn occupied for as long as it blocks.
  void Hold() const {
    if (hold_) hold_();
  }

 private:
  std::function<void()> hold_;
};

// Returns the Argon2id text form, which carries its own salt and cost, or an empty string when
// libsodium is not ready or hashing fails, for instance for lack of memory.
std::string Hash(const AccountSettings& settings, std::string_view password) {
  if (!SodiumReady()) return {};
  Turn turn(settings.passwordHashesAtOnce);
  turn.Hold();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(out, password.data(), password.size(), settings.passwordOpsLimit,
                            settings.passwordMemLimit, crypto_pwhash_ALG_ARGON2ID13) != 0) {
    return {};
  }
  return out;
}

// One stand-in hash per cost, made on first use, for checks that have no stored hash.
const std::string& StandInHash(const AccountSettings& settings) {
  static std::mutex mutex;
  static std::map<std::pair<std::uint64_t, size_t>, std::string> hashes;
  // Held while the hash is made, so threads arriving together for the same cost produce one hash
  // and not several. Hash takes a turn inside this lock, so a caller must not already hold one.
  std::lock_guard lock(mutex);
  auto key = std::make_pair(settings.passwordOpsLimit, settings.passwordMemLimit);
  auto found = hashes.find(key);
  if (found != hashes.end()) return found->second;
  std::string random = ServerCrypto::RandomHex(16);
  // The returned reference stays valid after the lock is released: std::map does not move its
  // elements, and nothing here erases them.
  return hashes.emplace(key, Hash(settings, random)).first->second;
}

bool IsWordByte(char c) {
  // The cast is needed because isalnum is undefined for negative values, which a plain char can
  // have for bytes above 127.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Accepts exactly four parts of one to three digits, separated by dots. An empty part, as from a
// leading, trailing or double dot, is refused.
bool IsDottedNumbers(std::string_view host) {
  int parts = 0;
  size_t start = 0;
  while (true) {
    size_t dot = host.find('.', start);
    std::string_view part = host.substr(start, dot == std::string_view::npos ? dot : dot - start);
    if (part.empty() || part.size() > 3 ||
        !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return false;
    }
    ++parts;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts == 4;
}

// Needs at least one dot, a last label of two or more letters, and labels of letters, digits,
// underscores or hyphens before it.
bool IsDomain(std::string_view host) {
  size_t lastDot = host.rfind('.');
  if (lastDot == std::string_view::npos) return false;
  std::string_view top = host.substr(lastDot + 1);
  if (top.size() < 2 || !std::all_of(top.begin(), top.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c));
      })) {
    return false;
  }
  size_t start = 0;
  size_t dot = 0;
  // Walks the labels in front of the last dot; the last one was checked above. For "a.b.cd"
  // lastDot is 3: the first round checks "a" with dot at 1, the second checks "b" with dot at 3,
  // and the loop ends. It always meets lastDot, so dot is never npos here.
  do {
    dot = host.find('.', start);
    std::string_view label = host.substr(start, dot - start);
    if (label.empty() || !std::all_of(label.begin(), label.end(),
                                      [](char c) { return IsWordByte(c) || c == '-'; })) {
      return false;
    }
    start = dot + 1;
  } while (dot < lastDot);
  return true;
}

// Each row ties a body field to the provider name its token must carry and to the identity it is
// stored as. The order matters when a body holds several tokens: ProviderIn takes the first row
// that matches.
const Provider kProviders[] = {
    {"apple_token", "apple", "apple_id", PlayerStore::Identity::Apple},
    {"google_games_token", "google_games", "google_games_id", PlayerStore::Identity::GoogleGames},
    {"facebook_token", "facebook", "facebook_id", PlayerStore::Identity::Facebook},
};

}  // namespace

platform::Json Json(const PlayerRecord& player) {
  platform::Json reply = platform::Json::object();
  reply["player_id"] = player.playerId;
  reply["player_code"] = player.playerCode;
  reply["player_group"] = player.playerGroup;
  reply["created_at"] = player.createdAt;
  // The new-player relic bonus runs from the registration.
  reply["additive_relic_multiplier_bonus_start_date"] = player.createdAt;
  reply["country_code"] = player.countryCode;
  // Left out when empty, so the client sees no display_name at all and not an empty one.
  if (!player.displayName.empty()) reply["display_name"] = player.displayName;
  reply["prestige_count"] = player.prestigeCount;
  // Every player is in the diamond vault's group: the vault is this server's own.
  reply["active_ab_tests"] = platform::Json::array({"diamondVaultActive"});
  // Only a confirmed address counts as a linked e-mail; the client keeps the waiting one.
  reply["email"] = player.email;
  reply["apple_id"] = player.appleId;
  reply["google_games_id"] = player.googleGamesId;
  reply["facebook_id"] = player.facebookId;
  // The client takes its configuration flags from the top level of these replies.
  platform::Json flags = PlayerConfiguration::Stored(player);
  // Runs last, so a stored flag with the same name as a field above replaces that field. flags is
  // a named variable because items() refers to it throughout the loop.
  for (const auto& [key, value] : flags.items()) reply[key] = value;
  return reply;
}

std::string HashPassword(const AccountSettings& settings, std::string_view password) {
  std::string hash = Hash(settings, password);
  if (hash.empty()) platform::LogError(kLog, "password hashing failed");
  return hash;
}

// Does the same hashing work whether or not there is a stored hash, so the time taken does not
// show if an address has an account. The cost of a check is read from the hash itself, so hashes
// made under other settings can still be checked.
bool VerifyPassword(const AccountSettings& settings, const std::string& storedHash,
                    std::string_view password) {
  if (!SodiumReady()) return false;
  bool known = !storedHash.empty();
  const std::string& hash = known ? storedHash : StandInHash(settings);
  if (hash.empty()) return false;
  Turn turn(settings.passwordHashesAtOnce);
  turn.Hold();
  bool matches = crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
  return known && matches;
}

PasswordHashTurns::Load PasswordHashTurns::Now() {
  std::lock_guard lock(TheTurns().mutex);
  return TheTurns().load;
}

void PasswordHashTurns::ResetHighest() {
  std::lock_guard lock(TheTurns().mutex);
  // Falls back to the running count and not to 0, since the highest value may not lie below what
  // is running now.
  TheTurns().load.highest = TheTurns().load.running;
}

void PasswordHashTurns::SetHoldForTesting(std::function<void()> hold) {
  std::lock_guard lock(TheTurns().mutex);
  TheTurns().hold = std::move(hold);
}

// Returns nothing when the password is acceptable. Callers read body["password"] as a string
// straight afterwards and rely on the type check made here.
std::optional<ErrorReply> CheckNewPassword(const platform::Json& body) {
  auto password = body.find("password");
  if (password == body.end() || !password->is_string()) {
    return ErrorReply{400, "password must be a text", {}};
  }
  const std::string& text = password->get_ref<const std::string&>();
  // Sizes are bytes, not characters: three characters of two bytes each make 6 and pass, and 65
  // such characters make 130 and are refused.
  if (text.size() < kMinPasswordBytes) return ErrorReply{400, "password is too short", {}};
  if (text.size() > kMaxPasswordBytes) return ErrorReply{400, "password is too long", {}};
  return std::nullopt;
}

bool EmailIsWellFormed(std::string_view email) {
  if (email.empty() || email.size() > 254) return false;
  size_t at = email.find('@');
  // Requires exactly one @ with something in front of it; an empty host is refused by the checks
  // further down.
  if (at == 0 || at == std::string_view::npos ||
      email.find('@', at + 1) != std::string_view::npos) {
    return false;
  }
  std::string_view local = email.substr(0, at);
  if (!std::all_of(local.begin(), local.end(),
                   [](char c) { return IsWordByte(c) || c == '-' || c == '.'; })) {
    return false;
  }
  std::string_view host = email.substr(at + 1);
  // A numeric host may stand in brackets, which are removed before the check. With nothing between
  // them the size is 2, and the last line refuses the text.
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    return IsDottedNumbers(host.substr(1, host.size() - 2));
  }
  return IsDottedNumbers(host) || IsDomain(host);
}

// Trims blanks at both ends and lowers the letters, without checking the form. It has to run
// before an address is checked, looked up or stored, so that one address has one spelling.
std::string NormalEmail(std::string_view email) {
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!email.empty() && blank(email.front())) email.remove_prefix(1);
  while (!email.empty() && blank(email.back())) email.remove_suffix(1);
  std::string lower(email);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Returns a pointer into the static table, or null when the body names no provider. Only the
// presence of the field counts here; VerifiedSubject checks its value.
const Provider* ProviderIn(const platform::Json& body) {
  for (const Provider& provider : kProviders) {
    if (body.contains(provider.field)) return &provider;
  }
  return nullptr;
}

// Returns the identity the provider's token vouches for. refusal is written only when nothing is
// returned, and the client gets the same 403 whichever check failed; the reason goes to the log.
std::optional<std::string> VerifiedSubject(const ServerContext& context, const Provider& provider,
                                           const platform::Json& body, ErrorReply& refusal) {
  auto token = TextField(body, provider.field);
  if (!token || token->empty()) {
    refusal = {400, std::string(provider.field) + " must be a text that is not empty", {}};
    return std::nullopt;
  }
  // Apple's identity token travels as the Base64 of its bytes.
  std::string text = *token;
  if (provider.identity == PlayerStore::Identity::Apple) {
    auto bytes = platform::Crypto::Base64Decode(text);
    // Text that is not Base64 becomes empty and still goes through Verify, so it needs no reply of
    // its own.
    text = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
  }
  std::string why;
  auto claims = platform::IdentityToken::Verify(text, context.accounts.identityKey,
                                                context.NowUnix(), &why);
  if (!claims) {
    // The reason names the failed check; the token itself is never logged.
    platform::LogInfo(kLog, std::string(provider.field) + " refused: " + why);
    refusal = {403, "sign-in token refused", {}};
    return std::nullopt;
  }
  // All providers' tokens are verified with the same key, so a valid signature does not show which
  // one is meant. Without this comparison a token of one provider, sent in another's field, would
  // link or find the wrong kind of identity.
  if (claims->provider != provider.name) {
    platform::LogInfo(kLog, std::string(provider.field) + " refused: issued by another provider");
    refusal = {403, "sign-in token refused", {}};
    return std::nullopt;
  }
  return claims->subject;
}

// Links are stored and looked up by this hash, so making and opening a link must both go through
// it. The token itself cannot be recovered from what is stored.
std::string LinkHash(std::string_view token) {
  return ServerCrypto::Sha256Hex(token);
}

// Returns the plain token, which exists only here and in the URL built from it. It works until now
// plus linkLifetime, 86400 seconds by default.
std::string NewLink(ServerContext& context, std::string_view kind, std::string_view playerId,
                    std::string_view email) {
  std::string token = platform::Crypto::ToHex(platform::Crypto::RandomBytes(32));
  context.players.AddLink(LinkHash(token), kind, playerId, email,
                          context.NowUnix() + context.accounts.linkLifetime.count());
  return token;
}

bool WriteMail(const ServerContext& context, std::string_view to, std::string_view subject,
               std::string_view text) {
  std::error_code error;
  std::filesystem::path folder(context.accounts.outboxDir);
  std::filesystem::create_directories(folder, error);
  // Time, then a running number, so a listing by name reads in the order of writing; the
  // random part keeps apart the names of two servers sharing the folder.
  static std::atomic<unsigned> written{0};
  // Both numbers are padded with zeros because names sort as text: unpadded, 10 would come before
  // 9. The remainder keeps the running number at six digits, going from 999999 back to 000000.
  char order[48];
  std::snprintf(order, sizeof order, "%012lld-%06u-", static_cast<long long>(context.NowUnix()),
                written.fetch_add(1) % 1000000u);
  std::string name = order + ServerCrypto::RandomHex(4) + ".txt";
  std::ofstream out(folder / name, std::ios::binary);
  out << "To: " << to << "\nSubject: " << subject << "\n\n" << text << "\n";
  out.close();
  // Tested after close, so one check covers a folder that could not be made, a file that did not
  // open, and data that failed to reach it on the final flush.
  if (!out) {
    platform::LogError(kLog, "cannot write a message to the outbox folder");
    return false;
  }
  platform::LogInfo(kLog, "message written to the outbox: " + name);
  return true;
}

EndpointReply TooManyRequests(int64_t waitSeconds) {
  platform::Json extra = platform::Json::object();
  extra["wait"] = waitSeconds;
  return FailedReplyInBody({429, "too many attempts; try again later", extra});
}

// Gives the key that attempts are counted under. It starts from the connected peer and takes the
// forwarded address only if that peer is listed in trustedProxies, since any client can send the
// header itself.
std::string ClientAddress(const AccountSettings& settings, const httplib::Request& request) {
  std::string peer = request.remote_addr;
  const auto& proxies = settings.trustedProxies;
  if (std::find(proxies.begin(), proxies.end(), peer) != proxies.end() &&
      request.has_header("X-Forwarded-For")) {
    // The balancer appends the peer it saw; what comes before it the client may have written.
    std::string forwarded = request.get_header_value("X-Forwarded-For");
    // Only the part behind the last comma is used: "a, b" becomes " b" and, once the blanks are
    // trimmed, "b". A header without a comma is used whole.
    const size_t comma = forwarded.rfind(',');
    if (comma != std::string::npos) forwarded.erase(0, comma + 1);
    // A part made only of blanks is handled too: find_first_not_of returns npos, the whole text is
    // erased, and the empty rest fails the address check below.
    forwarded.erase(0, forwarded.find_first_not_of(' '));
    forwarded.erase(forwarded.find_last_not_of(' ') + 1);
    in_addr v4{};
    in6_addr v6{};
    // Only a numeric address replaces the peer. Other text would let made-up values each open a
    // fresh count.
    if (inet_pton(AF_INET, forwarded.c_str(), &v4) == 1 ||
        inet_pton(AF_INET6, forwarded.c_str(), &v6) == 1) {
      peer = forwarded;
    } else {
      platform::LogError(kLog, "X-Forwarded-For of a trusted proxy holds no address; "
                               "the proxy's own counts");
    }
  }
  in6_addr v6{};
  // IPv4 addresses, and text that does not parse as IPv6, are used as they stand.
  if (peer.find(':') == std::string::npos || inet_pton(AF_INET6, peer.c_str(), &v6) != 1) {
    return peer;
  }
  // An IPv4 client on a dual-stack socket counts as that IPv4 address.
  if (IN6_IS_ADDR_V4MAPPED(&v6)) {
    char text[INET_ADDRSTRLEN];
    if (inet_ntop(AF_INET, &v6.s6_addr[12], text, sizeof text)) return text;
  }
  // One client often has a whole /64 network to pick addresses from, so the limits count the
  // network: bytes 0 to 7 stay, bytes 8 to 15 become zero, and "/64" marks the result as a
  // network.
  std::fill(v6.s6_addr + 8, v6.s6_addr + 16, std::uint8_t{0});
  char text[INET6_ADDRSTRLEN];
  if (!inet_ntop(AF_INET6, &v6, text, sizeof text)) return peer;
  return std::string(text) + "/64";
}

// Turns the settings' durations into plain counts of seconds, the unit of the NowUnix times passed
// along with them; the default address window of 15 minutes becomes 900.
PlayerStore::SignInLimits SignInLimits(const AccountSettings& settings) {
  PlayerStore::SignInLimits limits;
  limits.failuresPerAddress = settings.signInFailuresPerAddress;
  limits.addressWindow = settings.signInAddressWindow.count();
  limits.freeFailures = settings.signInFreeFailures;
  limits.longestDelay = settings.signInLongestDelay.count();
  limits.failureMemory = settings.signInFailureMemory.count();
  limits.knownAddressLifetime = settings.knownAddressLifetime.count();
  return limits;
}

}  // namespace Account
