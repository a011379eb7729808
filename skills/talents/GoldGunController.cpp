#include "skills/talents/GoldGunController.h"

#include <algorithm>
#include <string>

#include "battle/drops/DropsHooks.h"
#include "battle/swordmaster/PlayerController.h"
#include "foundation/GameEvents.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"
#include "skills/SkillHooks.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/active/GuidedCooldownModel.h"
#include "skills/talents/TalentHooks.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::Play::kGoldGunController, GoldGunController);

namespace {
constexpr const char* kShot = "RegularShot";
constexpr const char* kDrain = "MagnumOpusDrain";
constexpr const char* kStream = "MagnumOpusDPS";
constexpr const char* kTransition = "GunTransition";

GoldGunModel* Model() { return GoldGunModel::instance(); }
}  // namespace

// Filled on construction: coins collected while the scene builds already charge the gun.
GoldGunController::GoldGunController() {
  fills_.push_back(FillSlot(&DropsHooks::coinCollected, [this](float charge, const ZVDouble& gold) {
    OnCoinCollected(charge, gold);
  }));
}

GoldGunController::~GoldGunController() = default;

void GoldGunController::Start() {
  if (GoldGunModel* model = Model()) {
    connections_.push_back(
        model->GoldGunModeChangedDelegate.Connect([this](GoldGunMode m) { ModeChanged(m); }));
  }
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect(
        [this](BonusType type, const ZVDouble&) { BonusUpdated(type); }));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(player->GoldSpentDelegate.Connect(
        [this](const ZVDouble&, const ZVDouble& balance) {
          GoldGunModel* model = Model();
          if (model && model->IsMagnumOpusRunning() && balance < MagnumOpusGoldSnapShot) {
            MagnumOpusGoldSnapShot = balance;
          }
        }));
  }
  if (ActiveSkillModel* skills = ActiveSkillModel::instance()) {
    missileStatus_ = skills->GetSkillStatus(ActiveSkillID::GoldenMissile);
    connections_.push_back(skills->skillStatusChangedDelegate.Connect(
        [this](ActiveSkillID id, SkillStatus status, bool) { SkillStatusChanged(id, status); }));
  }
  SkillHooks& skillHooks = SkillHooks::Get();
  connections_.push_back(skillHooks.connectSkillTreeReset([this] { SkillTreeReset(); }));
  connections_.push_back(skillHooks.connectSkillTreeSkillChanged([this](const std::string& talent) {
    if (talent != EnumName(TalentID::GoldGun)) return;
    GoldGunModel* model = Model();
    if (model && GoldGunModel::IsGoldGunUnlocked() && !gunShown_ &&
        model->mode == GoldGunMode::Normal) {
      StartRegularShooting();
    }
    UpdateGunVisibility();
  }));
  connections_.push_back(GameEvents::PrePrestige().Connect([this] {
    if (GoldGunModel* model = Model(); model && model->IsMagnumOpusRunning()) {
      EndRunningMagnumOpus();
    }
  }));
  connections_.push_back(GameEvents::Prestige().Connect([] {
    if (GoldGunModel* model = Model()) model->SetGoldCharge(0);
  }));
  GoldGunModel* model = Model();
  if (model && GoldGunModel::IsGoldGunUnlocked() && model->mode == GoldGunMode::Normal) {
    StartRegularShooting();
  }
  UpdateGunVisibility();
}

void GoldGunController::OnDestroy() {
  connections_.clear();
  CancelInvoke();
}

float GoldGunController::MagnumOpusTotalTime() {
  return static_cast<float>(TalentBonus(BonusType::MagnumOpusDurationMult)) *
         (ServerVarsModel::goldGunChargesRequired *
          (static_cast<float>(TalentBonus(BonusType::MagnumOpusDuration)) +
           ServerVarsModel::magnumOpusTimeMultiplier));
}

void GoldGunController::OnCoinCollected(float chargeAmount, const ZVDouble& goldAmount) {
  GoldGunModel* model = Model();
  if (model == nullptr) return;
  if (model->IsMagnumOpusRunning()) UpdateMagnumOpusFromGoldCollect(chargeAmount, goldAmount);
  // One coin, one charge: the Magnum Opus path above only moves the drain's reference gold.
  if (chargeAmount != 0) model->SetGoldCharge(model->GoldCharge + chargeAmount);
}

void GoldGunController::UpdateMagnumOpusFromGoldCollect(float chargeAmount,
                                                        const ZVDouble& goldAmount) {
  if (chargeAmount == 0) return;
  if (goldAmount >= MagnumOpusGoldSnapShot) MagnumOpusGoldSnapShot = goldAmount;
}

void GoldGunController::StartRegularShooting() {
  CancelInvoke(kShot);
  float rate = static_cast<float>(TalentBonus(BonusType::GoldGunAttackRate));
  if (rate <= 0) rate = 1;  // no rate (or a nonsensical one) shoots at the base period
  InvokeRepeating(kShot, 0, ServerVarsModel::goldGunShootTime / rate, [this] { ShootRegularCoin(); });
}

void GoldGunController::EndRegularShootCoin() { CancelInvoke(kShot); }

void GoldGunController::ShootRegularCoin() {
  // Bullets land one travel time after they leave; a few may be in the air at once.
  const std::string name = "Bullet" + std::to_string(shotCounter_++ % 8);
  Invoke(name, bulletTravelTime, [] {
    PlayerController* sword = PlayerController::instance();
    const ZVDouble damage = sword ? sword->GetGoldGunDamage() : ZVDouble(0);
    TalentTryQueueAttack(damage, DamageType::GoldGunRegular, BonusType::GoldGunDamage);
    AdvanceGoldenMissileCooldown();
  });
}

