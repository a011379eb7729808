#pragma once
// Challenge tournaments run the game on a save of their own. So far only the process-wide mode
// flags that start-up, the account model and the folders below read.
#include "foundation/Singleton.h"

class ChallengeTournamentModel : public Singleton<ChallengeTournamentModel> {
 public:
  // True while the game runs a challenge tournament.
  static inline bool IsInChallengeMode = false;
  // Set when the game leaves the mode, cleared when it enters it again.
  static inline bool PrevWasInChallengeMode = false;
  // The run being entered is a new join: its start-up levels are free.
  static inline bool IsChallengeJoin = false;
  // The game is restarting into the other mode's save files and server player.
  static inline bool IsDoingAccountSwitch = false;
};
