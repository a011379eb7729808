/*
 * On start, registers a player and then asks for a progress download under the new ids.
 * ServerAPI::Init runs twice: first with empty ids for the registration, then with those from the
 * reply, which must be in place before the completion sends its own request. LoadPlayer skips the
 * registration when it finds a stored pair.
 */
#include "server/ServerTests.h"

#include "platform/io/CredentialStore.h"
#include "platform/io/Preferences.h"
#include "server/ServerAPI.h"
#include "server/api/ReportsAPI.h"
#include "server/api/SessionAPI.h"

void ServerTests::Start() {
  RegisterPlayer([] {
    ServerAPI::DownloadProgress(
        DiagnosticRegistrationHooks::Get().dataWarehouseEventsForDownloadProgress(), nullptr);
  });
}

void ServerTests::RegisterPlayer(std::function<void()> completion) {
  ServerAPI::Init(ServerAPI::NO_AD_ID, "", "");
  ServerAPI::Register(
      [this, completion](const ServerResponse& response) {
        if (!response.IsSuccess) return;
        authToken = response.GetString("auth_token", "");
        playerId = response.GetString("player_id", "");
        platform::Preferences::SetString(kPlayerIdKey, playerId);
        platform::CredentialStore::Store(kTokenKey, authToken);
        ServerAPI::Init(ServerAPI::NO_AD_ID, playerId, authToken);
        if (completion) completion();
      },
      this);
}

void ServerTests::LoadPlayer(std::function<void()> completion) {
  playerId = platform::Preferences::GetString(kPlayerIdKey, "");
  authToken = platform::CredentialStore::Read(kTokenKey);
  // An id without its token, or a token without its id, counts as nothing stored.
  if (playerId.empty() || authToken.empty()) {
    RegisterPlayer(std::move(completion));
    return;
  }
  ServerAPI::Init(ServerAPI::NO_AD_ID, playerId, authToken);
  if (completion) completion();
}
