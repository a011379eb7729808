/*
 * Turns signals from the skill model and the pet controller into one running count. Awake connects
 * the handlers: a status of OnCooldown starts the count, attack reports add to it, and reaching
 * CooldownAmount ends it through FinishCooldown. CooldownAmount is not saved; Init reads it from
 * the skill model once the game has loaded.
 */
#include "pets/PetSkillCooldownModel.h"

#include <algorithm>

#include "foundation/GameEvents.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "pets/PetController.h"
#include "server/ServerLoadState.h"
#include "skills/active/ActiveSkillModel.h"

// After the controller, whose attack reports it counts.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("PetController"), PetSkillCooldownModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, PetSkillCooldownModel);

namespace {
constexpr const char* kProgressKey = "petSkillCooldownProgress";
constexpr const char* kOnCooldownKey = "petSkillIsOnCooldown";
}  // namespace

void PetSkillCooldownModel::Awake() {
  if (ActiveSkillModel* skills = ActiveSkillModel::instance()) {
    connections_.push_back(skills->skillStatusChangedDelegate.Connect(
        [this](ActiveSkillID id, SkillStatus status, bool) { SkillStatusChangedHandler(id, status); }));
    connections_.push_back(skills->forceCooldownResetDelegate.Connect(
        [this](ActiveSkillID id) { ForceCooldownResetHandler(id); }));
  }
  if (PetController* controller = PetController::instance()) {
    connections_.push_back(
        controller->OnPetAttackDelegate.Connect([this](float progress) { OnPetAttackHandler(progress); }));
  }
  connections_.push_back(GameEvents::Prestige().Connect([this] { PrestigeHandler(); }));
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] { Init(); }));
}

void PetSkillCooldownModel::OnDestroy() { connections_.clear(); }

void PetSkillCooldownModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  writeToThis.Set(kProgressKey, CooldownProgress);
  writeToThis.Set(kOnCooldownKey, IsOnCooldown);
}

void PetSkillCooldownModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  // A negative count from a damaged save would never finish early; it starts from nothing.
  CooldownProgress = std::max(0.0f, readFromThis.GetValueOrDefault<float>(kProgressKey, 0.0f));
  // A save without the flag counts as cooling down, the same state a prestige leaves.
  IsOnCooldown = readFromThis.GetValueOrDefault<bool>(kOnCooldownKey, true);
}

void PetSkillCooldownModel::Init() {
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  if (!skills) return;
  CooldownAmount = skills->GetSkillCooldown(skills->GetSkillInfo(ActiveSkillID::DualPet));
  IsOnCooldown = skills->GetSkillStatus(ActiveSkillID::DualPet) == SkillStatus::OnCooldown;
}

void PetSkillCooldownModel::StartCooldown(bool forceCooldown) {
  // A cooldown already running keeps its progress unless forced, so a repeated OnCooldown status
  // does not restart the count. Listeners are told in both cases.
  if (!IsOnCooldown || forceCooldown) {
    CooldownProgress = 0;
    IsOnCooldown = true;
  }
  OnCooldownUpdateDelegate.Invoke();
}

void PetSkillCooldownModel::OnPetAttackHandler(float progress) {
  if (!IsOnCooldown || IsPaused) return;
  CooldownProgress += progress;
  OnCooldownUpdateDelegate.Invoke();
  // Listeners hear of the full count before FinishCooldown zeroes it. With an amount of 30, a
  // count of 28 and a report of 3 make 31; the cooldown ends and the extra 1 is dropped.
  if (CooldownProgress >= CooldownAmount) FinishCooldown();
}

void PetSkillCooldownModel::FinishCooldown() {
  CooldownProgress = 0;
  IsOnCooldown = false;
  OnCooldownFinishDelegate.Invoke();
}

// Ends the count without raising an event, unlike FinishCooldown; it serves a skill whose status
// became something other than OnCooldown.
void PetSkillCooldownModel::StopCooldownProgress() {
  CooldownProgress = 0;
  IsOnCooldown = false;
}

float PetSkillCooldownModel::GetCooldownProgressPercentage() const {
  // A skill that is not cooling down reads as complete, and the check on the amount keeps a zero
  // out of the division below.
  if (!IsOnCooldown || CooldownAmount <= 0) return 1;
  return std::clamp(CooldownProgress / CooldownAmount, 0.0f, 1.0f);
}

void PetSkillCooldownModel::SkillStatusChangedHandler(ActiveSkillID id, SkillStatus status) {
  if (id != ActiveSkillID::DualPet) return;
  if (status == SkillStatus::OnCooldown) {
    StartCooldown(false);
  } else {
    StopCooldownProgress();
  }
}

void PetSkillCooldownModel::ForceCooldownResetHandler(ActiveSkillID id) {
  if (id == ActiveSkillID::DualPet) IsOnCooldown = false;
}

void PetSkillCooldownModel::PrestigeHandler() {
  CooldownProgress = 0;
  IsOnCooldown = true;
  OnCooldownUpdateDelegate.Invoke();
}
