#pragma once
// Challenge tournaments run the game on a save of their own. So far only the mode flags that
// start-up and the account model read.
#include "foundation/Singleton.h"

class ChallengeTournamentModel : public Singleton<ChallengeTournamentModel> {
 public:
  // True while the game runs a challenge tournament.
  static inline bool IsInChallengeMode = false;
  // Set when the game leaves the mode, cleared when it enters it again.
  static inline bool PrevWasInChallengeMode = false;
};
