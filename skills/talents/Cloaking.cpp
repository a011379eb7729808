/*
 * Works out how many stages a boss kill skips. The constructor fills a hook slot that checks
 * IsCloaking, then rolls, then asks for the length; a failure at either of the first two steps
 * gives 0. Season, stage and bonus figures are read afresh on each call, and Awake merely passes
 * bonus changes on to listeners such as the device.
 */
#include "skills/talents/Cloaking.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/stage/StageLogicController.h"
#include "battle/stage/StageLogicHooks.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "skills/SkillHooks.h"
#include "skills/talents/TalentHooks.h"

// A talent effect (see GoldGunModel.cpp): reads the skill model, the sword master, the stage logic
// and the quick-time events and subscribes to them when it starts; the talents keep their order.
SKYREND_SCENE_COMPONENT(PlayScene,
                        SceneOrder::After("ActiveSkillModel", "PlayerController",
                                          "StageLogicController", "QuickTimeEvents",
                                          "GoldenMissileController"),
                        Cloaking);

namespace {

int CurrentStage() {
  StageLogicController* stage = StageLogicController::instance();
  return stage ? stage->currentStage : 1;
}

int SeasonalMaxStage() {
  PlayerModel* player = PlayerModel::instance();
  return player ? player->GetSeasonalMaxStageReached() : 1;
}

}  // namespace

Cloaking::Cloaking() {
  // The order matters: rolling first could raise CloakingTriggeredDelegate for a kill that can't
  // skip.
  fills_.push_back(FillSlot(&StageLogicHooks::cloakingStagesSkipped, [this] {
    return IsCloaking() && RollCloaking() ? GetCloakingStagesSkipped() : 0;
  }));
}
Cloaking::~Cloaking() = default;

void Cloaking::Awake() {
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(
        bonuses->bonusUpdatedDelegate.Connect([this](BonusType type, const ZVDouble&) {
          if (type == BonusType::CloakedSkipAmount || type == BonusType::CloakedSkipChance ||
              type == BonusType::CloakedStageDuration) {
            CloakingBonusesChangedDelegate.Invoke();
          }
        }));
  }
}

void Cloaking::OnDestroy() {
  connections_.clear();
  fills_.clear();
}

bool Cloaking::IsCloaking() const {
  if (!IsTalentUnlockedInTree(GetTalentID())) return false;
  // The end stage itself still counts.
  return GetCloakingEndStage() >= CurrentStage();
}

int Cloaking::GetCloakingEndStage() const {
  return GetCloakingEndStage(static_cast<float>(TalentBonus(BonusType::CloakedStageDuration)));
}

// The bonus is the share of the way from the starting stage to the season's best: 200 and 1000
// with 0.25 give 200 + 200 = 400. Fractions are cut off, and an infinite or NaN share leaves the
// starting stage.
int Cloaking::GetCloakingEndStage(float cloakBonus) const {
  const int m = SeasonalMaxStage();
  const int s = SkillHooks::Get().prestigeStartingStage();
  const float part = static_cast<float>(m - s) * cloakBonus;
  // Any part past the season's best ends up clamped below it; bound it before the conversion.
  const float bounded = std::isfinite(part) ? std::clamp(part, -1e9f, 1e9f) : 0.0f;
  int e = s + static_cast<int>(bounded);
  if (e < 1) e = 1;
  // Applied last, so it wins over the lower bound: with a season's best of 1 the result is 0, and
  // cloaking is off even on stage 1.
  if (e > m - 1) e = m - 1;
  return e;
}

bool Cloaking::RollCloaking() {
  // Strictly less, so a chance of 0 fails even on a draw of 0.
  if (ZVDouble(TalentUniform01()) < TalentBonus(BonusType::CloakedSkipChance)) {
    CloakingTriggeredDelegate.Invoke();
    return true;
  }
  return false;
}

int Cloaking::GetCloakingStagesSkipped() const {
  const double amount = static_cast<double>(TalentBonus(BonusType::CloakedSkipAmount));
  // Bounded before the conversion, since a double outside the range of int has no defined result
  // there. An amount of 5.9 skips 5.
  const int skip = std::isfinite(amount)
                       ? static_cast<int>(std::clamp(amount, 0.0, double(std::numeric_limits<int>::max())))
                       : 0;
  // Never past the season's best, and never backwards.
  return std::max(0, std::min(skip, SeasonalMaxStage() - CurrentStage()));
}
