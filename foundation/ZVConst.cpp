#include "foundation/ZVConst.h"

namespace ZVConst {
namespace {
bool (*g_isInChallengeMode)() = nullptr;
}  // namespace

void SetChallengeModeQuery(bool (*isInChallengeMode)()) {
  g_isInChallengeMode = isInChallengeMode;
}

bool IsInChallengeMode() {
  return g_isInChallengeMode != nullptr && g_isInChallengeMode();
}

}  // namespace ZVConst
