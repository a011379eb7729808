#pragma once
// What the profile screens read of the player's account, which sits above them. The account
// fills these slots while it lives; without it the player has no name and a rename fails.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"

struct ProfileAccountHooks : HookSlots<ProfileAccountHooks> {
  using Reply = std::function<void(bool success)>;

  SKYREND_SLOT(startup, displayName, std::function<std::string()>) = [] { return std::string(); };
  // Asks the server for the new name; the reply comes once, with the outcome.
  SKYREND_SLOT(startup, changeDisplayName,
               std::function<void(const std::string& name, Reply reply)>) = [](const std::string&,
                                                                               Reply reply) {
    if (reply) reply(false);
  };
  // Puts the name into the player's own profile record.
  SKYREND_SLOT(startup, editPlayerName,
               std::function<void(const std::string& name)>) = [](const std::string&) {};
};
