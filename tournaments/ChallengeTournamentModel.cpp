#include "tournaments/ChallengeTournamentModel.h"

#include "foundation/GameFacts.h"

namespace {

// The mode flag is process-wide, so the folders below read it from the start: the save files
// pick the challenge save, request bodies leave out what a challenge does not carry, and the
// helpers' texts change.
const bool kChallengeModeInstalled = [] {
  GameFacts::Get().isInChallengeMode = [] { return ChallengeTournamentModel::IsInChallengeMode; };
  return true;
}();

}  // namespace
