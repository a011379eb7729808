#pragma once
// Whether the game has loaded and the player is registered, for the parts of the client that
// wait for either (the server-init pass, the shop, the game clock). The game controller and the
// account model fill their slots while they live; the registration itself is the game's event
// GameEvents::AccountRegistered.
#include <functional>

#include "foundation/HookSlots.h"
#include "platform/core/Event.h"
#include "server/ServerRequestIdentity.h"

struct ServerLoadState : HookSlots<ServerLoadState> {
  using Connect = std::function<platform::Connection(std::function<void()>)>;

  SKYREND_SLOT(startup, isGameLoaded, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(startup, connectGameLoaded, Connect) = [](std::function<void()>) {
    return platform::Connection();
  };
  // A player id of more than 5 characters counts as registered.
  SKYREND_SLOT(startup, isPlayerRegistered, std::function<bool()>) = [] {
    return ServerRequestIdentity::Get().accountPlayerID().size() > 5;
  };
};
