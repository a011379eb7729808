#pragma once
// The reward rows of an inbox record. The rows are the rewards' own list items, and which of a
// record's entries the player sees depends on the titles, avatars and season the player holds,
// all above the inbox; so the rewards folder builds them into this slot.
#include <functional>
#include <string>
#include <vector>

#include "foundation/HookSlots.h"

namespace platform {
class GameObject;
}  // namespace platform

struct InboxRewardHooks : HookSlots<InboxRewardHooks> {
  // Creates under `parent` one row for each entry of the merged reward that the player is shown,
  // in order, and returns their objects; the inbox places them. None without the rewards.
  SKYREND_SLOT(rewards, createRewardRows,
               std::function<std::vector<platform::GameObject*>(platform::GameObject* parent,
                                                                const std::string& reward)>) =
      [](platform::GameObject*, const std::string&) {
        return std::vector<platform::GameObject*>();
      };
};
