#pragma once
// The game state that request bodies carry, one slot per value. The model owning a value fills
// its slot; until it exists the default below goes out.
#include <functional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "platform/net/Json.h"

struct ServerGameState : HookSlots<ServerGameState> {
  std::function<bool()> isInChallengeMode = [] { return false; };
  std::function<int()> diamondReceivedLocal = [] { return 0; };
  std::function<int()> diamondReceivedAchievement = [] { return 0; };
  std::function<int()> diamondSpentLocal = [] { return 0; };
  std::function<int()> seasonalMaxStageReached = [] { return 0; };
  std::function<std::vector<std::string>()> chestTypeStringList = [] {
    return std::vector<std::string>{"AdChest", "AdChestPets", "AdChestDiamonds"};
  };
  std::function<std::vector<DateTime>()> equipmentDropTimestamps = [] {
    return std::vector<DateTime>();
  };
  std::function<int()> petQuestLevel = [] { return 0; };
  std::function<int()> prestigeCount = [] { return 0; };
  // Credits spent on a perk, by perk member name ("MakeItRain", ...).
  std::function<int(const std::string& perk)> perkCreditSpent = [](const std::string&) {
    return 0;
  };
  std::function<int()> gorakSoulsForCurrentStage = [] { return 0; };
  std::function<platform::Json()> questClientProgressDict = [] { return platform::Json::object(); };
  std::function<platform::Json()> bundleBotDict = [] { return platform::Json::object(); };
  std::function<DateTime()> clanRaidAttacksResetTime = [] { return DateTime(); };
  std::function<double()> playerRaidXP = [] { return 0.0; };
};
