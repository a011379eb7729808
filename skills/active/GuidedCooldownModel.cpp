/*
 * Keeps cooldowns that move forward by counted events and announces when one reaches its amount.
 * GuidedCooldownModel owns one ActiveSkillGuidedCooldown per such skill and passes on status
 * changes, forced resets, cooldown bonuses, prestiges and the end of game loading. Each cooldown
 * ignores status changes and resets meant for another skill. Progress and the running flag go into
 * the save, while the amount is worked out again from the active skill model. Once a save has been
 * read, Init keeps the saved flag instead of taking the skill's status.
 */
#include "skills/active/GuidedCooldownModel.h"

#include <algorithm>

#include "foundation/GameEvents.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerLoadState.h"
#include "skills/active/ActiveSkillModel.h"

// Exists before the active skill model, which subscribes to its finish events when it is made;
// after the player model, whose mana it reads.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("PlayerModel"), GuidedCooldownModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, GuidedCooldownModel);

namespace {

// Gives 0 when there is no active skill model. An amount of 0 shows as full and lets the next
// counted event finish the cooldown.
float RecordCooldown(ActiveSkillID id) {
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  return skills ? skills->GetSkillCooldown(skills->GetSkillInfo(id)) : 0;
}

}  // namespace

void ActiveSkillGuidedCooldown::Init() {
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  // A saved flag must not be overwritten by the skill's status. The amount is not saved, so it is
  // worked out in both cases.
  if (!loadedFromSave) {
    IsOnCooldown = skills && skills->GetSkillStatus(activeSkillID) == SkillStatus::OnCooldown;
  }
  UpdateCooldownAmount();
}

void ActiveSkillGuidedCooldown::UpdateCooldownAmount() {
  CooldownAmount = RecordCooldown(activeSkillID);
}

void ActiveSkillGuidedCooldown::StartCooldown(bool forceCooldown) {
  // Without force, a cooldown already running keeps its count, so a repeated OnCooldown status
  // does not throw progress away. Listeners are told either way.
  if (!IsOnCooldown || forceCooldown) {
    CooldownProgress = 0;
    IsOnCooldown = true;
  }
  OnCooldownUpdateDelegate.Invoke(activeSkillID);
}

void ActiveSkillGuidedCooldown::IncreaseCooldownProgress(float progress) {
  if (!IsOnCooldown || IsPaused) return;
  CooldownProgress += progress;
  // The update goes out before the finish test, so the last event raises both an update and a
  // finish. Anything beyond the amount is lost: at 9 of 10, a step of 3 reaches 12, finishes, and
  // the count returns to 0.
  OnCooldownUpdateDelegate.Invoke(activeSkillID);
  if (CooldownProgress >= CooldownAmount) FinishCooldown();
}

void ActiveSkillGuidedCooldown::FinishCooldown() {
  // The state is cleared before listeners are called, so they already find the cooldown over.
  CooldownProgress = 0;
  IsOnCooldown = false;
  OnCooldownFinishDelegate.Invoke(activeSkillID);
}

// Leaves the same state as FinishCooldown, but raises no event.
void ActiveSkillGuidedCooldown::StopCooldownProgress() {
  CooldownProgress = 0;
  IsOnCooldown = false;
}

float ActiveSkillGuidedCooldown::GetCooldownProgressPercentage() const {
  // A cooldown that is not running reads as full, and the test on the amount also prevents a
  // division by zero. The clamp below matters when a bonus lowers the amount under the count: 8 of
  // 5 gives 1.6 and shows as 1.
  if (!IsOnCooldown || CooldownAmount <= 0) return 1;
  return std::clamp(CooldownProgress / CooldownAmount, 0.0f, 1.0f);
}

void ActiveSkillGuidedCooldown::OnSkillStatusChanged(ActiveSkillID id, SkillStatus status) {
  if (id != activeSkillID) return;
  if (status == SkillStatus::OnCooldown) {
    StartCooldown(false);
  } else {
    // Every status other than OnCooldown drops the count.
    StopCooldownProgress();
  }
}

void ActiveSkillGuidedCooldown::OnForceCooldownReset(ActiveSkillID id) {
  // Only the flag falls. The old count stays until the next StartCooldown, which zeroes it because
  // the flag is down.
  if (id == activeSkillID) IsOnCooldown = false;
}

