#include "server/ServerTests.h"

#include "platform/core/Handle.h"
#include "platform/io/Preferences.h"
#include "server/ServerAPI.h"

void ServerTests::Start() {
  RegisterPlayer([] {
    ServerAPI::DownloadProgress(
        DiagnosticRegistrationHooks::Get().dataWarehouseEventsForDownloadProgress(), nullptr);
  });
}

void ServerTests::RegisterPlayer(std::function<void()> completion) {
  ServerAPI::Init(ServerAPI::NO_AD_ID, "", "");
  platform::Handle<ServerTests> self(this);
  ServerAPI::Register([self, completion](const ServerResponse& response) {
    ServerTests* tests = self.Get();
    if (tests == nullptr || !response.IsSuccess) return;
    tests->authToken = response.GetString("auth_token", "");
    tests->playerId = response.GetString("player_id", "");
    platform::Preferences::SetString(kPlayerIdKey, tests->playerId);
    DiagnosticRegistrationHooks::Get().storeProtectedCredential(kTokenKey, tests->authToken);
    ServerAPI::Init(ServerAPI::NO_AD_ID, tests->playerId, tests->authToken);
    if (completion) completion();
  });
}

void ServerTests::LoadPlayer(std::function<void()> completion) {
  playerId = platform::Preferences::GetString(kPlayerIdKey, "");
  authToken = DiagnosticRegistrationHooks::Get().readProtectedCredential(kTokenKey);
  if (playerId.empty() || authToken.empty()) {
    RegisterPlayer(std::move(completion));
    return;
  }
  ServerAPI::Init(ServerAPI::NO_AD_ID, playerId, authToken);
  if (completion) completion();
}
