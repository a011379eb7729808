/*
 * Runs the gold gun's shots, charge bar and looks, while GoldGunModel holds the mode and the
 * charge. Collected coins and a cast of the golden missile add charge. A tap or swipe only asks
 * the model to switch mode; the model's event comes back to ModeChanged, which swaps the named
 * timers around a short transition. During the Magnum Opus one timer drains charge and gold and
 * another queues damage, until the charge is used up and the mode returns to Normal.
 * MagnumOpusGoldSnapShot ties the drain to the wallet, so whatever changes the gold meanwhile has
 * to be reflected in it.
 */
#include "skills/talents/GoldGunController.h"

#include <algorithm>
#include <string>

#include "battle/drops/DropsHooks.h"
#include "battle/input/TouchController.h"
#include "battle/input/TouchableButton.h"
#include "battle/swordmaster/PlayerController.h"
#include "foundation/GameEvents.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"
#include "platform/input/Collider2D.h"
#include "platform/io/Templates.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"
#include "skills/SkillHooks.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/active/GuidedCooldownModel.h"
#include "skills/talents/TalentHooks.h"

// The controller comes with its cannon: the template builds both (GoldGunScene.cpp).
// Subscribes to the gold gun model's events.
SKYREND_SCENE_FACTORY(PlayScene, SceneOrder::After("GoldGunModel"), GoldGunController,
                      [](platform::Scene&) {
                        platform::Templates::Instantiate("Prefabs/GoldGun");
                      });

namespace {
// Timers are started and cancelled by these names, so each start below first cancels the timer of
// the same name.
constexpr const char* kShot = "RegularShot";
constexpr const char* kDrain = "MagnumOpusDrain";
constexpr const char* kStream = "MagnumOpusDPS";
constexpr const char* kTransition = "GunTransition";

GoldGunModel* Model() { return GoldGunModel::instance(); }
}  // namespace

// Filled on construction: coins collected while the scene builds already charge the gun.
GoldGunController::GoldGunController() {
  // This can run before Awake and Start, so the handler may rely only on the model, and it checks
  // that for null.
  fills_.push_back(FillSlot(&DropsHooks::coinCollected, [this](float charge, const ZVDouble& gold) {
    OnCoinCollected(charge, gold);
  }));
}

GoldGunController::~GoldGunController() = default;

void GoldGunController::Awake() {
  // The full size is the reference for ChargeChanged, so it must be stored before the bar is first
  // resized.
  if (goldGunBar) origGoldGunBarDim = goldGunBar->size;
  if (magnumOpusShootEffect) magnumOpusShootEffect->SetActive(false);
  if (goldGunBullet) goldGunBullet->gameObject()->SetActive(false);
  ShowReadyLook(false);
  SetAlpha(normalComponents, 1);
  SetAlpha(specialComponents, 0);
  for (TouchableButton* button : activationButtons) {
    if (button) connections_.push_back(button->OnClick.Connect([this] { OnGunClick(); }));
  }
  if (TouchController* touch = TouchController::instance()) {
    connections_.push_back(touch->SwipeAttackedDelegate.Connect(
        [this](const platform::Vector3& p) { SwipeAttackedHandler(p); }));
  }
}

