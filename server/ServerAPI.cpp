/*
 * Holds the client's identity and state flags, and runs callbacks that must wait until both the
 * player id and the account token are known. Init fills the identity and hands it to
 * ServerRequest. A wait runs as a tagged routine when an engine is current, and otherwise sits in
 * a map that UpdateCredentialWaits counts down, so a tool has to keep calling that function.
 */
#include "server/ServerAPI.h"

#include <algorithm>
#include <map>

#include "platform/core/AsciiCase.h"
#include "platform/engine/Engine.h"
#include "platform/core/RoutineRunner.h"
#include "server/ServerRequestIdentity.h"

bool ServerAPI::isUnderMaintenance = false;
bool ServerAPI::isOutOfDate = false;
bool ServerAPI::isTeaPot = false;
bool ServerAPI::isAccountDeleting = false;
std::string ServerAPI::adID = ServerAPI::NO_AD_ID;
std::string ServerAPI::playerID;

namespace {

struct CredentialWait {
  std::function<void()> callback;
  double secondsToNextCheck = 1.0;
};

std::map<std::string, CredentialWait>& Waits() {
  static std::map<std::string, CredentialWait> waits;
  return waits;
}

bool CredentialsKnown() {
  return !ServerAPI::playerID.empty() && !ServerRequestIdentity::Get().accountAuthToken().empty();
}

platform::Routine CredentialWaitRoutine(std::function<void()> onCallback) {
  while (!CredentialsKnown()) co_await platform::WaitForSeconds{1.0f};
  if (onCallback) onCallback();
}

}  // namespace

void ServerAPI::ResetForTests() {
  isUnderMaintenance = isOutOfDate = isTeaPot = isAccountDeleting = false;
  adID = NO_AD_ID;
  playerID.clear();
  Waits().clear();
}

void ServerAPI::Init(const std::string& newAdID, const std::string& newPlayerID,
                     const std::string& authToken) {
  // An empty id becomes NO_AD_ID, and the result is lowercased before it is stored and passed on:
  // "AB-1" is kept as "ab-1".
  std::string id = newAdID.empty() ? std::string(NO_AD_ID) : newAdID;
  ServerRequest::Transport()->SetDefaultTimeout(requestTimeoutSeconds);
  adID = platform::ToLowerAscii(id);
  playerID = newPlayerID;
  ServerRequest::Init(adID, authToken);
  LinkGameClock();
}

void ServerAPI::WaitForCredentials(std::function<void()> onCallback, const std::string& tag) {
  Waits().erase(tag);
  if (platform::Engine* engine = platform::Engine::Current()) {
    engine->routines().StopTagEverywhere(tag);
    engine->routines().Start(CredentialWaitRoutine(std::move(onCallback)), {}, tag);
    return;
  }
  // Without a running engine (tools), the waits advance through UpdateCredentialWaits.
  // Like a routine, the first check runs at once.
  if (CredentialsKnown()) {
    if (onCallback) onCallback();
    return;
  }
  Waits()[tag] = CredentialWait{std::move(onCallback), 1.0};
}

bool ServerAPI::IsWaitingForCredentials(const std::string& tag) {
  platform::Engine* engine = platform::Engine::Current();
  return Waits().count(tag) > 0 || (engine && engine->routines().IsTagRunning({}, tag));
}

void ServerAPI::UpdateCredentialWaits(double deltaSeconds) {
  // Due tags are collected before any callback runs, because a callback may add or erase waits,
  // which would upset a loop over the map itself.
  std::vector<std::string> due;
  for (auto& [tag, wait] : Waits()) {
    wait.secondsToNextCheck -= deltaSeconds;
    if (wait.secondsToNextCheck <= 0) due.push_back(tag);
  }
  for (const std::string& tag : due) {
    auto it = Waits().find(tag);
    if (it == Waits().end()) continue;  // replaced or cancelled by an earlier callback
    if (!CredentialsKnown()) {
      it->second.secondsToNextCheck = 1.0;
      continue;
    }
    // The entry is moved out and erased first, so the callback can start a new wait under the same
    // tag without losing it afterwards.
    std::function<void()> callback = std::move(it->second.callback);
    Waits().erase(it);
    if (callback) callback();
  }
}
