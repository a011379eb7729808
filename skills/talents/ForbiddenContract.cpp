/*
 * Supplies what sets the two contracts apart, while the offer, the signing and the burn run in
 * ContractTalent. Each constructor hands the base its table of terms and fills hook slots that
 * report an active state to the player and, for the forbidden one, to the monsters. The base
 * reaches the partner through OtherContract and the sword master through StartLook and EndLook;
 * these look their target up at each call, and it can be null.
 */
#include "skills/talents/ForbiddenContract.h"

#include "battle/monsters/MonsterModelHooks.h"
#include "battle/swordmaster/PlayerController.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "foundation/InstanceController.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"

// A talent effect (see GoldGunModel.cpp): reads the skill model, the sword master, the stage logic
// and the quick-time events and subscribes to them when it starts; the talents keep their order.
SKYREND_SCENE_COMPONENT(PlayScene,
                        SceneOrder::After("ActiveSkillModel", "PlayerController",
                                          "StageLogicController", "QuickTimeEvents", "Cloaking"),
                        ForbiddenContract);
// Reaches the forbidden contract when it starts.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ForbiddenContract"), RoyalContract);

namespace {

// A signature lasts 3 seconds and fades from the first moment to a strength of 0.15, the burn
// waits for the fly-in, and there are 5 glyphs. After 1.5 seconds the strength is 1 - 0.85 * 1.5 /
// 3 = 0.575.
const ContractTerms kForbiddenTerms{TalentID::ForbiddenContract,
                                    QTEType::ForbiddenContract,
                                    "manaBurnDamageCount",
                                    BonusType::ForbiddenContractManaCostBase,
                                    BonusType::ForbiddenContractTimeUntilMaxDamage,
                                    BonusType::ForbiddenContractMaxDamage,
                                    BonusType::ForbiddenContractBonusDamage,
                                    BonusType::AutoActivateForbiddenContractQTE,
                                    ForbiddenContract::FORBIDDEN_CONTRACT_BONUS_DAMAGE_STRING,
                                    3.0f,
                                    0.0f,
                                    0.15f,
                                    ForbiddenContract::kFlyInSeconds,
                                    5};

const ContractTerms kRoyalTerms{TalentID::RoyalContract,
                                QTEType::RoyalContract,
                                "manaBurnGoldCount",
                                BonusType::RoyalContractManaCostBase,
                                BonusType::RoyalContractTimeUntilMaxGold,
                                BonusType::RoyalContractMaxGold,
                                BonusType::RoyalContractBonusGold,
                                BonusType::AutoActivateRoyalContractQTE,
                                RoyalContract::ROYAL_CONTRACT_BONUS_GOLD_STRING,
                                4.0f,
                                1.0f,
                                0.0f,
                                0.0f,
                                4};

// Keeps one cached handle per contract type and asks InstanceController again once the object is
// gone or being destroyed, so that a rebuilt contract is found. Null when there is none.
template <typename T>
T* FindContract() {
  static platform::Handle<T> cached;
  if (T* c = cached.Get(); c && !c->IsBeingDestroyed()) return c;
  cached = dynamic_cast<T*>(InstanceController::GetInstance<T>());
  return cached.Get();
}

}  // namespace

ForbiddenContract::ForbiddenContract() : ContractTalent(kForbiddenTerms) {
  wheelTemplate_ = "Prefabs/ForbiddenContractQTE";
  // The fills capture this, so they are held in the contract itself.
  fills_.push_back(FillSlot(&PlayerControllerHooks::isForbiddenContractActive,
                            [this] { return CurrentState == State::Active; }));
  fills_.push_back(FillSlot(&MonsterModelHooks::isForbiddenContractActive,
                            [this] { return CurrentState == State::Active; }));
}
ForbiddenContract::~ForbiddenContract() = default;
ForbiddenContract* ForbiddenContract::instance() { return FindContract<ForbiddenContract>(); }
ContractTalent* ForbiddenContract::OtherContract() const { return RoyalContract::instance(); }
void ForbiddenContract::StartLook() {
  // Without a sword master the contract just has no look.
  if (PlayerController* sword = PlayerController::instance()) {
    sword->StartForbiddenContractActiveAnimation();
  }
}
void ForbiddenContract::EndLook() {
  if (PlayerController* sword = PlayerController::instance()) {
    sword->EndForbiddenContractActiveAnimation();
  }
}

RoyalContract::RoyalContract() : ContractTalent(kRoyalTerms) {
  fills_.push_back(FillSlot(&PlayerControllerHooks::isRoyalContractActive,
                            [this] { return CurrentState == State::Active; }));
}
RoyalContract::~RoyalContract() = default;
RoyalContract* RoyalContract::instance() { return FindContract<RoyalContract>(); }
// Each contract names the other, so an ending passed on comes back to its sender, which is
// inactive by then.
ContractTalent* RoyalContract::OtherContract() const { return ForbiddenContract::instance(); }
void RoyalContract::StartLook() {
  if (PlayerController* sword = PlayerController::instance()) sword->StartRoyalContractParticle();
}
void RoyalContract::EndLook() {
  if (PlayerController* sword = PlayerController::instance()) sword->EndRoyalContractParticle();
}
