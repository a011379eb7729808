#pragma once
// Whether a player is in a challenge tournament. A challenge tournament is played by a player of
// its own, whom the tournament's join registers; this server serves no join, so none of its
// players is in one, and the tournament's own spends are refused to everyone.
#include "localserver/storage/PlayerRecord.h"

inline bool InChallengeTournament(const PlayerRecord&) { return false; }
