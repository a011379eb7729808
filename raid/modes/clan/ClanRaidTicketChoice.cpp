/*
 * Keeps the chosen tickets in boostTickets and looks the table up again for each question or step.
 * The starting amount comes first, EnterTeamAssault then lifts it to the cheapest boost, and
 * Decrease and Increase move it by the gap between table rows.
 */
#include "raid/modes/clan/ClanRaidTicketChoice.h"

#include <algorithm>
#include <cstdlib>

void ClanRaidTicketChoice::Begin() {
  if (!table) return;
  if (const auto top = table->GetMaxTicketBoostInfo(tier))
    boostTickets = std::min(clanTickets, top->TicketAmount);
}

void ClanRaidTicketChoice::EnterTeamAssault() {
  boostTickets = std::max(boostTickets, GetMinBoostedTicketCost());
}

int ClanRaidTicketChoice::FlooredBoostTickets() const {
  if (boostTickets < entryCost) return 0;
  // Whole numbers throughout: a float would round large amounts to a neighbour.
  return boostTickets / 100 * 100;
}

int ClanRaidTicketChoice::GetMinBoostedTicketCost() const {
  if (!table) return 0;
  const auto row = table->GetMinTicketBoostInfo(tier, 0);
  return row ? row->TicketAmount : 0;
}

int ClanRaidTicketChoice::GetTicketDelta(int offset) const {
  const auto row = Bonus();
  if (!row) return 0;
  const int index = table->GetTicketBonusIndex(tier, *row);
  if (index < 0) return 0;
  const auto other = table->GetTicketBonusAtIndex(tier, index + offset);
  if (!other) return 0;
  // The gap lies between two rows, not between the chosen amount and a row: 250 finds row 200, so
  // a step down takes 200 - 100 and leaves 150.
  return std::abs(other->TicketAmount - row->TicketAmount);
}

void ClanRaidTicketChoice::Decrease() {
  boostTickets = std::max(entryCost, boostTickets - GetTicketDelta(-1));
}

void ClanRaidTicketChoice::Increase() {
  boostTickets = std::min(boostTickets + GetTicketDelta(+1), clanTickets);
}

std::optional<RaidTicketBoostInfo::TicketBonus> ClanRaidTicketChoice::Bonus() const {
  if (!table) return std::nullopt;
  return table->FindBonus(boostTickets, tier);
}
