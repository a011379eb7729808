#include "tournaments/ChallengeTournamentModel.h"

#include "data/SaveModelHooks.h"
#include "foundation/ZVConst.h"
#include "server/ServerGameState.h"

namespace {

// The mode flag is process-wide, so the folders below read it from the start: the save files
// pick the challenge save, request bodies leave out what a challenge does not carry, and the
// helpers' texts change.
const bool kChallengeModeInstalled = [] {
  auto inChallenge = [] { return ChallengeTournamentModel::IsInChallengeMode; };
  SaveModelHooks::Get().isInChallengeMode = inChallenge;
  ServerGameState::Get().isInChallengeMode = inChallenge;
  ZVConst::SetChallengeModeQuery([] { return ChallengeTournamentModel::IsInChallengeMode; });
  return true;
}();

}  // namespace
