#include "server/ServerInitManager.h"

#include "foundation/GameEvents.h"
#include "foundation/InstanceController.h"
#include "foundation/ZVConst.h"
#include "server/ServerLoadState.h"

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
  if (isAccountSwitch && alreadyInitialised) {
    isAccountSwitch = false;
    return;
  }
  for (IServerInit* participant : serverInitObjects) participant->ServerInit();
  if (!didInit && !challenge) {
    didInit = true;
  } else if (!didChallengeInit && challenge) {
    didChallengeInit = true;
  }
}
