/*
 * Starts the challenge environment effects whenever the game-loaded event fires with the challenge
 * flag set. The effects object is made once and reached through a handle; a later load finds it
 * there and only runs its Init again.
 */
#include "tournaments/ChallengeTournamentController.h"

#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/io/Templates.h"
#include "server/ServerLoadState.h"
#include "tournaments/ChallengeTournamentModel.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ChallengeTournamentModel"),
                        ChallengeTournamentController);

void ChallengeTournamentController::Awake() {
  loaded_ = ServerLoadState::Get().connectGameLoaded([this] { OnGameLoaded(); });
}

void ChallengeTournamentController::OnDestroy() {
  // The callback holds a bare this, so the connection is dropped before the component goes.
  loaded_.Disconnect();
}

void ChallengeTournamentController::OnGameLoaded() {
  if (!ChallengeTournamentModel::IsInChallengeMode) return;
  if (!psInstance.Get()) {
    // A missing effects object means no effects, and nothing to say about it.
    if (!platform::Templates::Has(envPSRef)) return;
    psInstance = platform::Templates::Instantiate(envPSRef, gameObject());
    if (!psInstance.Get()) return;
  }
  if (auto* effects = psInstance.Get()->GetComponent<ChallengeTournamentEffects>()) effects->Init();
}
