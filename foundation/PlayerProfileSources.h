#pragma once
// Where the player's profile record takes the values that other subsystems own (cosmetics,
// pets, equipment, heroes, artifacts, seasons, raids, clans, the player's counters). Each owner
// fills its slots when its model is made. An empty slot is an absent owner: the record keeps the
// value it has (from the save or the server), so a missing subsystem never wipes a field. It
// sits this low because the owners sit below the account model that reads it.
#include <functional>
#include <optional>
#include <string>

#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
// Its copies (and so its complete slots) need the whole JSON type, not only its name.
#include "platform/net/Json.h"

struct PlayerProfileSources : HookSlots<PlayerProfileSources> {
  template <typename T>
  using Source = std::function<T()>;

  // The fields the local update fills, in its order.
  SKYREND_SLOT(profile, playerTitle, Source<int>);
  SKYREND_SLOT(profile, avatarID, Source<std::string>);
  SKYREND_SLOT(profile, avatarIncrementCount, Source<int>);
  SKYREND_SLOT(profile, frameID, Source<std::string>);
  SKYREND_SLOT(profile, playerProfileBackgroundID, Source<std::string>);
  SKYREND_SLOT(profile, raidProfileBackgroundID, Source<std::string>);
  SKYREND_SLOT(pets, highestPetID, Source<std::string>);
  // The looks of the equipped items, by category.
  SKYREND_SLOT(equipment, equipment, Source<platform::Json>);
  SKYREND_SLOT(player, gorakPoints, Source<double>);
  SKYREND_SLOT(artifacts, artifactCount, Source<int>);
  // Total hero weapon levels and total scroll levels.
  SKYREND_SLOT(heroes, totalHelperWeapons, Source<int>);
  SKYREND_SLOT(heroes, totalScrolls, Source<int>);
  // Unlocked seasonal artifacts; the owner answers 0 outside the endgame.
  SKYREND_SLOT(artifacts, numOfSeasonalArtifacts, Source<int>);
  SKYREND_SLOT(player, highestSeasonalStage, Source<int>);
  // The Gorak card summon level.
  SKYREND_SLOT(tome, summonLevel, Source<int>);
  SKYREND_SLOT(pets, totalSeasonalPetlevels, Source<int>);
  SKYREND_SLOT(events, seasonRankPosInfo, Source<platform::Json>);
  SKYREND_SLOT(events, badges, Source<platform::Json>);
  SKYREND_SLOT(raid, soloRaidHighestCompletedWorldId, Source<int>);

  // The player's clan, when in one; the role only when the clan lists the player.
  struct Clan {
    std::string code;
    std::string name;
    std::string iconID;
    std::optional<std::string> role;
  };
  SKYREND_SLOT(clan, myClan, Source<std::optional<Clan>>);

  // The support export: crafting power for a number of shards, and the lifetime relics of the
  // artifacts and of the seasonal artifacts. An absent owner leaves its entry out.
  SKYREND_SLOT(player, craftingPower, std::function<int(int shardsSpent)>);
  SKYREND_SLOT(artifacts, lifetimeRelics, Source<ZVDouble>);
  SKYREND_SLOT(artifacts, seasonalLifetimeRelics, Source<ZVDouble>);
};
