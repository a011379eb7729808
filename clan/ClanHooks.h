#pragma once
// What the clans ask of the account above them: the player's public code, name and country,
// and a player sync; of the profiles, a member's profile; of the tournaments, a shared result. The defaults are the game without an account: nobody, no sync.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "clan/Clan.h"
#include "clan/ClanMember.h"
#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "platform/core/Event.h"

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
  // When the player's last sync with the server went through; the smallest date-time: never.
  SKYREND_SLOT(startup, lastPlayerSyncTime, std::function<DateTime()>) = [] {
    return DateTime::MinValue;
  };
  // Opens a member's profile from a member list: the officers' kick, promote and demote only
  // where the opener offers them, the profile's clan button hidden where the opener asks;
  // without the profiles, nothing.
  SKYREND_SLOT(profile, openMemberProfile,
               std::function<void(const ClanMember& member, bool showKickPromoteDemoteButtons,
                                  bool disableProfileClanButton)>) = [](const ClanMember&, bool, bool) {};
  // Opens the profile panel of a record already fetched (the player's own from the local
  // profile), with the same choices; without the profiles, nothing.
  SKYREND_SLOT(profile, createMemberInfoPanel,
               std::function<void(const ClanMember& member, bool showKickPromoteDemoteButtons,
                                  bool disableProfileClanButton)>) = [](const ClanMember&, bool, bool) {};
  // A player's avatar in its frame under `parent`, from the record's look names; none without
  // the profiles (a member row then shows no avatar).
  SKYREND_SLOT(profile, buildAvatar,
               std::function<platform::GameObject*(platform::GameObject* parent, const ClanMember& member,
                                                   float size, int sortingOrder)>) =
      [](platform::GameObject*, const ClanMember&, float, int) -> platform::GameObject* { return nullptr; };
  // The small edit-player panel, for a player who joins under the default name; `closed` runs
  // when it closes. Without the profiles, `closed` runs at once.
  SKYREND_SLOT(profile, openSmallEditPlayer, std::function<void(std::function<void()> closed)>) =
      [](std::function<void()> closed) {
        if (closed) closed();
      };
  // The clan panel's raid tab first readies the raid: `done` with true at once while what the
  // game knows of it is fresh, else once a refresh answered (one never made since the start is
  // made whatever the cool-down), with false when that refresh failed. Without the raids, true
  // at once (the tab then has no page).
  SKYREND_SLOT(raid, readyRaidTab, std::function<void(std::function<void(bool ok)> done)>) =
      [](std::function<void(bool)> done) {
        if (done) done(true);
      };
  // Asks the server for the clan's raid again, whatever the cool-down and without holding
  // input; `done` with whether it answered. Without the raids, false at once.
  SKYREND_SLOT(raid, refreshRaid, std::function<void(std::function<void(bool ok)> done)>) =
      [](std::function<void(bool)> done) {
        if (done) done(false);
      };
  // Then the raid's page under `parent` from what the game knows of the raid (the map while
  // none runs, the attack page while one does, none before the raid was heard of), which calls
  // `rebuild` when the tab must be built anew; none without the raids.
  SKYREND_SLOT(raid, buildRaidTab,
               std::function<platform::GameObject*(platform::GameObject* parent, std::function<void()> rebuild)>) =
      [](platform::GameObject*, std::function<void()>) -> platform::GameObject* { return nullptr; };
  // The standard raid tiers the search filter offers: the levels of each, the first tier first;
  // none without the raids (the filter then offers only "any").
  SKYREND_SLOT(raid, raidLevelsPerTier, std::function<std::vector<int>()>) = [] {
    return std::vector<int>();
  };
  // The player's raid level, which a clan's raid level requirement asks for; 0 without the raids.
  SKYREND_SLOT(raid, playerRaidLevel, std::function<int()>) = [] { return 0; };
  // What a raid level gives a player's record: the level as its row names it and the base
  // damage; none for a level without a row, and none without the raids (the record keeps the
  // level the server sent).
  struct RaidPlayerRow {
    int playerLevel = 0;
    double baseDamage = 0;
  };
  SKYREND_SLOT(raid, raidPlayerRow, std::function<std::optional<RaidPlayerRow>(int level)>) =
      [](int) -> std::optional<RaidPlayerRow> { return std::nullopt; };
  // A raid tier and level as the raids name them: their label ("TIER_LEVEL" form), or the short
  // form of the leaderboards when `leaderboard`; the bare "tier-level" while no raid answers.
  SKYREND_SLOT(raid, raidTierLevelLabel,
               std::function<std::string(int tier, int level, bool leaderboard)>) =
      [](int tier, int level, bool) { return std::to_string(tier) + "-" + std::to_string(level); };
  // The card of a started raid, from the message's "tier.level": the area's icon and the tier's
  // label; none when the level or its area is unknown (the row then shows nothing).
  struct RaidStartLook {
    std::string areaIcon;
    std::string tierLabel;
    int tier = 1;
    int level = 0;
  };
  SKYREND_SLOT(raid, raidStartLook,
               std::function<std::optional<RaidStartLook>(const std::string& tierLevel)>) =
      [](const std::string&) -> std::optional<RaidStartLook> { return std::nullopt; };
  // The name of the raid enemy a target change names; empty when it names none.
  SKYREND_SLOT(raid, raidEnemyName, std::function<std::string(const std::string& enemy)>) =
      [](const std::string&) { return std::string(); };
  // A shared raid attack opened from the chat; false when its text does not read as one.
  SKYREND_SLOT(raid, openSharedAttack, std::function<bool(const std::string& attack)>) =
      [](const std::string&) { return false; };
  // The cards of a shared raid attack as its chat card lists them, in deck order: each card's
  // picture, level and what it did ("12.3K" damage, average stacks, or active for a support
  // card) with that amount's label; none when the text does not read as an attack, and none
  // without the raids.
  struct SharedAttackCard {
    std::string collection;
    std::string sprite;
    int level = 0;
    std::string amount;
    std::string label;
  };
  SKYREND_SLOT(raid, sharedAttackCards,
               std::function<std::vector<SharedAttackCard>(const std::string& attack)>) =
      [](const std::string&) { return std::vector<SharedAttackCard>(); };
  // The previous raid's contributions, from the information tab.
  SKYREND_SLOT(raid, openPreviousRaid, std::function<void()>) = [] {};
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
  // A shared tournament result opened from the chat (a challenge tournament's when
  // `isChallenge`); without the tournaments, nothing.
  SKYREND_SLOT(tournaments, openTournamentShare,
               std::function<void(const std::string& share, bool isChallenge)>) = [](const std::string&, bool) {};
  // Whether the clan button shows that the player may attack in the clan raid now, and the
  // events after which to ask again (a raid refresh, a fight closed, the raid's state or attacks
  // changed); without the raids never, and no events.
  SKYREND_SLOT(raid, shouldNotifyPlayerToAttack, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(raid, connectRaidAttackStateChanged,
               std::function<std::vector<platform::Connection>(std::function<void()> changed)>) =
      [](std::function<void()>) { return std::vector<platform::Connection>(); };
  // Whether a holiday event runs now, and the clan's holiday progress bar built under `parent`
  // (none without the holiday events).
  SKYREND_SLOT(events, isHolidayEventRunning, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(events, buildHolidayClanProgress,
               std::function<platform::GameObject*(platform::GameObject* parent)>) =
      [](platform::GameObject*) -> platform::GameObject* { return nullptr; };
  // The position of the season ranking a record's "seasonRankPosInfo" names, 0 when it names
  // none; without the seasons, 0.
  SKYREND_SLOT(events, seasonRankIndex, std::function<int(const platform::Json& seasonRankPosInfo)>) =
      [](const platform::Json&) { return 0; };
  // Whether the clan panel opens on its raid tab: a raid runs and the player has an attack left;
  // without the raids never.
  SKYREND_SLOT(raid, opensOnRaidTab, std::function<bool()>) = [] { return false; };
  // Opens the result of a finished master-tier season the player has not seen yet.
  SKYREND_SLOT(raid, showPendingSeasonComplete, std::function<void()>) = [] {};
};
