#pragma once
// What the tournament tutorial asks of the tournaments and the event side bar, which sit above
// it, and of the account's profile. The defaults stand for a game without tournaments: the
// tutorial never runs.
#include <functional>

#include "foundation/HookSlots.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

struct TutorialTournamentHooks : HookSlots<TutorialTournamentHooks> {
  using Action = std::function<void()>;

  SKYREND_SLOT(tournaments, tournamentsPresent, std::function<bool()>) = [] { return false; };
  // A tournament can be joined now.
  SKYREND_SLOT(tournaments, isTournamentAvailable, std::function<bool()>) = [] { return false; };
  // The open join panel's parts; all none when it is not open.
  struct JoinPanel {
    platform::GameObject* rules = nullptr;
    platform::GameObject* rewards = nullptr;
    platform::GameObject* warning = nullptr;
    platform::Button* info = nullptr;
    platform::Button* join = nullptr;
    platform::Button* allPrizes = nullptr;
  };
  SKYREND_SLOT(tournaments, openJoinPanel, std::function<JoinPanel()>) = [] { return JoinPanel{}; };
  // Runs `closed` once when the open tournament information panel goes; false when none is open.
  SKYREND_SLOT(tournaments, whenInfoPanelCloses, std::function<bool(Action closed)>) =
      [](Action) { return false; };
  // Opens the event side bar when the tournament's entry is folded in it, so that the entry
  // stands where it can be pointed at and pressed.
  SKYREND_SLOT(events, unfoldTournamentEntry, std::function<void()>) = [] {};
  // How many tournaments the player's profile counts.
  SKYREND_SLOT(startup, profileTournamentCount, std::function<int()>) = [] { return 0; };
};
