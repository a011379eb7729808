/*
 * Gathers the scene's IServerInit components once at start and calls ServerInit on them, either
 * straight away when the load state already reports both conditions, or later from an event. Both
 * event handlers lead to RunInit, which consults the static flags to decide whether a switch
 * between games may skip the pass. OnDestroy undoes the subscriptions, which exist only if Start
 * had to wait.
 */
#include "server/ServerInitManager.h"

#include <string>

#include "foundation/GameEvents.h"
#include "foundation/InstanceController.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "platform/core/Log.h"
#include "server/ServerLoadState.h"

// Made after the models it calls, so each is in the registry when it starts.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::Last(), ServerInitManager);

void ServerInitManager::Start() {
  for (platform::Component* component : InstanceController::GetAllInstances()) {
    if (auto* participant = dynamic_cast<IServerInit*>(component)) {
      serverInitObjects.push_back(participant);
    }
  }
  ServerLoadState& hooks = ServerLoadState::Get();
  if (hooks.isGameLoaded() && hooks.isPlayerRegistered()) {
    RunInit();
    return;
  }
  // The lambdas hold a handle instead of this and test it, so a late event does not call into a
  // destroyed manager.
  platform::Handle<ServerInitManager> self(this);
  gameLoadedConnection_ = hooks.connectGameLoaded([self] {
    if (ServerInitManager* manager = self.Get()) manager->GameLoadedHandler();
  });
  registeredConnection_ = GameEvents::AccountRegistered().Connect([self] {
    if (ServerInitManager* manager = self.Get()) manager->AccountRegisteredHandler();
  });
  didRegisterDelegates = true;
}

void ServerInitManager::OnDestroy() {
  if (!didRegisterDelegates) return;
  gameLoadedConnection_.Disconnect();
  registeredConnection_.Disconnect();
}

void ServerInitManager::GameLoadedHandler() {
  if (ServerLoadState::Get().isPlayerRegistered()) RunInit();
}

void ServerInitManager::AccountRegisteredHandler() {
  RunInit();
}

void ServerInitManager::RunInit() {
  bool challenge = ZVConst::IsInChallengeMode();
  bool alreadyInitialised = challenge ? didChallengeInit : didInit;
  // Skipping uses up the switch flag, so the next plain load initialises again. A switch into a
  // game whose own flag is still false runs the pass and leaves isAccountSwitch set.
  if (isAccountSwitch && alreadyInitialised) {
    isAccountSwitch = false;
    return;
  }
  platform::LogInfo("server", "initialising " + std::to_string(serverInitObjects.size()) +
                                " models from the server");
  for (IServerInit* participant : serverInitObjects) participant->ServerInit();
  if (!didInit && !challenge) {
    didInit = true;
  } else if (!didChallengeInit && challenge) {
    didChallengeInit = true;
  }
}
