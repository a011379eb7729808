#pragma once
// Whether a player is in a challenge tournament. A challenge tournament is played by a player of
// its own, whom the tournament's join registers; this server serves no join, so none of its
// players is in one, and the tournament's own spends are refused to everyone.
#include <string>

#include "localserver/storage/PlayerRecord.h"

struct ServerContext;

inline bool InChallengeTournament(const PlayerRecord&) { return false; }

// The total a bonus type gets from the bonuses of a challenge run's type (the "Bonuses" cell of
// its row of "ChallengeTournamentStartingInfo", "Type:amount" entries joined by ','), which the
// server sends with the challenge and the run's device posts; 0 for a player who is no run.
double ChallengeRunBonus(ServerContext& context, const std::string& playerId,
                         const std::string& bonusType);
