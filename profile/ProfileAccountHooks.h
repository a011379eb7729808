#pragma once
// What the profile screens read of the player's account, which sits above them. The account
// fills these slots while it lives; without it the player has no name and a rename fails.
#include <functional>
#include <optional>
#include <string>

#include "clan/ClanMember.h"
#include "foundation/HookSlots.h"
#include "platform/core/Event.h"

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
  // The cosmetics of the player's own profile record, as the profile models change them.
  SKYREND_SLOT(startup, editPlayerAvatar,
               std::function<void(const std::string& avatarID)>) = [](const std::string&) {};
  SKYREND_SLOT(startup, editPlayerAvatarIncrementCount, std::function<void(int count)>) =
      [](int) {};
  SKYREND_SLOT(startup, editPlayerAvatarFrame,
               std::function<void(const std::string& frameID)>) = [](const std::string&) {};
  SKYREND_SLOT(startup, editPlayerTitle, std::function<void(int titleID)>) = [](int) {};
  // `type` is 1 for the player background, 2 for the raid one.
  SKYREND_SLOT(startup, editProfileBackground,
               std::function<void(int type, const std::string& id)>) = [](int,
                                                                         const std::string&) {};
  // The player's own public code; empty before the account has one.
  SKYREND_SLOT(startup, supportCode, std::function<std::string()>) = [] { return std::string(); };
  // The player's own profile record, brought up to date from the local models first; none
  // without an account.
  SKYREND_SLOT(startup, ownProfileRecord, std::function<std::optional<ClanMember>()>) = [] {
    return std::optional<ClanMember>();
  };
  // Asks the server for the own record's server-side values ("/player/profile"); the answer
  // comes as the server-values event below.
  SKYREND_SLOT(startup, pullOwnProfileServerValues, std::function<void()>) = [] {};
  // The own record after a local edit, and after the server's values arrived.
  using RecordHandler = std::function<void(const ClanMember&)>;
  SKYREND_SLOT(startup, connectOwnProfileEdited, std::function<platform::Connection(RecordHandler)>) =
      [](RecordHandler) { return platform::Connection(); };
  SKYREND_SLOT(startup, connectOwnProfileServerValuesChanged,
               std::function<platform::Connection(RecordHandler)>) =
      [](RecordHandler) { return platform::Connection(); };
  // The players this player reported for cheating, kept with the save.
  SKYREND_SLOT(startup, isReportedPlayer, std::function<bool(const std::string& code)>) =
      [](const std::string&) { return false; };
  SKYREND_SLOT(startup, addReportedPlayer, std::function<void(const std::string& code)>) =
      [](const std::string&) {};
  // A record's tournament row: its title id ("UNDISPUTED_WINS" or "HIGHEST_TOURNAMENT_RANK")
  // and its value as shown.
  SKYREND_SLOT(startup, tournamentRankKey, std::function<std::string(const ClanMember&)>) =
      [](const ClanMember&) { return std::string("HIGHEST_TOURNAMENT_RANK"); };
  SKYREND_SLOT(startup, tournamentRankString, std::function<std::string(const ClanMember&)>) =
      [](const ClanMember&) { return std::string(); };
  // The same row of the challenge tournaments, its id without the "CHALLENGE_TOURNAMENT_" prefix.
  SKYREND_SLOT(startup, challengeTournamentRankKey,
               std::function<std::string(const ClanMember&)>) =
      [](const ClanMember&) { return std::string("HIGHEST_TOURNAMENT_RANK"); };
  SKYREND_SLOT(startup, challengeTournamentRankString,
               std::function<std::string(const ClanMember&)>) =
      [](const ClanMember&) { return std::string(); };
  // The profile record's highest tournament rank (-1: undisputed); none without a record.
  SKYREND_SLOT(startup, highestTournamentRank, std::function<std::optional<int>()>) = [] {
    return std::optional<int>();
  };
};