void GoldGunController::Start() {
  if (GoldGunModel* model = Model()) {
    connections_.push_back(
        model->GoldGunModeChangedDelegate.Connect([this](GoldGunMode m) { ModeChanged(m); }));
    connections_.push_back(model->GoldChargeChangedDelegate.Connect(
        [this](float charge, float) { ChargeChanged(charge); }));
  }
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect(
        [this](BonusType type, const ZVDouble&) { BonusUpdated(type); }));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(player->wallet().GoldSpentDelegate.Connect(
        [this](const ZVDouble&, const ZVDouble& balance) {
          GoldGunModel* model = Model();
          // The drain sets the wallet from the snapshot, so without this the next step could hand
          // spent gold back. With a snapshot of 1000 and a balance of 400 after a purchase, the
          // snapshot becomes 400; spending never raises it.
          if (model && model->IsMagnumOpusRunning() && balance < MagnumOpusGoldSnapShot) {
            MagnumOpusGoldSnapShot = balance;
          }
        }));
  }
  if (ActiveSkillModel* skills = ActiveSkillModel::instance()) {
    // Read before connecting, so that a repeated announcement of a missile already running is not
    // taken for a cast.
    missileStatus_ = skills->GetSkillStatus(ActiveSkillID::GoldenMissile);
    connections_.push_back(skills->skillStatusChangedDelegate.Connect(
        [this](ActiveSkillID id, SkillStatus status, bool) { SkillStatusChanged(id, status); }));
  }
  SkillHooks& skillHooks = SkillHooks::Get();
  connections_.push_back(skillHooks.connectSkillTreeReset([this] { SkillTreeReset(); }));
  connections_.push_back(skillHooks.connectSkillTreeSkillChanged([this](const std::string& talent) {
    if (talent != EnumName(TalentID::GoldGun)) return;
    GoldGunModel* model = Model();
    // gunShown_ still holds the state before this change, so shooting starts only when the gun has
    // just been unlocked, not at each further level. UpdateGunVisibility must therefore come
    // afterwards.
    if (model && GoldGunModel::IsGoldGunUnlocked() && !gunShown_ &&
        model->mode == GoldGunMode::Normal) {
      StartRegularShooting();
    }
    UpdateGunVisibility();
  }));
  connections_.push_back(GameEvents::PrePrestige().Connect([this] {
    // Ending it here stops the drain timer, so it no longer writes to the wallet.
    if (GoldGunModel* model = Model(); model && model->IsMagnumOpusRunning()) {
      EndRunningMagnumOpus();
    }
  }));
  connections_.push_back(GameEvents::Prestige().Connect([this] {
    if (GoldGunModel* model = Model()) model->SetGoldCharge(0);
    // ChargeChanged only ever turns the ready look on, so a charge set to zero needs this call to
    // turn it off.
    ShowReadyLook(false);
  }));
  GoldGunModel* model = Model();
  if (model && GoldGunModel::IsGoldGunUnlocked() && model->mode == GoldGunMode::Normal) {
    StartRegularShooting();
  }
  UpdateGunVisibility();
  // Charge gathered before the delegate was connected has not reached the bar yet, so it is drawn
  // once by hand.
  if (model) ChargeChanged(model->GoldCharge);
}

void GoldGunController::Update() {
  const float dt = platform::Time::deltaTime();
  if (bulletTime_ >= 0 && goldGunBullet) {
    bulletTime_ += dt;
    // Without a travel time the bullet arrives at once, and nothing is divided by zero.
    const float p = bulletTravelTime > 0 ? std::min(1.0f, bulletTime_ / bulletTravelTime) : 1.0f;
    // The muzzle is read each frame, so the path starts at its present place even if the gun
    // moves.
    const platform::Vector3 from =
        cannonMuzzle ? cannonMuzzle->transform()->position() : transform()->position();
    const platform::Vector3 at{from.x + (shootLocation.x - from.x) * p,
                               from.y + (shootLocation.y - from.y) * p, from.z};
    goldGunBullet->transform()->SetPosition(at);
    if (p >= 1) {
      bulletTime_ = -1;
      goldGunBullet->gameObject()->SetActive(false);
    }
  }
  if (transitionTime_ >= 0) {
    // The shown sprites fade out in the first third and the other mode's in over the last.
    transitionTime_ += dt;
    const float third = kTransitionTime / 3;
    const float out = 1 - std::min(1.0f, transitionTime_ / third);
    // In the middle third both sets are invisible. At five sixths of the time the incoming sprites
    // are at alpha 0.5.
    const float in = std::clamp((transitionTime_ - 2 * third) / third, 0.0f, 1.0f);
    const bool toSpecial = transitionTo_ == GoldGunMode::MagnumOpus;
    SetAlpha(toSpecial ? normalComponents : specialComponents, out);
    SetAlpha(toSpecial ? specialComponents : normalComponents, in);
    if (transitionTime_ >= kTransitionTime) transitionTime_ = -1;
  }
}

void GoldGunController::SwipeAttackedHandler(const platform::Vector3& position) {
  for (platform::Collider2D* collider : activationButtonColliders) {
    // Disabled or inactive colliders are skipped, so a hidden gun does not react to swipes.
    if (collider && collider->enabled() && collider->gameObject()->activeInHierarchy() &&
        collider->OverlapPoint(position.xy())) {
      OnGunClick();
      // One swipe counts as one click, even where the colliders overlap.
      return;
    }
  }
}

