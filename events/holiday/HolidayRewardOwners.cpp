// The holiday events grant the alchemy ingredients and the bomb board's keys of a reward reply.
#include <memory>

#include "events/holiday/alchemy/AlchemyEventModel.h"
#include "events/holiday/bomb_board/BombGameEventModel.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "rewards/RewardHooks.h"

namespace {

// The server keeps the inventory and the next reply carries it, so an ingredient is only shown:
// the art named by the reward, else the ingredient's own, once marked as seen.
RewardGrantResult GrantAlchemy(const RewardGrant& grant) {
  RewardGrantResult result;
  AlchemyEventModel* alchemy = AlchemyEventModel::instance();
  const std::optional<AlchemyIngredientID> id =
      AlchemyEventModel::TryGetIngredientID(grant.rewardItemId);
  if (!alchemy || !id || *id == AlchemyIngredientID::None) {
    platform::LogError("alchemy", "an ingredient reward without a known ingredient was skipped: " +
                                      grant.rewardItemId);
    return result;
  }
  std::optional<AlchemyIngredientID> art;
  if (!grant.typeString.empty() && grant.typeString != "-1") {
    art = AlchemyEventModel::TryGetIngredientID(grant.typeString);
  }
  if (!art || *art == AlchemyIngredientID::None) art = alchemy->GetArtID(*id);
  if (*art == AlchemyIngredientID::None) art = *id;
  const bool first = alchemy->IsNewUnlock(*id);
  result.records.push_back(std::make_shared<AlchemyIngredientRewardAnimationInfo>(
      std::string(ZVTool::GetEnumString(*art)), grant.amount, first, nullptr));
  return result;
}

RewardGrantResult GrantBombGameCurrency(const RewardGrant& grant) {
  RewardGrantResult result;
  BombGameEventModel* bomb = BombGameEventModel::instance();
  if (!bomb || grant.amount <= 0) return result;
  bomb->AddGameCurrency(grant.amount);
  result.records.push_back(
      std::make_shared<BombGameCurrencyRewardAnimationInfo>(grant.amount, nullptr));
  return result;
}

}  // namespace

SKYREND_REWARD_OWNER(Alchemy, events, &GrantAlchemy);
SKYREND_REWARD_OWNER(BombGameCurrency, events, &GrantBombGameCurrency);
