#pragma once
// Where the player's profile record takes the values that other subsystems own (cosmetics,
// pets, equipment, heroes, artifacts, seasons, raids, clans, the player's counters). Each owner
// fills its slots when it starts. An empty slot is an absent owner: the record keeps the value
// it has (from the save or the server), so a missing subsystem never wipes a field.
#include <functional>
#include <optional>
#include <string>

#include "foundation/ZVDouble.h"
#include "platform/net/Json.h"

struct PlayerProfileSources {
  template <typename T>
  using Source = std::function<T()>;

  // The fields the local update fills, in its order.
  Source<int> playerTitle;
  Source<std::string> avatarID;
  Source<int> avatarIncrementCount;
  Source<std::string> frameID;
  Source<std::string> playerProfileBackgroundID;
  Source<std::string> raidProfileBackgroundID;
  Source<std::string> highestPetID;
  Source<platform::Json> equipment;
  Source<double> gorakPoints;
  Source<int> artifactCount;
  Source<int> totalHelperWeapons;
  Source<int> totalScrolls;
  // Unlocked seasonal artifacts; the owner answers 0 outside the endgame.
  Source<int> numOfSeasonalArtifacts;
  Source<int> highestSeasonalStage;
  Source<int> summonLevel;
  Source<int> totalSeasonalPetlevels;
  Source<platform::Json> seasonRankPosInfo;
  Source<platform::Json> badges;
  Source<int> soloRaidHighestCompletedWorldId;

  // The player's clan, when in one; the role only when the clan lists the player.
  struct Clan {
    std::string code;
    std::string name;
    std::string iconID;
    std::optional<std::string> role;
  };
  Source<std::optional<Clan>> myClan;

  // The support export: crafting power for a number of shards, and the lifetime relics of the
  // artifacts and of the seasonal artifacts. An absent owner leaves its entry out.
  std::function<int(int shardsSpent)> craftingPower;
  Source<ZVDouble> lifetimeRelics;
  Source<ZVDouble> seasonalLifetimeRelics;

  static PlayerProfileSources& Get() {
    static PlayerProfileSources sources;
    return sources;
  }
};
