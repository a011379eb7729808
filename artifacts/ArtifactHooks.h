#pragma once
// What the artifact models ask of the subsystems above them. Each owner fills its slots while it
// lives; the defaults are the game without that owner: no account-synced event, no player
// group, no raid cards, no challenge tournament, no VIP discount, no season events.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"
#include "platform/core/Event.h"

struct ArtifactHooks : HookSlots<ArtifactHooks> {
  using Connect = std::function<platform::Connection(std::function<void()>)>;
  static platform::Connection NoEvent(std::function<void()>) { return {}; }

  // The account model: every account sync, and the player's test group.
  SKYREND_SLOT(startup, connectAccountSynced, Connect) = NoEvent;
  SKYREND_SLOT(startup, playerGroup, std::function<std::string()>) = [] { return std::string(); };
  // Raid cards: a card levelled up, the decks were validated.
  SKYREND_SLOT(raid, connectRaidCardLevelUp, Connect) = NoEvent;
  SKYREND_SLOT(raid, connectRaidDecksValidated, Connect) = NoEvent;
  // The challenge tournament: its type id and whether the game was already in challenge mode
  // before this play scene started.
  SKYREND_SLOT(tournaments, challengeTournamentTypeId, std::function<std::string()>) = [] {
    return std::string();
  };
  SKYREND_SLOT(tournaments, wasInChallengeModeBefore, std::function<bool()>) = [] { return false; };
  // The VIP perks: a cheaper salvage.
  SKYREND_SLOT(shop, haveArtifactSalvageDiscount, std::function<bool()>) = [] { return false; };
  // The endgame season of the player: its join and leave events.
  SKYREND_SLOT(events, connectSeasonJoined, Connect) = NoEvent;
  SKYREND_SLOT(events, connectSeasonLeft, Connect) = NoEvent;
  // Analytics: a resource sink (resource, amount, item, name) and the first discovery.
  SKYREND_SLOT(
      telemetry, logResourceSink,
      std::function<void(const std::string&, double, const std::string&, const std::string&)>) =
      [](const std::string&, double, const std::string&, const std::string&) {};
  SKYREND_SLOT(telemetry, logFirstArtifact, std::function<void()>) = [] {};
};
