#include "pets/PetController.h"

#include "battle/monsters/TutorialBossHooks.h"
#include "battle/stage/DamageType.h"
#include "battle/stage/StageLogicHooks.h"
#include "battle/swordmaster/PlayerController.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "foundation/LoadChain.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "pets/PetModel.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("PetModel"), PetController);

void PetController::Awake() {
  hookFills_.push_back(FillSlot(&PlayerControllerHooks::incrementPetTapCount, [] {
    if (PetController* c = PetController::instance()) c->IncrementTapCount();
  }));
  hookFills_.push_back(FillSlot(&StageLogicHooks::bossStarted, [] {
    // A boss fight restarts the count, so the first attack on the boss comes after a full charge.
    if (PetController* c = PetController::instance()) c->tapCount = 0;
  }));
  hookFills_.push_back(FillSlot(&TutorialBossHooks::hidePet, [] {
    if (PetController* c = PetController::instance()) c->Hide();
  }));
  hookFills_.push_back(FillSlot(&TutorialBossHooks::restorePet, [] {
    if (PetController* c = PetController::instance()) c->Restore();
  }));
  // The pet introduction screen is not drawn yet: the tutorial boss goes on at once.
  hookFills_.push_back(FillSlot(&TutorialBossHooks::createPetIntroPanel,
                                [](std::function<void()> onComplete) {
                                  if (onComplete) onComplete();
                                }));
  // Every battlefield tap and swipe attack charges the pet.
  auto listenToTaps = [this] {
    if (tapsHeard_) return;
    if (PlayerController* player = PlayerController::instance()) {
      connections_.push_back(player->PlayerTapDelegate.Connect(
          [this](const platform::Vector3&) { IncrementTapCount(); }));
      tapsHeard_ = true;
    }
  };
  listenToTaps();
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, listenToTaps));
  if (PetModel* model = PetModel::instance()) {
    connections_.push_back(
        model->AttackRateChangedDelegate.Connect([this] { RefreshAttackTimer(); }));
    connections_.push_back(
        model->PetDamageChangedDelegate.Connect([this](const ZVDouble&) { RefreshAttackTimer(); }));
  }
}

void PetController::OnDestroy() {
  connections_.clear();
  hookFills_.clear();
}

void PetController::IncrementTapCount() {
  PetModel* model = PetModel::instance();
  if (!model || hidden_ || model->ActiveVisiblePet == PetID::None) return;
  if (++tapCount >= std::max(1, model->tapCountToAttack)) {
    tapCount = 0;
    Attack();
  }
}

void PetController::Attack() {
  PetModel* model = PetModel::instance();
  if (!model || hidden_) return;
  PlayerControllerHooks::Get().queueMonsterAttack(model->GetNormalAttack(true), DamageType::Pet,
                                                  true);
  ++petAttacks;
  PetAttackedDelegate.Invoke();
}

void PetController::RefreshAttackTimer() {
  PetModel* model = PetModel::instance();
  const bool on = model && model->IsAutoAttackOn();
  if (!on) {
    CancelInvoke("AutoAttack");
    return;
  }
  if (IsInvoking("AutoAttack")) CancelInvoke("AutoAttack");
  const float cooldown = std::max(0.05f, model->GetPetAttackCooldown());
  InvokeRepeating("AutoAttack", cooldown, cooldown, [this] { Attack(); });
}

void PetController::SetPet(PetID id) {
  if (PetModel* model = PetModel::instance()) model->SetCurrentPet(id);
}
