// The owners of reward kinds that sit below the rewards (perks in the skills). They cannot name
// the pipeline, so their declarations live here and call down to the live model; each still
// names the folder that grants the kind. Hero weapons and scrolls the pipeline grants itself.
#include <string>

#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardModel.h"
#include "skills/perks/PerkModel.h"

namespace {

constexpr const char* kLog = "rewards";

RewardGrantResult NotGranted(const RewardGrant& grant, const std::string& why) {
  platform::LogError(kLog, std::string(EnumName(grant.rewardId)) + " reward (" +
                               std::to_string(grant.amount) + " " + grant.typeString + ") from " +
                               grant.sourceItemType + " not granted: " + why);
  return {};
}

// One record per credit.
RewardGrantResult GrantPerk(const RewardGrant& grant) {
  PerkModel* perks = PerkModel::instance();
  if (!perks) return NotGranted(grant, "no perk model");
  const std::string perk = RewardModel::ConvertServerToPerkID(grant.typeString);
  const PerkID id = ZVTool::GetEnum<PerkID>(perk, false, false, PerkID::None);
  if (id == PerkID::None || grant.amount <= 0) return NotGranted(grant, "unknown perk or amount");
  perks->AddPerkCredit(id, grant.amount);
  RewardGrantResult result;
  for (int i = 0; i < grant.amount; ++i) {
    result.records.push_back(std::make_shared<PerkRewardAnimationInfo>(perk, 1, nullptr));
  }
  return result;
}

}  // namespace

SKYREND_REWARD_OWNER(Perk, skills, &GrantPerk);
