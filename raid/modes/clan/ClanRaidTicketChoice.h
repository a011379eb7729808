#pragma once
// The tickets a team-assault start spends: chosen from one boost row to the next, never above the
// tickets the clan holds nor below the cheapest boost, and sent rounded down to hundreds.
#include <optional>

#include "raid/battle/RaidLevelModel.h"

struct ClanRaidTicketChoice {
  const RaidTicketBoostInfo* table = nullptr;
  int tier = RaidTicketBoostInfo::MIN_TIER;
  // No start fee: every comparison with it holds as written.
  int entryCost = 0;
  int clanTickets = 0;
  int boostTickets = 0;

  // The largest row, capped by the tickets held.
  void Begin();
  // Team assault spends at least the cheapest boost.
  void EnterTeamAssault();
  int FlooredBoostTickets() const;
  int GetMinBoostedTicketCost() const;
  int GetTicketDelta(int offset) const;
  void Decrease();
  void Increase();
  bool DecreaseLimitReached() const { return GetMinBoostedTicketCost() >= boostTickets; }
  bool IncreaseLimitReached() const { return boostTickets >= clanTickets; }
  std::optional<RaidTicketBoostInfo::TicketBonus> Bonus() const;
  // The clan holds the tickets chosen (team assault).
  bool CanAfford() const { return clanTickets >= boostTickets; }
};
