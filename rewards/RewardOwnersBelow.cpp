// The owners of reward kinds that sit below the rewards (perks in the skills, hero weapons and
// scrolls in the heroes). They cannot name the pipeline, so their declarations live here and
// call down to the live model; each still names the folder that grants the kind.
#include <string>

#include "foundation/ZVTool.h"
#include "heroes/ClanScrollModel.h"
#include "heroes/HelperModel.h"
#include "heroes/HelperWeaponPanelScript.h"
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

RewardGrantResult GrantHelperWeapon(const RewardGrant& grant) {
  HelperModel* heroes = HelperModel::instance();
  if (!heroes) return NotGranted(grant, "no hero model");
  const HelperID id = ZVTool::GetEnum<HelperID>(grant.typeString, false, false, HelperID::None);
  if (id == HelperID::None || grant.amount <= 0) return NotGranted(grant, "unknown hero or amount");
  heroes->AddHelperWeapon(id, grant.amount);
  RewardGrantResult result;
  result.records.push_back(std::make_shared<HelperWeaponRewardAnimationInfo>(
      std::string(EnumName(id)), grant.amount, nullptr));
  return result;
}

RewardGrantResult GrantScroll(const RewardGrant& grant) {
  ClanScrollModel* scrolls = ClanScrollModel::instance();
  if (!scrolls) return NotGranted(grant, "no scroll model");
  const ScrollID id = ZVTool::GetEnum<ScrollID>(grant.typeString, false, false, ScrollID::None);
  if (id == ScrollID::None || grant.amount <= 0)
    return NotGranted(grant, "unknown scroll or amount");
  scrolls->AddScroll(id, grant.amount);
  RewardGrantResult result;
  result.records.push_back(std::make_shared<ClanScrollAnimationInfo>(
      std::string(EnumName(id)),
      std::string(EnumName(HelperWeaponPanelScript::MapScrollIDToHelperID(id))), grant.amount,
      nullptr));
  return result;
}

}  // namespace

SKYREND_REWARD_OWNER(Perk, skills, &GrantPerk);
SKYREND_REWARD_OWNER(HelperWeapon, heroes, &GrantHelperWeapon);
SKYREND_REWARD_OWNER(Scroll, heroes, &GrantScroll);