void GoldGunController::ModeChanged(GoldGunMode mode) {
  if (!GoldGunModel::IsGoldGunUnlocked()) return;
  CancelInvoke(kTransition);
  if (mode == GoldGunMode::MagnumOpus) {
    EndRegularShootCoin();
    Invoke(kTransition, kTransitionTime, [this] { StartMagnumOpus(); });
  } else {
    Invoke(kTransition, kTransitionTime, [this] { StartRegularShooting(); });
  }
}

void GoldGunController::StartMagnumOpus() {
  PlayerModel* player = PlayerModel::instance();
  MagnumOpusGoldSnapShot = player ? player->gold : ZVDouble(0);
  PlaySkillSound("MagnumOpusActivation");
  CancelInvoke(kDrain);
  CancelInvoke(kStream);
  InvokeRepeating(kDrain, 0, magnumOpusUpdateInterval, [this] { RunMagnumOpus(); });
  InvokeRepeating(kStream, 0, ServerVarsModel::magnumOpusDPS, [this] { RunMagnumOpusDPS(); });
}

void GoldGunController::RunMagnumOpus() {
  GoldGunModel* model = Model();
  if (model == nullptr) return;
  const float total = MagnumOpusTotalTime();
  // Without a Magnum Opus time the charge is spent in one step.
  const float c = total > 0 ? model->GoldCharge - (ServerVarsModel::goldGunChargesRequired / total) *
                                                      magnumOpusUpdateInterval
                            : 0.0f;
  model->SetGoldCharge(c);
  if (!GoldGunModel::HasMagnumOpusRemoveGoldDrainBonus()) {
    if (PlayerModel* player = PlayerModel::instance()) {
      const float needed = model->GoldChargeNeeded();
      const double exponent = needed > 0 ? c / needed : 0.0;
      player->SetGold(std::max(ZVDouble(0), ZVDouble::Pow(MagnumOpusGoldSnapShot, exponent)));
    }
  }
  if (c <= 0) {
    model->SetGoldCharge(0);
    EndRunningMagnumOpus();
  }
}

void GoldGunController::RunMagnumOpusDPS() {
  PlayerController* sword = PlayerController::instance();
  const ZVDouble damage = sword ? sword->GetGoldGunDamage() : ZVDouble(0);
  TalentTryQueueAttack(damage, DamageType::GoldGunMagnumOpus, BonusType::GoldGunDamage);
  AdvanceGoldenMissileCooldown();
}

void GoldGunController::EndRunningMagnumOpus() {
  CancelInvoke(kDrain);
  CancelInvoke(kStream);
  if (GoldGunModel* model = Model()) model->SwitchGunMode(GoldGunMode::Normal);
}

void GoldGunController::OnGunClick() {
  GoldGunModel* model = Model();
  if (model && model->mode == GoldGunMode::Normal && model->CanMagnumOpus()) {
    model->SwitchGunMode(GoldGunMode::MagnumOpus);
  }
}

void GoldGunController::SkillStatusChanged(ActiveSkillID id, SkillStatus status) {
  if (id != ActiveSkillID::GoldenMissile) return;
  // Only a cast adds charge: the model announces a running skill again (at load, on stack
  // changes) and those repeats must not charge the gun again.
  const bool cast = status == SkillStatus::Active && missileStatus_ != SkillStatus::Active;
  missileStatus_ = status;
  if (!cast) return;
  if (GoldGunModel* model = Model()) {
    model->SetGoldCharge(model->GoldCharge + ServerVarsModel::goldenMissileGoldGunCharge);
  }
}

void GoldGunController::BonusUpdated(BonusType type) {
  if (type == BonusType::ClanShipDamage || type == BonusType::GoldGunDamageFromClanShipDamage) {
    if (BonusModel* bonuses = BonusModel::instance()) {
      const ZVDouble value = ZVDouble::Pow(
          bonuses->GetBonus(BonusType::ClanShipDamage) *
              bonuses->GetBonus(BonusType::GoldGunDamageFromClanShipDamage),
          ServerVarsModel::goldGunDamageFromClanShipDamageReduction);
      bonuses->ModifyBonus(BonusType::GoldGunDamage, value,
                           GOLD_GUN_DAMAGE_FROM_CLANSHIP_DAMAGE_MOD_ID, false);
    }
  } else if (type == BonusType::GoldGunAttackRate) {
    GoldGunModel* model = Model();
    if (model && GoldGunModel::IsGoldGunUnlocked() && model->mode == GoldGunMode::Normal) {
      StartRegularShooting();
    }
  }
}

void GoldGunController::UpdateGunVisibility() { gunShown_ = GoldGunModel::IsGoldGunUnlocked(); }

void GoldGunController::SkillTreeReset() {
  if (GoldGunModel* model = Model()) model->SetGoldCharge(0);
  EndRegularShootCoin();
  EndRunningMagnumOpus();
  UpdateGunVisibility();
}

void GoldGunController::AdvanceGoldenMissileCooldown() {
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  GuidedCooldownModel* guided = GuidedCooldownModel::instance();
  if (!skills || !guided || !skills->IsSkillEquipped(ActiveSkillID::GoldenMissile)) return;
  if (auto* cooldown = guided->GetGuidedCooldown(ActiveSkillID::GoldenMissile)) {
    cooldown->IncreaseCooldownProgress(1);
  }
}
