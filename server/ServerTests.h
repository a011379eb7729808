#pragma once
// A diagnostic scene component: registers a throwaway player (no advertising id) and asks the
// server for a progress download, exercising the register and download builders end to end.
#include <functional>
#include <string>

#include "platform/core/Component.h"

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
