#pragma once
// A diagnostic scene component: registers a throwaway player (no advertising id) and asks the
// server for a progress download, exercising the register and download builders end to end.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"
#include "platform/core/Component.h"
#include "platform/net/Json.h"

// What the diagnostic registration reads from the rest of the game: the events a progress
// download carries. The token is kept in the platform's credential store, never in the
// preferences.
struct DiagnosticRegistrationHooks : HookSlots<DiagnosticRegistrationHooks> {
  SKYREND_SLOT(telemetry, dataWarehouseEventsForDownloadProgress,
               std::function<platform::Json()>) = [] { return platform::Json::array(); };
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
