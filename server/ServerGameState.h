#pragma once
// The game state that request bodies carry, one slot per value, each filled by the folder owning
// the value; until it exists the default below goes out. The challenge mode, the prestige count
// and the season's best stage are the game's facts (foundation/GameFacts.h).
#include <functional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "platform/net/Json.h"

struct ServerGameState : HookSlots<ServerGameState> {
  // The player's diamond counters since the last sync.
  SKYREND_SLOT(player, diamondReceivedLocal, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(player, diamondReceivedAchievement, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(player, diamondSpentLocal, std::function<int()>) = [] { return 0; };
  // Runs `send` once the server has heard of every diamond the device holds: a request that
  // spends diamonds goes after the sync that reports freshly collected ones, not before it.
  SKYREND_SLOT(startup, afterDiamondsReported, std::function<void(std::function<void()> send)>) =
      [](std::function<void()> send) { send(); };
  // Runs `send` once a sync sent after this call is answered: the server judges the request
  // from the counts the device reported.
  SKYREND_SLOT(startup, afterPlayerSynced, std::function<void(std::function<void()> send)>) =
      [](std::function<void()> send) { send(); };
  // The achievements' dictionary the periodic sync carries (tiers and lifetime counters), which
  // the server bounds; null sends none.
  SKYREND_SLOT(achievements, syncedAchievements, std::function<platform::Json()>) = [] {
    return platform::Json();
  };
  // The ad-chest types offered, by member name.
  SKYREND_SLOT(fairies, chestTypeStringList, std::function<std::vector<std::string>()>) = [] {
    return std::vector<std::string>{"AdChest", "AdChestPets", "AdChestDiamonds"};
  };
  SKYREND_SLOT(equipment, equipmentDropTimestamps, std::function<std::vector<DateTime>()>) = [] {
    return std::vector<DateTime>();
  };
  SKYREND_SLOT(pets, petQuestLevel, std::function<int()>) = [] { return 0; };
  // Credits spent on a perk, by perk member name ("MakeItRain", ...).
  SKYREND_SLOT(skills, perkCreditSpent, std::function<int(const std::string& perk)>) =
      [](const std::string&) { return 0; };
  // The Gorak souls the run has earned.
  SKYREND_SLOT(tome, gorakSoulsForCurrentStage, std::function<int()>) = [] { return 0; };
  // Each active minigame quest's id with its progress.
  SKYREND_SLOT(events, questClientProgressDict, std::function<platform::Json()>) = [] {
    return platform::Json::object();
  };
  // The bundle chooser's inputs.
  SKYREND_SLOT(fairies, bundleBotDict, std::function<platform::Json()>) = [] {
    return platform::Json::object();
  };
  SKYREND_SLOT(raid, clanRaidAttacksResetTime, std::function<DateTime()>) = [] {
    return DateTime();
  };
  // The raid experience of the player's own profile record, which the account holds.
  SKYREND_SLOT(startup, playerRaidXP, std::function<double()>) = [] { return 0.0; };
};
