#pragma once
// What the clans ask of the account above them: the player's public code, name and country,
// and a player sync; and of the profiles, a member's profile. The defaults are the game without an account: nobody, no sync.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "clan/Clan.h"
#include "clan/ClanMember.h"
#include "foundation/HookSlots.h"

namespace platform {
class GameObject;
}

struct ClanHooks : HookSlots<ClanHooks> {
  SKYREND_SLOT(startup, playerCode, std::function<std::string()>) = [] { return std::string(); };
  SKYREND_SLOT(startup, displayName, std::function<std::string()>) = [] { return std::string(); };
  SKYREND_SLOT(startup, countryCode, std::function<std::string()>) = [] { return std::string(); };
  // The account's cached profile is out of date, and a player sync for a reply out of step.
  SKYREND_SLOT(startup, markProfileCacheInvalid, std::function<void()>) = [] {};
  SKYREND_SLOT(startup, syncPlayer, std::function<void()>) = [] {};
  // Opens a member's profile from the clan's member list; without the profiles, nothing.
  SKYREND_SLOT(profile, openMemberProfile, std::function<void(const ClanMember& member)>) =
      [](const ClanMember&) {};
  // The clan panel's raid tab: the raid's page under `parent` (the attack page while a raid
  // runs, the map otherwise), which calls `rebuild` when the tab must be built anew; none
  // without the raids.
  SKYREND_SLOT(raid, buildRaidTab,
               std::function<platform::GameObject*(platform::GameObject* parent, std::function<void()> rebuild)>) =
      [](platform::GameObject*, std::function<void()>) -> platform::GameObject* { return nullptr; };
  // The leaderboard dialog's master-tier page (or the last season's) under `parent`, filled with
  // each list the dialog receives (none: the request failed); without the raids the plain list
  // shows alone.
  SKYREND_SLOT(raid, buildMasterTierBoard,
               std::function<platform::GameObject*(platform::GameObject* parent, bool lastSeason)>) =
      [](platform::GameObject*, bool) -> platform::GameObject* { return nullptr; };
  SKYREND_SLOT(raid, fillMasterTierBoard,
               std::function<void(platform::GameObject* board, const std::vector<Clan>* clans,
                                  const std::optional<Clan>& own, int season)>) =
      [](platform::GameObject*, const std::vector<Clan>*, const std::optional<Clan>&, int) {};
  // Opens the result of a finished master-tier season the player has not seen yet.
  SKYREND_SLOT(raid, showPendingSeasonComplete, std::function<void()>) = [] {};
};
