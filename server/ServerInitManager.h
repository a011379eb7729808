#pragma once
// Calls ServerInit on every live IServerInit model at the first moment when the game has
// loaded and the player is registered; skips a game that was already initialised in this run
// when the player merely switches between the normal and the challenge game.
#include <vector>

#include "foundation/IServerInit.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"

class ServerInitManager : public Singleton<ServerInitManager> {
 public:
  // Run-wide flags; they survive restarts.
  static inline bool isAccountSwitch = false;
  static inline bool didInit = false;
  static inline bool didChallengeInit = false;
  static void ResetForTests() { isAccountSwitch = didInit = didChallengeInit = false; }

  const std::vector<IServerInit*>& ServerInitObjects() const { return serverInitObjects; }
  bool DidRegisterDelegates() const { return didRegisterDelegates; }

  void GameLoadedHandler();
  void AccountRegisteredHandler();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void RunInit();

  std::vector<IServerInit*> serverInitObjects;
  bool didRegisterDelegates = false;
  platform::Connection gameLoadedConnection_;
  platform::Connection registeredConnection_;
};
