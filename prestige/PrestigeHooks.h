#pragma once
// What a prestige asks of the subsystems above it or still being built. Each owner fills its
// slots while it lives; the defaults are the game without that owner: no season, no event pays,
// no tournament, and the game is neither saved nor loaded again. What the folders below answer
// (the battle, the heroes, the sword master, the menu bar) the prestige asks of them directly.
#include <functional>
#include <optional>
#include <string>

#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Vector3.h"
#include "platform/net/JsonFwd.h"
#include "prestige/PrestigeModel.h"
#include "prestige/PrestigeRewardType.h"

struct PrestigeHooks : HookSlots<PrestigeHooks> {
  using Action = std::function<void()>;

  // One more prestige for today's daily achievement.
  SKYREND_SLOT(achievements, addDailyPrestige, Action) = [] {};

  // The endgame season: the player's season (-1 for none) and its length in days.
  SKYREND_SLOT(events, activeSeasonID, std::function<int()>) = [] { return -1; };
  SKYREND_SLOT(events, daysInSeason, std::function<int()>) = [] { return 0; };
  // The endgame checklist of a prestige: when the player's season is over with rewards still
  // waiting, the owner asks the player first (its yes prestiges again without the checklist) and
  // answers true; false lets the prestige go on at once.
  SKYREND_SLOT(events, confirmEndgamePrestige,
               std::function<bool(const PrestigeModel::Action& onSuccess,
                                  const PrestigeModel::FailAction& onFail,
                                  PrestigeModel::PrestigeBonus prestigeType)>) =
      [](const PrestigeModel::Action&, const PrestigeModel::FailAction&,
         PrestigeModel::PrestigeBonus) { return false; };

  // The game as a whole: a forced save, the load chain run again, a forced player sync (also
  // after a refusal that shows the client out of step).
  SKYREND_SLOT(startup, saveGame, Action) = [] {};
  SKYREND_SLOT(startup, loadGame, Action) = [] {};
  SKYREND_SLOT(startup, syncPlayer, Action) = [] {};
  // The account's cached profile is stale (a prestige, an artifact bought or salvaged).
  SKYREND_SLOT(startup, markProfileCacheInvalid, Action) = [] {};

  // The diamond vault of the bundle offers: a prestige from `prestigeStage` with the best stage
  // before it `bestStageBefore` that grows the vault adds its increment and answers true; and
  // whether the vault offer is shown, so its growth can be flown in.
  SKYREND_SLOT(shop, growDiamondVault,
               std::function<bool(int prestigeStage, int bestStageBefore)>) = [](int, int) {
    return false;
  };
  SKYREND_SLOT(shop, isDiamondVaultShown, std::function<bool()>) = [] { return false; };

  // The Gorak souls of a prestige's reply: the model reads its keys and returns the souls
  // gained, which are flown when >= 1.
  SKYREND_SLOT(tome, syncGorakSouls, std::function<int(const platform::Json& body)>) =
      [](const platform::Json&) { return 0; };
  // The relics of the last prestige flying into the HUD as this many icons (the server credited
  // them already).
  SKYREND_SLOT(artifacts, flyRelics,
               std::function<void(const ZVDouble& relics, platform::Vector3 from, int items)>) =
      [](const ZVDouble&, platform::Vector3, int) {};

  // What an event pays for a prestige of this kind (holiday, souls, bomb game, races); 0 when
  // no such event runs or its daily limit is reached.
  SKYREND_SLOT(events, eventPrestigeReward, std::function<ZVDouble(PrestigeRewardType)>) =
      [](PrestigeRewardType) { return ZVDouble(); };
  // A scheduled event that boosts the additive relic multiplier runs, and its display text of
  // the boost; none without the scheduled events.
  SKYREND_SLOT(events, isAdditiveRelicMultiplierEventActive, std::function<bool()>) = [] {
    return false;
  };
  SKYREND_SLOT(events, additiveRelicMultiplierEventText, std::function<std::string()>) = [] {
    return std::string();
  };

  // The offline walk: the prestige-reminder tutorial still waits, the VIP level, the active
  // tournament's reported progress (none when no tournament runs), the profile's best stage.
  SKYREND_SLOT(tutorials, isRemindPrestigeTutorialIncomplete, std::function<bool()>) = [] {
    return false;
  };
  SKYREND_SLOT(shop, vipLevel, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(tournaments, activeTournamentProgress, std::function<std::optional<int>()>) = [] {
    return std::optional<int>();
  };
  SKYREND_SLOT(startup, profileStageCount, std::function<std::optional<int>()>) = [] {
    return std::optional<int>();
  };
};
