/*
 * Maps reward kinds to the server's item type texts and to the icon tags of reward lines. One
 * table serves both directions, so a row added to it is picked up by ServerItemType and
 * FromServerItemType together. The lookups walk constant tables and keep no state between calls.
 * Input that is not known gives an empty text, None or false instead of an error, and the caller
 * decides what that means.
 */
#include "rewards/RewardID.h"

#include <array>
#include <string>

#include "foundation/ZVConst.h"

namespace RewardIDs {

namespace {

// One row of the table. The view points at a string literal, so a text returned from here stays
// valid for the whole run.
struct ServerName {
  RewardID id;
  std::string_view itemType;
};

// Each kind and each text occurs once, which keeps the mapping reversible; with a repeated text
// the earlier row would win. The size is written out: a row more than 40 does not compile until it
// is raised, and a size larger than the rows leaves empty pairs of kind None at the end.
constexpr std::array<ServerName, 40> kServerNames = {{
    {RewardID::Avatar, "avatar"},
    {RewardID::Frame, "avatar_frame"},
    {RewardID::MonsterGold, "monster_gold"},
    {RewardID::Pet, "pet"},
    {RewardID::PetXP, "pet_xp"},
    {RewardID::SeasonalPet, "seasonal_pet"},
    {RewardID::Relics, "relics"},
    {RewardID::ExactRelics, "exact_relics"},
    {RewardID::SeasonalRelics, "seasonal_relics"},
    {RewardID::Equipment, "equipment"},
    {RewardID::EquipmentSet, "equipment_set"},
    {RewardID::HelperWeapon, "weapon"},
    {RewardID::Perk, "perk"},
    {RewardID::SkillPoint, "skill_point"},
    {RewardID::ChestTokens, "chest_tokens"},
    {RewardID::EquipmentSalvageDiamonds, "equipment_salvage_diamonds"},
    {RewardID::Diamonds, "diamonds"},
    {RewardID::GorakPoints, "gorak_points"},
    {RewardID::Mystery_Chest, "mystery_chest"},
    {RewardID::EquipmentShards, "equipment_shards"},
    {RewardID::RaidTicket, "daily_raid_tickets"},
    {RewardID::RaidCard, "card_skill"},
    {RewardID::RaidWildcard, "raid_wildcard"},
    {RewardID::Scroll, "clan_scroll"},
    {RewardID::PlayerRaidXP, "player_raid_xp"},
    {RewardID::ProfileBackground, "profile_background"},
    {RewardID::HolidayCurrency, "holiday_currency"},
    {RewardID::ChallengeCurrency, "challenge_currency"},
    {RewardID::ChallengePoints, "challenge_points"},
    {RewardID::SkillResetToken, "skill_reset_token"},
    {RewardID::Alchemy, "alchemy_ingredient"},
    {RewardID::EquipmentSalvage, "equipment_salvage"},
    {RewardID::NumEquipmentSalvage, "number_equipments_salvaged"},
    {RewardID::GorakSouls, "gorak_souls"},
    {RewardID::GorakCard, "gorak_card"},
    {RewardID::GorakResearchPoints, "research_points"},
    {RewardID::Title, "title"},
    {RewardID::BombGameCurrency, "bomb_game_currency"},
    {RewardID::MinigameQuestCurrency, "minigame_quest_currency"},
    {RewardID::Sticker, "chat_sticker"},
}};

// These texts must match the member names of RewardID letter for letter, as nothing ties the two
// lists together at compile time. A kind missing here, such as PetWithLevel, counts as having no
// item id.
constexpr std::array<std::string_view, 12> kItemIdForms = {"Pet",
                                                           "PetsLvl1",
                                                           "PetsLvl5",
                                                           "SeasonalPet",
                                                           "SeasonalPetsLvl1",
                                                           "SeasonalPetsLvl5",
                                                           "RaidCard",
                                                           "PetXP",
                                                           "SpecificHelperWeapon",
                                                           "SpecificScroll",
                                                           "Artifact",
                                                           "Alchemy"};

}  // namespace

std::string_view ServerItemType(RewardID id) {
  for (const ServerName& name : kServerNames) {
    if (name.id == id) return name.itemType;
  }
  // Reached for kinds that have no row, for example FortuneWeapon or PetsLvl1.
  return {};
}

RewardID FromServerItemType(std::string_view itemType) {
  for (const ServerName& name : kServerNames) {
    if (name.itemType == itemType) return name.id;
  }
  // Case matters: "pet" gives Pet, while "Pet" ends up here.
  return RewardID::None;
}

bool TakesItemId(std::string_view typeName) {
  for (std::string_view form : kItemIdForms) {
    if (form == typeName) return true;
  }
  return false;
}

// Related kinds share an icon: Pet and PetXP give the same tag, as do Scroll and FortuneScroll.
std::string TextTag(RewardID id) {
  switch (id) {
    case RewardID::Avatar: return "<sprite name=monster>";
    case RewardID::MonsterGold: return ZVConst::TEXT_SPRITE_COIN();
    case RewardID::Pet:
    case RewardID::PetXP: return "<sprite name=pet>";
    case RewardID::SeasonalPet: return "<sprite name=endgame_pet>";
    case RewardID::Relics:
    case RewardID::ExactRelics: return ZVConst::TEXT_SPRITE_RELIC();
    case RewardID::SeasonalRelics: return ZVConst::TEXT_SPRITE_SEASONAL_RELIC();
    case RewardID::Equipment: return "<sprite name=equipment>";
    case RewardID::HelperWeapon:
    case RewardID::FortuneWeapon: return ZVConst::TEXT_SPRITE_HELPER_WEAPON1();
    case RewardID::Perk: return "<sprite name=perk>";
    case RewardID::SkillPoint: return ZVConst::TEXT_SPRITE_SKILL_POINT();
    case RewardID::ChestTokens: return "<sprite name=chest_token>";
    case RewardID::Diamonds: return ZVConst::TEXT_SPRITE_DIAMOND();
    case RewardID::EquipmentShards: return ZVConst::TEXT_SPRITE_SHARD();
    case RewardID::RaidTicket: return ZVConst::TEXT_CLAN_MORALE();
    case RewardID::RaidCard: return "<sprite name=raid_card>";
    case RewardID::RaidWildcard: return "<sprite name=raid_wildcard>";
    case RewardID::Scroll:
    case RewardID::FortuneScroll: return ZVConst::TEXT_SPRITE_HERO_SCROLL();
    case RewardID::SkillResetToken: return "<sprite name=skill_reset_tokens>";
    case RewardID::Title: return "<sprite name=crown>";
    // Kinds without an icon, such as Frame or Sticker, and a new kind until it gets a case.
    default: return {};
  }
}

}  // namespace RewardIDs
