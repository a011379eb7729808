/*
 * Reads and replaces the query stored in GameFacts, which every challenge-mode check calls.
 */
#include "foundation/ZVConst.h"

#include "foundation/GameFacts.h"

namespace ZVConst {

void SetChallengeModeQuery(bool (*isInChallengeMode)()) {
  if (isInChallengeMode == nullptr) {
    // A fresh GameFacts supplies the default function.
    GameFacts::Get().isInChallengeMode = GameFacts{}.isInChallengeMode;
  } else {
    GameFacts::Get().isInChallengeMode = isInChallengeMode;
  }
}

bool IsInChallengeMode() {
  return GameFacts::Get().isInChallengeMode();
}

}  // namespace ZVConst
