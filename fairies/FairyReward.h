#pragma once
// What a fairy pays. The member names are the keys of saves, server dictionaries, sprite names
// and texts ("FAIRY_REWARD_" + the name).
#include "foundation/EnumNames.h"

// clang-format off
#define FAIRY_REWARD_MEMBERS(X) \
  X(None, 0) X(ActiveSkill, 1) X(ActiveSkillBurstDamage, 2) X(ActiveSkillCritBoost, 3) \
  X(ActiveSkillHelperBoost, 4) X(ActiveSkillTapBoost, 5) X(ActiveSkillShadowClone, 6) \
  X(ActiveSkillHandMidas, 7) X(ActiveSkillDualPet, 8) X(ActiveSkillStreamOfBlades, 9) \
  X(ActiveSkillThunderVolley, 10) X(ActiveSkillTwilightFairy, 11) \
  X(ActiveSkillGoldenMissile, 12) X(DropCoins, 13) X(VideoAdsActivateAllSkills, 14) \
  X(VideoAdsCoins, 15) X(VideoAdsDiamonds, 16) X(VideoAdsManaRefill, 17) \
  X(VideoAdsReduceGoldCosts, 18) X(VideoAdsAllGold, 19) X(VideoAdsAllDamage, 20) \
  X(VideoAdsEquipment, 21) X(FatFairyPerkMakeItRain, 22) X(FatFairyPerkClanMakeItRain, 23) \
  X(FatFairyPerkDoom, 24) X(FatFairyPerkPowerOfSwipe, 25) X(FatFairyPerkDoubleDamage, 26) \
  X(FatFairyPerkManaPotion, 27) X(MakeItRainFairy, 28)
ZV_ENUM(FairyReward, FAIRY_REWARD_MEMBERS)
// clang-format on

namespace FairyRewards {

constexpr int kCount = 29;

constexpr bool IsVideoReward(FairyReward r) {
  return static_cast<int>(r) >= 14 && static_cast<int>(r) <= 21;
}
constexpr bool IsFatPerkReward(FairyReward r) {
  return static_cast<int>(r) >= 22 && static_cast<int>(r) <= 27;
}
// The rewards that cast one named skill, or a random one (1 to 12).
constexpr bool CastsActiveSkill(FairyReward r) {
  return static_cast<int>(r) >= 1 && static_cast<int>(r) <= 12;
}

}  // namespace FairyRewards
