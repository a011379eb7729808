#pragma once
// A diagnostic scene component: registers a throwaway player (no advertising id) and asks the
// server for a progress download, exercising the register and download builders end to end.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"
#include "platform/core/Component.h"
#include "platform/net/Json.h"

// What the diagnostic registration reads from the rest of the game: the events a progress
// download carries, and the platform's protected credential storage for the token. Without a
// protected store the token is not kept at all, never in plain preferences; the desktop
// platform has none.
struct DiagnosticRegistrationHooks : HookSlots<DiagnosticRegistrationHooks> {
  SKYREND_SLOT(telemetry, dataWarehouseEventsForDownloadProgress,
               std::function<platform::Json()>) = [] { return platform::Json::array(); };
  SKYREND_SLOT_FILLED_IN(platform, "a platform with protected credential storage",
                         storeProtectedCredential,
                         std::function<void(const std::string& key, const std::string& secret)>) =
      [](const std::string&, const std::string&) {};
  SKYREND_SLOT_FILLED_IN(platform, "a platform with protected credential storage",
                         readProtectedCredential,
                         std::function<std::string(const std::string& key)>) =
      [](const std::string&) { return std::string(); };
};

class ServerTests : public platform::Component {
 public:
  std::string authToken;
  std::string playerId;

  // Registers anew and, on success, keeps the ids and runs `completion`; a failure stops silently.
  void RegisterPlayer(std::function<void()> completion);
  // Uses the stored ids when both are there, else registers.
  void LoadPlayer(std::function<void()> completion);
  void LoadPlayerFromSaveFile() {}

  static constexpr const char* kPlayerIdKey = "player_id";
  static constexpr const char* kTokenKey = "auth_token";

 protected:
  void Start() override;
};