void GoldGunController::ChargeChanged(float charge) {
  GoldGunModel* model = Model();
  if (model == nullptr) return;
  if (model->mode == GoldGunMode::Normal && model->CanMagnumOpus()) ShowReadyLook(true);
  if (goldGunBar) {
    const float needed = model->GoldChargeNeeded();
    const float part = needed > 0 ? std::clamp(charge / needed, 0.0f, 1.0f) : 0.0f;
    // The width follows the charge and the bar moves left by half of what is missing. At 30 of 120
    // it is a quarter as wide and its centre sits 0.375 of the full width left of the middle. If
    // no charge is needed, the bar is empty.
    goldGunBar->size = {origGoldGunBarDim.x * part, origGoldGunBarDim.y};
    // The bar grows from its left end.
    goldGunBar->transform()->SetLocalPosition({-origGoldGunBarDim.x * (1 - part) / 2,
                                               goldGunBar->transform()->localPosition().y,
                                               goldGunBar->transform()->localPosition().z});
  }
}

void GoldGunController::ShowReadyLook(bool shown) {
  readyShown_ = shown;
  for (platform::GameObject* part : readyLook) {
    if (part) part->SetActive(shown);
  }
}

void GoldGunController::SetAlpha(const std::vector<platform::Sprite*>& sprites, float alpha) {
  for (platform::Sprite* sprite : sprites) {
    if (sprite) sprite->color.a = alpha;
  }
}

void GoldGunController::OnDestroy() {
  // The handlers and most timers capture `this`, so both must be stopped before the object goes.
  connections_.clear();
  CancelInvoke();
}

float GoldGunController::MagnumOpusTotalTime() {
  // The time in which goldGunChargesRequired drains away. With a multiplier of 2, 10 charges, and
  // a bonus and base of 0.5 each, it is 2 * 10 * (0.5 + 0.5) = 20 seconds.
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
  // The snapshot can only rise here: at 500, an amount of 300 leaves it and 800 raises it to 800.
  // A coin without charge does not touch it.
  if (goldAmount >= MagnumOpusGoldSnapShot) MagnumOpusGoldSnapShot = goldAmount;
}

void GoldGunController::StartRegularShooting() {
  // Also serves as a restart; without the cancel, the old period could go on beside the new one.
  CancelInvoke(kShot);
  float rate = static_cast<float>(TalentBonus(BonusType::GoldGunAttackRate));
  if (rate <= 0) rate = 1;  // no rate (or a nonsensical one) shoots at the base period
  // The first shot comes at once. A rate of 2 halves the time between shots.
  InvokeRepeating(kShot, 0, ServerVarsModel::goldGunShootTime / rate, [this] { ShootRegularCoin(); });
}

// Bullets already in the air have timers of their own and still land.
void GoldGunController::EndRegularShootCoin() { CancelInvoke(kShot); }

void GoldGunController::ShootRegularCoin() {
  // Bullets land one travel time after they leave; a few may be in the air at once.
  const std::string name = "Bullet" + std::to_string(shotCounter_++ % 8);
  if (goldGunBullet) {
    goldGunBullet->gameObject()->SetActive(true);
    // There is one bullet sprite, so a new shot starts its flight again from the muzzle, while the
    // damage of earlier shots stays with their own timers.
    bulletTime_ = 0;
  }
  Invoke(name, bulletTravelTime, [] {
    PlayerController* sword = PlayerController::instance();
    // Damage is worked out on landing, so a bonus gained during the flight already counts. Without
    // a sword master it is 0.
    const ZVDouble damage = sword ? sword->GetGoldGunDamage() : ZVDouble(0);
    TalentTryQueueAttack(damage, DamageType::GoldGunRegular, BonusType::GoldGunDamage);
    AdvanceGoldenMissileCooldown();
  });
}

void GoldGunController::ModeChanged(GoldGunMode mode) {
  if (!GoldGunModel::IsGoldGunUnlocked()) return;
  // Drops a start still waiting from the previous change, so a quick switch back cannot start the
  // mode just left.
  CancelInvoke(kTransition);
  transitionTime_ = 0;
  transitionTo_ = mode;
  if (mode == GoldGunMode::MagnumOpus) {
    // Regular shots stop at once, but the Magnum Opus begins only when the transition is over, so
    // no shots are fired in between.
    EndRegularShootCoin();
    ShowReadyLook(false);
    Invoke(kTransition, kTransitionTime, [this] { StartMagnumOpus(); });
  } else {
    Invoke(kTransition, kTransitionTime, [this] { StartRegularShooting(); });
  }
}

