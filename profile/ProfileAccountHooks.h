#pragma once
// What the profile screens read of the player's account, which sits above them. The account
// fills these slots while it lives; without it the player has no name and a rename fails.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"

struct ProfileAccountHooks : HookSlots<ProfileAccountHooks> {
  using Reply = std::function<void(bool success)>;

  std::function<std::string()> displayName = [] { return std::string(); };
  // Asks the server for the new name; the reply comes once, with the outcome.
  std::function<void(const std::string& name, Reply reply)> changeDisplayName =
      [](const std::string&, Reply reply) {
        if (reply) reply(false);
      };
  // Puts the name into the player's own profile record.
  std::function<void(const std::string& name)> editPlayerName = [](const std::string&) {};
};
