#pragma once
// The game's way to its server: the client's identity and state flags, initialisation and the
// credential wait. The builders, one per endpoint, are declared by group in server/api/ (a
// caller includes the groups it calls); a builder fills a ServerRequest and sends it, and the
// callback later receives the ServerResponse.
//
// Values of other subsystems' enumerations are passed as their member names; dictionaries and
// lists of values as JSON. A none optional string is sent as JSON null.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/JsonFwd.h"
#include "server/ServerRequest.h"

namespace ServerAPI {

using Callback = RequestFinishedDelegate;
// The owner a request is made for: `this` of a component (its reply is dropped once the
// owner is destroyed) or `{}` (always called back).
using Sender = ServerSender;
using Dict = platform::Json;
using OptText = std::optional<std::string>;
using Names = std::vector<std::string>;

// Client state.
inline constexpr const char* NO_AD_ID = "no_ad_id";
inline constexpr double requestTimeoutSeconds = 30.0;
extern bool isUnderMaintenance;
extern bool isOutOfDate;
extern bool isTeaPot;
extern bool isAccountDeleting;
extern std::string adID;
extern std::string playerID;
inline double RequestTimeoutSeconds() {
  return requestTimeoutSeconds;
}
// Back to the state at start (tests).
void ResetForTests();

void Init(const std::string& adID, const std::string& playerID, const std::string& authToken);
// Connects the game clock to the server-time request and its server variables (run by Init).
void LinkGameClock();
// Runs `onCallback` once the player id and the account's token are both known, checking at
// once and then once a second (a routine of the running engine). A new wait under the same
// tag replaces the older one, whose callback never runs.
void WaitForCredentials(std::function<void()> onCallback, const std::string& tag);
bool IsWaitingForCredentials(const std::string& tag);
// Advances the waits started while no engine runs (command-line tools).
void UpdateCredentialWaits(double deltaSeconds);

// "time_offset_minutes": local wall-clock time minus the game clock, in whole minutes,
// folded into one day with the sign kept.
int TimeOffsetMinutes();

}  // namespace ServerAPI
