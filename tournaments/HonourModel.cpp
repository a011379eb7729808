/*
 * Keeps the honour level in step with the server, the save and the tournament's status, and turns
 * a level into the look of the lights. Values from outside pass through SetHonour, which raises
 * the change event only when the level differs. HonourLights::At is pure arithmetic and touches no
 * model.
 */
#include "tournaments/HonourModel.h"

#include <algorithm>

#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTool.h"
#include "prestige/PrestigeModel.h"
#include "tournaments/TournamentModel.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("TournamentModel"), HonourModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, HonourModel);
SKYREND_SERVER_SAVE_PARTICIPANT(HonourModel);

void HonourModel::Awake() {
  if (TournamentModel* tournaments = TournamentModel::instance()) {
    connections_.push_back(tournaments->onStatusUpdate.Connect([this](TournamentStatus status) {
      // Any status but Active ends the honour, and listeners are told even if it was 0 already.
      if (status == TournamentStatus::Active) return;
      HonourAmount = 0;
      HonourAmountChangedDelegate.Invoke();
    }));
  }
  // A prestige or a join carries the honour the server keeps for the tournament.
  connections_.push_back(PrestigeModel::PrestigeReplyDelegate().Connect(
      [this](const platform::Json& reply) {
        // A reply without the key sets the level to 0, unlike LoadFromServer, which then keeps the
        // current one.
        SetHonour(ZVTool::GetInt("tournament_glory", reply, 0));
      }));
}

void HonourModel::OnDestroy() {
  connections_.clear();
}

int HonourModel::ActiveHonourAmount() const {
  TournamentModel* tournaments = TournamentModel::instance();
  return tournaments && tournaments->IsActiveTournament() ? HonourAmount : 0;
}

void HonourModel::SetHonour(int honour) {
  if (honour == HonourAmount) return;
  HonourAmount = honour;
  HonourAmountChangedDelegate.Invoke();
}

void HonourModel::IncrementHonour() {
  ++HonourAmount;
  HonourAmountChangedDelegate.Invoke();
}

void HonourModel::ResetHonour() {
  HonourAmount = 0;
  HonourAmountChangedDelegate.Invoke();
}

void HonourModel::SaveToSaveDict(SaveDict<ISavableGlobal>& w) {
  w.Set("HonourAmount", HonourAmount);
}

void HonourModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& r) {
  SetHonour(std::max(0, r.GetValueOrDefault<int>("HonourAmount", 0)));
}

void HonourModel::LoadFromServer(const platform::Json& dict) {
  if (!dict.is_object()) return;
  // The current amount is the fallback, so server data without the key changes nothing; a negative
  // value becomes 0.
  SetHonour(std::max(0, ZVTool::GetInt("tournament_glory", dict, HonourAmount)));
}

// With 4 lights and a maximum of 10, level 3 shows 3 lights at 0.1. Level 7 shows all 4 and leaves
// 3 of a span of 6, so 0.5; from level 10 on the opacity stays at 1.
HonourLights HonourLights::At(int intensity, int lightCount, int maxExpected) {
  HonourLights out;
  out.groupShown = intensity > 0;
  if (intensity < 1 || lightCount <= 0) return out;
  out.shown = std::min(lightCount, intensity);
  const int remainder = intensity - out.shown;
  const int span = maxExpected - lightCount;
  // A maximum no higher than the light count leaves no span to divide by, so the opacity stays at
  // its floor of 0.1.
  const float share = span < 1 ? 0.0f : static_cast<float>(remainder) / static_cast<float>(span);
  out.alpha = span < 1 || share < 0.1f ? 0.1f : std::min(share, 1.0f);
  return out;
}
