#pragma once
// The kinds of reward. The member names are the type names of reward strings; the server's item
// types map onto the same kinds. Values are dense and never reordered.
#include <string_view>

#include "foundation/EnumNames.h"

// clang-format off
#define SKYREND_REWARD_IDS(X) \
  X(None, 0) X(Avatar, 1) X(Frame, 2) X(MonsterGold, 3) X(Pet, 4) X(PetXP, 5) X(PetsLvl1, 6) \
  X(PetsLvl5, 7) X(SeasonalPet, 8) X(SeasonalPetsLvl1, 9) X(SeasonalPetsLvl5, 10) X(Relics, 11) \
  X(ExactRelics, 12) X(SeasonalRelics, 13) X(Equipment, 14) X(EquipmentCommon, 15) \
  X(EquipmentRare, 16) X(EquipmentLegendary, 17) X(EquipmentSet, 18) X(HelperWeapon, 19) \
  X(FortuneWeapon, 20) X(Perk, 21) X(PerkManaPotion, 22) X(PerkDoubleDamage, 23) \
  X(PerkPowerOfSwipe, 24) X(PerkDoom, 25) X(PerkMakeItRain, 26) X(PerkClanMakeItRain, 27) \
  X(SkillPoint, 28) X(ChestTokens, 29) X(EquipmentSalvageDiamonds, 30) X(Diamonds, 31) \
  X(GorakPoints, 32) X(Mystery_Chest, 33) X(PetWithLevel, 34) X(EquipmentShards, 35) \
  X(RaidTicket, 36) X(RaidCard, 37) X(RaidWildcard, 38) X(Scroll, 39) X(FortuneScroll, 40) \
  X(PlayerRaidXP, 41) X(ProfileBackground, 42) X(ProfileBackgroundPlayer, 43) \
  X(ProfileBackgroundRaid, 44) X(HolidayCurrency, 45) X(ChallengeCurrency, 46) \
  X(SpecificHelperWeapon, 47) X(SpecificScroll, 48) X(ChallengePoints, 49) X(AllArtifacts, 50) \
  X(Artifact, 51) X(SkillResetToken, 52) X(Alchemy, 53) X(EquipmentSalvage, 54) \
  X(NumEquipmentSalvage, 55) X(GorakSouls, 56) X(GorakCard, 57) X(GorakResearchPoints, 58) \
  X(Title, 59) X(BombGameCurrency, 60) X(MinigameQuestCurrency, 61) X(Sticker, 62)
// clang-format on
ZV_ENUM(RewardID, SKYREND_REWARD_IDS)

inline constexpr int kRewardIDCount = 63;

namespace RewardIDs {

// The server's item type of a kind ("diamonds"); empty for kinds that only occur in strings.
std::string_view ServerItemType(RewardID id);
// The kind of a server item type, exact and case-sensitive; None for any other text.
RewardID FromServerItemType(std::string_view itemType);
// Whether reward strings write this kind in the three-part form with an item id.
bool TakesItemId(std::string_view typeName);
// The icon tag written before the amount in a reward line; empty when the kind has none.
std::string TextTag(RewardID id);

}  // namespace RewardIDs
