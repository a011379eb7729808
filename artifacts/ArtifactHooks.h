#pragma once
// What the artifact models ask of the subsystems above them. Each owner fills its slots while it
// lives; the defaults are the game without that owner: no save-loaded or account-synced event,
// no player group, no raid cards, no challenge tournament, no VIP discount, no season.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"
#include "platform/core/Event.h"

struct ArtifactHooks : HookSlots<ArtifactHooks> {
  using Connect = std::function<platform::Connection(std::function<void()>)>;
  static platform::Connection NoEvent(std::function<void()>) { return {}; }

  // The game controller: the save file has been read (the models then post their bonuses).
  Connect connectSaveFileLoaded = NoEvent;
  // The account model: every account sync, the player's test group, the profile cache and a
  // forced player sync after an unexpected refusal.
  Connect connectAccountSynced = NoEvent;
  std::function<std::string()> playerGroup = [] { return std::string(); };
  std::function<void()> markProfileCacheInvalid = [] {};
  std::function<void()> forcePlayerSync = [] {};
  // Raid cards: a card levelled up, the decks were validated.
  Connect connectRaidCardLevelUp = NoEvent;
  Connect connectRaidDecksValidated = NoEvent;
  // The challenge tournament: its type id and whether the game was already in challenge mode
  // before this play scene started.
  std::function<std::string()> challengeTournamentTypeId = [] { return std::string(); };
  std::function<bool()> wasInChallengeModeBefore = [] { return false; };
  // The VIP perks: a cheaper salvage.
  std::function<bool()> haveArtifactSalvageDiscount = [] { return false; };
  // The endgame season of the player: whether it runs, and its join and leave events.
  std::function<bool()> isPlayerSeasonActive = [] { return false; };
  Connect connectSeasonJoined = NoEvent;
  Connect connectSeasonLeft = NoEvent;
  // Analytics: a resource sink (resource, amount, item, name) and the first discovery.
  std::function<void(const std::string&, double, const std::string&, const std::string&)>
      logResourceSink = [](const std::string&, double, const std::string&, const std::string&) {};
  std::function<void()> logFirstArtifact = [] {};
};