void GoldGunController::StartMagnumOpus() {
  PlayerModel* player = PlayerModel::instance();
  // Must be set before the drain timer is started, since that timer has no initial delay and
  // computes the gold from this value.
  MagnumOpusGoldSnapShot = player ? player->wallet().gold : ZVDouble(0);
  PlaySkillSound("MagnumOpusActivation");
  if (magnumOpusShootEffect) magnumOpusShootEffect->SetActive(true);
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
      // Gold is the snapshot raised to the share of charge left, not a sum taken off the wallet.
      // From a snapshot of 1,000,000, half the charge leaves 1,000 and no charge leaves 1. The
      // wallet is overwritten at each step, which is why coins and spending have to move the
      // snapshot.
      player->wallet().SetGold(
          std::max(ZVDouble(0), ZVDouble::Pow(MagnumOpusGoldSnapShot, exponent)));
    }
  }
  if (c <= 0) {
    // The last step can go below zero, so the charge is set to exactly 0 before the mode changes.
    model->SetGoldCharge(0);
    EndRunningMagnumOpus();
  }
}

void GoldGunController::RunMagnumOpusDPS() {
  PlayerController* sword = PlayerController::instance();
  const ZVDouble damage = sword ? sword->GetGoldGunDamage() : ZVDouble(0);
  // Uses the same damage figure as a regular shot but its own damage type, and lands at once with
  // no bullet.
  TalentTryQueueAttack(damage, DamageType::GoldGunMagnumOpus, BonusType::GoldGunDamage);
  AdvanceGoldenMissileCooldown();
}

void GoldGunController::EndRunningMagnumOpus() {
  CancelInvoke(kDrain);
  CancelInvoke(kStream);
  // The timers are cancelled first. Regular shooting is not started here; it resumes through
  // ModeChanged after the transition.
  if (GoldGunModel* model = Model()) model->SwitchGunMode(GoldGunMode::Normal);
  if (magnumOpusShootEffect) magnumOpusShootEffect->SetActive(false);
}

void GoldGunController::OnGunClick() {
  GoldGunModel* model = Model();
  if (model && model->mode == GoldGunMode::Normal && model->CanMagnumOpus()) {
    // Only the model is told; the timers and looks change when its event reaches ModeChanged.
    model->SwitchGunMode(GoldGunMode::MagnumOpus);
  }
}

void GoldGunController::SkillStatusChanged(ActiveSkillID id, SkillStatus status) {
  if (id != ActiveSkillID::GoldenMissile) return;
  // Only a cast adds charge: the model announces a running skill again (at load, on stack
  // changes) and those repeats must not charge the gun again.
  const bool cast = status == SkillStatus::Active && missileStatus_ != SkillStatus::Active;
  // Stored before the early return, so that a missile which has ended can count as a new cast the
  // next time it becomes active.
  missileStatus_ = status;
  if (!cast) return;
  if (GoldGunModel* model = Model()) {
    model->SetGoldCharge(model->GoldCharge + ServerVarsModel::goldenMissileGoldGunCharge);
  }
}

void GoldGunController::BonusUpdated(BonusType type) {
  if (type == BonusType::ClanShipDamage || type == BonusType::GoldGunDamageFromClanShipDamage) {
    if (BonusModel* bonuses = BonusModel::instance()) {
      // The product of both bonuses is raised to a power: a product of 100 with an exponent of 0.5
      // gives 10. The result goes to GoldGunDamage, a type this handler does not react to, so the
      // update does not call itself again.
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
      // A repeating timer keeps the period it was started with, so a new rate takes effect only
      // through a restart.
      StartRegularShooting();
    }
  }
}

void GoldGunController::UpdateGunVisibility() {
  gunShown_ = GoldGunModel::IsGoldGunUnlocked();
  if (gunObject && gunObject->activeSelf() != gunShown_) gunObject->SetActive(gunShown_);
}

void GoldGunController::SkillTreeReset() {
  if (GoldGunModel* model = Model()) model->SetGoldCharge(0);
  ShowReadyLook(false);
  EndRegularShootCoin();
  // Runs whether or not the Magnum Opus is active, so the model is asked for Normal mode and the
  // shoot effect is hidden in either case.
  EndRunningMagnumOpus();
  UpdateGunVisibility();
}

void GoldGunController::AdvanceGoldenMissileCooldown() {
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  GuidedCooldownModel* guided = GuidedCooldownModel::instance();
  if (!skills || !guided || !skills->IsSkillEquipped(ActiveSkillID::GoldenMissile)) return;
  if (auto* cooldown = guided->GetGuidedCooldown(ActiveSkillID::GoldenMissile)) {
    // Each regular hit and each stream hit moves the missile's guided cooldown on by one, provided
    // the skill is equipped.
    cooldown->IncreaseCooldownProgress(1);
  }
}
