/*
 * Runs the summoned clanmate's stay: Init sets the timer and rates and draws a member, then Update
 * counts the time down and queues hits on the stage. While the stay lasts, a helper damage bonus
 * is held in BonusModel under one key, and it is removed on expiry, on prestige or before a new
 * summons. Bonus changes reach a running stay through the delegate connected in Awake.
 */
#include "clan/battlefield/ClanPlayer.h"

#include <algorithm>
#include <random>

#include "battle/specials/QTEController.h"
#include "battle/stage/StageLogicController.h"
#include "clan/battlefield/ClanMateView.h"
#include "clan/ClanModel.h"
#include "foundation/GameFacts.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerHooks.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerVarsModel.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ClanModel"), ClanPlayer);

namespace {

// One leaves a product unchanged when there is no BonusModel.
ZVDouble BonusOf(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonus(type) : ZVDouble::One;
}

// From the shared sequence, so that a seeded run repeats.
float Draw01() {
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(ZVTool::SharedRandom());
}

}  // namespace

void ClanPlayer::Awake() {
  // What the player sees of the offensive follows this one.
  ClanMateView::Build(gameObject());
  if (BonusModel* bonuses = BonusModel::instance()) {
    // Only these two types feed values that RefreshBonuses stores; Hit reads its own bonuses
    // afresh. AllHelperDamage, which RefreshBonuses modifies, is not among them, so its own change
    // cannot call it again.
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect([this](BonusType type, ZVDouble) {
      if (active() && (type == BonusType::ClanQTEAttackRate || type == BonusType::ActiveAllHelperDamage)) {
        RefreshBonuses();
      }
    }));
  }
  if (PrestigeModel* prestige = PrestigeModel::instance()) {
    connections_.push_back(prestige->prePrestigeDelegate.Connect([this](int) { Dismiss(); }));
  }
}

// The handlers capture this, so they must not outlive the component.
void ClanPlayer::OnDestroy() {
  connections_.clear();
}

// Challenge mode needs no clan; elsewhere both the clan and the player's record must exist.
bool ClanPlayer::IsPossible() {
  if (GameFacts::Get().isInChallengeMode()) return true;
  ClanModel* model = ClanModel::instance();
  return model && model->myClan && model->player();
}

void ClanPlayer::Init(float attacksPerSecond) {
  // A refused call leaves a running stay as it was.
  if (attacksPerSecond < 0 || !IsPossible()) return;
  StopClanPlayerLoop();
  QTEController* qte = QTEController::instance();
  timer_ = qte ? qte->GetActiveDuration(QTEType::ClanShip) : 0;
  baseAttacksPerSecond_ = attacksPerSecond;
  RefreshBonuses();
  ActivateClanMember();
}

void ClanPlayer::ActivateClanMember() {
  if (!IsPossible()) {
    platform::LogError("clan", "Cannot activate clan member; the clan or player was null");
    return;
  }
  ++summons;
  ClanModel* model = ClanModel::instance();
  if (model && model->myClan) {
    std::vector<std::string> candidates = model->myClan->TopTenClanMemberIDsForEquipmentLooks();
    const std::string me = ClanModel::PlayerCode();
    candidates.erase(std::remove(candidates.begin(), candidates.end(), me), candidates.end());
    if (!candidates.empty()) {
      // Drawn from the shared sequence, so that a seeded run summons the same ones.
      const std::string& code =
          candidates[static_cast<size_t>(ZVTool::RandomIndex(static_cast<int>(candidates.size())))];
      // Kept as a copy, blank if the drawn code has no member.
      const ClanMember* found = model->myClan->GetMember(code);
      member_ = found ? *found : ClanMember();
    }
  }
  // Zero makes the first hit fall in the next Update that still has time left.
  untilHit_ = 0;
}

// The rate bonus brings more hits, not heavier ones: with base 20, 2 animations a second and a
// bonus of 0.5, m is 1.5 and a hit carries 30 / 3 = 10 attacks, just as 20 / 2 does without it.
void ClanPlayer::RefreshBonuses() {
  const float m = static_cast<float>(static_cast<double>(BonusOf(BonusType::ClanQTEAttackRate))) + 1;
  attacksPerSecond_ = baseAttacksPerSecond_ * m;
  // The floor keeps the interval finite and above zero, which the loop in Update needs to end.
  attackRate_ = std::max(m * ServerVarsModel::clanMateAniPerSec, 0.000001f);
  interval_ = 1 / attackRate_;
  if (BonusModel* bonuses = BonusModel::instance()) {
    bonuses->ModifyBonus(BonusType::AllHelperDamage, bonuses->GetBonus(BonusType::ActiveAllHelperDamage),
                         clanPlayerBonusString);
  }
}

void ClanPlayer::Dismiss() {
  timer_ = 0;
  StopClanPlayerLoop();
}

void ClanPlayer::StopClanPlayerLoop() {
  if (BonusModel* bonuses = BonusModel::instance()) bonuses->RemoveBonus(clanPlayerBonusString);
}

void ClanPlayer::Update() {
  if (timer_ <= 0) return;
  timer_ -= platform::Time::deltaTime();
  // The frame that uses up the time deals no hit.
  if (timer_ <= 0) {
    StopClanPlayerLoop();
    return;
  }
  untilHit_ -= platform::Time::deltaTime();
  // A long frame catches up: with 0.02 s left, an interval of 0.1 and a frame of 0.25, three hits
  // fall and 0.07 s remains.
  while (untilHit_ <= 0) {
    Hit();
    untilHit_ += interval_;
  }
}

void ClanPlayer::Hit() {
  ClanModel* model = ClanModel::instance();
  StageLogicController* stage = StageLogicController::instance();
  if (!model || !stage) return;
  // At least 1, as the damage is divided by it.
  const int duration = std::max(1, ServerVarsModel::clanShipAttackDuration);
  const ZVDouble damage = ZVDouble(attacksPerSecond_ / attackRate_) * BonusOf(BonusType::ClanQTEDamage) *
                          ZVDouble(ServerVarsModel::clanMateDmgMult) / ZVDouble(duration) *
                          model->GetClanShipAttackDamage(false) *
                          DeadlyStrikeFactor(PlayerHooks::Get().isCritBoostRunning(), Draw01());
  stage->TryQueueMonsterAttack(damage, DamageType::SummonClanMate, BonusType::ClanShipDamage);
}

// The caller draws before this is entered, so each hit that gets that far uses up a number of the
// shared sequence even without the boost.
ZVDouble ClanPlayer::DeadlyStrikeFactor(bool critBoostActive, float draw) {
  if (!critBoostActive) return ZVDouble::One;
  const float chance = static_cast<float>(
      static_cast<double>(BonusOf(BonusType::DeadlyChance) * BonusOf(BonusType::AllProbabilityBoost)));
  // Strictly less, so a chance of 0 never strikes, even on a draw of 0.
  if (!(draw < chance)) return ZVDouble::One;
  // The exponent tempers the boost: an amount of 4 with an exponent of 0.5 doubles the damage.
  return BonusOf(BonusType::DeadlyDamageShip) *
         ZVDouble::Pow(BonusOf(BonusType::CritBoostSkillAmount), ServerVarsModel::deadlyStrikeExpoShip);
}
