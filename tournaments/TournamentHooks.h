#pragma once
// What the tournaments ask of the folders above them: the holiday event (its currency as a
// prize and whether it covers a tournament), the account (a download of the server's progress,
// the cached profile gone stale, the profile's own record and tournament count, the challenge
// participations), the profiles (a player's avatar) and the active scheduled event.
#include <functional>
#include <optional>
#include <string>

#include "clan/ClanMember.h"
#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "platform/core/Event.h"
#include "tournaments/TournamentInfo.h"

namespace platform {
class GameObject;
}

struct TournamentHooks : HookSlots<TournamentHooks> {
  using Action = std::function<void()>;
  using Connect = std::function<platform::Connection(std::function<void()>)>;

  SKYREND_SLOT(events, holidayCurrencySprite, std::function<std::string()>) = [] {
    return std::string();
  };
  SKYREND_SLOT(events, holidayCurrencyName, std::function<std::string()>) = [] {
    return std::string();
  };
  // Without a running holiday event no list keeps its holiday-currency prizes.
  SKYREND_SLOT(events, holidayCoversPrizes, std::function<bool(PrizeSource)>) = [](PrizeSource) {
    return false;
  };
  SKYREND_SLOT(events, invalidateHolidayInfoCache, Action) = [] {};
  // The running scheduled event is a super tournament one: its start and end; false otherwise.
  SKYREND_SLOT(events, superTournamentEventWindow,
               std::function<bool(DateTime& start, DateTime& end)>) = [](DateTime&, DateTime&) {
    return false;
  };

  // The account downloads the server's progress after `delaySeconds`.
  SKYREND_SLOT(startup, downloadProgress, std::function<void(float delaySeconds)>) = [](float) {};
  SKYREND_SLOT(startup, markProfileCacheInvalid, Action) = [] {};
  // The player's own profile record (its title, looks and undisputed wins go with a shared
  // result); none before the account has one.
  SKYREND_SLOT(startup, ownProfileRecord, std::function<std::optional<ClanMember>()>) = [] {
    return std::optional<ClanMember>();
  };
  // A player's avatar in its frame under `parent`, from a record's look names; none without the
  // profiles (a list row then shows no avatar).
  SKYREND_SLOT(profile, buildAvatar,
               std::function<platform::GameObject*(platform::GameObject* parent, const ClanMember& member,
                                                   float size, int sortingOrder)>) =
      [](platform::GameObject*, const ClanMember&, float, int) -> platform::GameObject* { return nullptr; };
  // A challenge lifetime row of `width` under `parent` for the player `member` at `position`
  // (its rank), showing the challenge points received; none without the profiles (the page
  // then shows the row as a line of text).
  SKYREND_SLOT(profile, buildChallengeCurrencyRow,
               std::function<platform::GameObject*(platform::GameObject* parent, const ClanMember& member,
                                                   int position, float width)>) =
      [](platform::GameObject*, const ClanMember&, int, float) -> platform::GameObject* { return nullptr; };
  // The tournaments the profile counts; none before the first sync.
  SKYREND_SLOT(startup, profileTournamentCount, std::function<int()>) = [] { return -1; };
  SKYREND_SLOT(startup, connectAccountSynced, Connect) = [](std::function<void()>) {
    return platform::Connection();
  };
  SKYREND_SLOT(startup, isPlayerRegistered, std::function<bool()>) = [] { return false; };
  // The game restarts, reading the save files of the mode then set.
  SKYREND_SLOT(startup, restartGame, std::function<void(bool forceSave, bool shouldSave)>) =
      [](bool, bool) {};
  SKYREND_SLOT(startup, incrementCTParticipationCount, Action) = [] {};
  // The account syncs the player at once (a refused purchase found its balance out of date).
  SKYREND_SLOT(startup, syncPlayerExplicit, Action) = [] {};
  // The account's challenge tournament participation count and its refresh event.
  SKYREND_SLOT(startup, ctParticipationCount, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(startup, connectCTParticipationChanged, Connect) = [](std::function<void()>) {
    return platform::Connection();
  };
};
