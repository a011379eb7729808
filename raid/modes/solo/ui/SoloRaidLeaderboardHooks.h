#pragma once
// A leaderboard row's player looks come from the profiles, which sit above the raids: the avatar
// in its frame with its badge, and the name with the title under it. Without them a row builds
// neither and shows the name alone.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"
#include "platform/core/Vector3.h"

namespace platform {
class GameObject;
}
class RichTextLabel;

struct SoloRaidLeaderboardHooks : HookSlots<SoloRaidLeaderboardHooks> {
  struct Place {
    platform::Vector3 avatarAt;
    float avatarSize = 0;
    platform::Vector3 nameAt;
    float nameWidth = 0;
    float nameFontSize = 0;
    int sortingOrder = 0;
  };
  struct Looks {
    platform::GameObject* avatar = nullptr;
    platform::GameObject* nameDisplay = nullptr;
    // The label the name display writes the name into.
    RichTextLabel* nameText = nullptr;
  };
  struct Player {
    std::string avatarId, frameId;
    int avatarIncrementCount = 0;
    std::string name;
    int titleId = 0;
  };

  // The portrait and the name display under `row`; none of them without the profiles.
  SKYREND_SLOT(profile, buildPlayerLooks, std::function<Looks(platform::GameObject* row, const Place& place)>) =
      [](platform::GameObject*, const Place&) { return Looks{}; };
  // A player's avatar (the default one for a name no avatar has), frame, badge, name as written
  // and title on what buildPlayerLooks made; either object may be null.
  SKYREND_SLOT(profile, showPlayerLooks,
               std::function<void(platform::GameObject* avatar, platform::GameObject* nameDisplay,
                                  const Player& player)>) = [](platform::GameObject*, platform::GameObject*,
                                                               const Player&) {};
};