void ActiveSkillGuidedCooldown::OnPrestige() {
  CooldownProgress = 0;
  IsOnCooldown = true;
  OnCooldownUpdateDelegate.Invoke(activeSkillID);
}

void ActiveSkillGuidedCooldown::Save(SaveDict<ISavableGlobal>& dict) const {
  // The skill's name starts each key, so the cooldowns can share one dictionary.
  const std::string name(EnumName(activeSkillID));
  dict.Set(name + "CooldownProgress", CooldownProgress);
  dict.Set(name + "IsOnCooldown", IsOnCooldown);
}

void ActiveSkillGuidedCooldown::Load(const SaveDict<ISavableGlobal>& dict) {
  const std::string name(EnumName(activeSkillID));
  CooldownProgress = std::max(0.0f, dict.GetValueOrDefault<float>(name + "CooldownProgress", 0.0f));
  // A save without the flag loads as a running cooldown, and a negative count is raised to 0.
  IsOnCooldown = dict.GetValueOrDefault<bool>(name + "IsOnCooldown", true);
  loadedFromSave = true;
}

GuidedCooldownModel::GuidedCooldownModel() {
  // Keep this list in step with HasGuidedCooldown, which names the same skills without needing a
  // model.
  for (ActiveSkillID id : {ActiveSkillID::GoldenMissile, ActiveSkillID::DualPet}) {
    guidedActiveSkillCooldowns.push_back(std::make_unique<ActiveSkillGuidedCooldown>(id));
  }
}

GuidedCooldownModel::~GuidedCooldownModel() = default;

// The model keeps ownership of what it returns. Null means that the skill's cooldown does not
// count events.
ActiveSkillGuidedCooldown* GuidedCooldownModel::GetGuidedCooldown(ActiveSkillID id) const {
  for (const auto& cooldown : guidedActiveSkillCooldowns) {
    if (cooldown->activeSkillID == id) return cooldown.get();
  }
  return nullptr;
}

void GuidedCooldownModel::SetAllCooldownIsPaused(bool paused) {
  for (const auto& cooldown : guidedActiveSkillCooldowns) cooldown->IsPaused = paused;
}

void GuidedCooldownModel::Init() {
  for (const auto& cooldown : guidedActiveSkillCooldowns) cooldown->Init();
}

void GuidedCooldownModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  for (const auto& cooldown : guidedActiveSkillCooldowns) cooldown->Save(writeToThis);
}

void GuidedCooldownModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  for (const auto& cooldown : guidedActiveSkillCooldowns) cooldown->Load(readFromThis);
}

void GuidedCooldownModel::Awake() {
  if (ActiveSkillModel* skills = ActiveSkillModel::instance()) {
    connections_.push_back(skills->skillStatusChangedDelegate.Connect(
        [this](ActiveSkillID id, SkillStatus status, bool) {
          for (const auto& c : guidedActiveSkillCooldowns) c->OnSkillStatusChanged(id, status);
        }));
    connections_.push_back(skills->forceCooldownResetDelegate.Connect([this](ActiveSkillID id) {
      for (const auto& c : guidedActiveSkillCooldowns) c->OnForceCooldownReset(id);
    }));
  }
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect([this](BonusType type, ZVDouble) {
      for (const auto& c : guidedActiveSkillCooldowns) {
        // The bonus is matched by name: GoldenMissile plus SkillCooldown gives
        // GoldenMissileSkillCooldown. Renaming either enum value breaks the link without a compile
        // error.
        if (EnumName(type) == std::string(EnumName(c->activeSkillID)) + "SkillCooldown") {
          c->UpdateCooldownAmount();
        }
      }
    }));
  }
  connections_.push_back(GameEvents::Prestige().Connect([this] {
    for (const auto& c : guidedActiveSkillCooldowns) c->OnPrestige();
  }));
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] {
    for (const auto& c : guidedActiveSkillCooldowns) c->UpdateCooldownAmount();
  }));
}

void GuidedCooldownModel::OnDestroy() {
  // The handlers capture this model, so their connections must not outlive it.
  connections_.clear();
}
