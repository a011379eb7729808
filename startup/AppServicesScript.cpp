#include "startup/AppServicesScript.h"

#include <chrono>

#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/Preferences.h"
#include "platform/net/HttpClient.h"
#include "platform/services/Services.h"
#include "startup/GameController.h"

AppServicesScript* AppServicesScript::EnsureExists() {
  if (auto* existing = platform::GameObject::FindObjectOfType<AppServicesScript>(true)) {
    return existing;
  }
  platform::GameObject* go = platform::GameObject::Create("AppServices");
  platform::GameObject::DontDestroyOnLoad(go);
  return go->AddComponent<AppServicesScript>();
}

void AppServicesScript::Awake() {
  platform::Engine* engine = platform::Engine::Current();
  if (!engine) return;
  http_ = engine->AddPreUpdateHook([] {
    platform::HttpClient& client = platform::HttpClient::Main();
    if (waitForEveryReply) {
      // Every reply lands in the frame after its request, however slow the machine: a count of
      // waits ran out early when each woke for a transfer's partial progress. A server that
      // never answers still lets the run go on, ten seconds at a time.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (client.PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        client.WaitForActivity(100);
        client.Poll();
      }
    } else if (networkWaitMilliseconds > 0 && client.PendingCount() > 0) {
      client.WaitForActivity(networkWaitMilliseconds);
    }
    client.Poll();
  });
  services_ = platform::Services::AttachTo(*engine);
  // During start-up the writes wait: one write after the load instead of one per change.
  preferences_ = engine->AddPostLateUpdateHook([this] {
    if (!GameController::isGameLoaded()) return;
    if (preferencesFlushSeconds > 0) {
      const auto now = std::chrono::steady_clock::now();
      if (lastPreferencesFlush_ &&
          now - *lastPreferencesFlush_ < std::chrono::duration<double>(preferencesFlushSeconds)) {
        return;
      }
      lastPreferencesFlush_ = now;
    }
    platform::Preferences::FlushSoon();
  });
}

void AppServicesScript::OnDestroy() {
  http_.Disconnect();
  services_.Disconnect();
  preferences_.Disconnect();
}

void AppServicesScript::OnApplicationPause(bool paused) {
  if (paused) platform::Preferences::Save();
}

void AppServicesScript::OnApplicationQuit() {
  platform::Preferences::Save();
}
