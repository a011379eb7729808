/*
 * Defines the shared constants as inline objects, so each has one definition however many sources
 * include the header. The code that runs is the group of tag functions: each asks
 * IsInChallengeMode, which calls the stored query, and returns one of two string literals. The
 * remaining tags, colours, depths and names are fixed at compile time and can be used in any
 * order. SERVER_INFO_FILES states its own length, so adding a name without raising the count fails
 * to compile, while removing one without lowering it leaves an empty entry at the end.
 */
#pragma once
// Constants shared by the whole game: rich-text icon and colour tags, colours, the documents
// the server may replace, addresses, drawing depths, sizes, paths and preference names.
#include <array>
#include <string_view>

#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"

namespace ZVConst {

// Only the bare tag word. The icon tags below spell it out in their own literals, so changing this
// constant does not change them.
inline constexpr char TEXT_SPRITE_TAG[] = "sprite";

// Whether the player is in a challenge tournament, asked on every read of the icon tags below:
// the game's fact GameFacts::isInChallengeMode, which the tournaments fill; until then the
// default icons show. The setter fills that slot (nullptr puts its default back).
void SetChallengeModeQuery(bool (*isInChallengeMode)());
// Calls the stored function anew each time and caches nothing. Defined in the source file, which
// keeps GameFacts out of this header.
bool IsInChallengeMode();

// Icon tags that switch to the challenge icon set while in a challenge tournament.
inline const char* TEXT_SPRITE_RELIC() {
  // Either result is a string literal, so the pointer stays valid for the whole run and must not
  // be freed. The choice is made at the call: text built earlier keeps its old icon after the mode
  // changes, and has to be built again to show the new one.
  return IsInChallengeMode() ? "<sprite name=relic_ct>" : "<sprite name=relic>";
}
inline const char* TEXT_SPRITE_RELIC_OUTLINE() {
  // In challenge mode this gives the same relic_ct icon as TEXT_SPRITE_RELIC, so the outline shows
  // only outside it.
  return IsInChallengeMode() ? "<sprite name=relic_ct>" : "<sprite name=relic_outline>";
}
inline const char* TEXT_SPRITE_DIAMOND() {
  return IsInChallengeMode() ? "<sprite name=diamond_ct>" : "<sprite name=diamond>";
}
inline const char* TEXT_SPRITE_GOLD_EGG() {
  // The gold egg and the plain egg are separate icons with separate challenge versions,
  // gold_egg_ct and egg_ct.
  return IsInChallengeMode() ? "<sprite name=gold_egg_ct>" : "<sprite name=gold_egg>";
}
inline const char* TEXT_SPRITE_COIN() {
  return IsInChallengeMode() ? "<sprite name=coin_ct>" : "<sprite name=coin>";
}
inline const char* TEXT_SPRITE_EGG() {
  return IsInChallengeMode() ? "<sprite name=egg_ct>" : "<sprite name=egg>";
}
inline const char* TEXT_SPRITE_SKILL_POINT() {
  return IsInChallengeMode() ? "<sprite name=skill_point_ct>" : "<sprite name=skill_point>";
}
inline const char* TEXT_SPRITE_FORTUNE_SCROLL() {
  return IsInChallengeMode() ? "<sprite name=fortune_scroll_ct>" : "<sprite name=fortune_scroll>";
}
inline const char* TEXT_SPRITE_HERO_SCROLL() {
  return IsInChallengeMode() ? "<sprite name=hero_scroll_ct>" : "<sprite name=hero_scroll>";
}
inline const char* TEXT_SPRITE_WEAPON() {
  return IsInChallengeMode() ? "<sprite name=weapon_ct>" : "<sprite name=weapon>";
}
inline const char* TEXT_SPRITE_HELPER_WEAPON1() {
  // The _ct suffix follows the weapon's number, giving helper_weapon1_ct, so the name cannot be
  // built by adding a number to a finished challenge name.
  return IsInChallengeMode() ? "<sprite name=helper_weapon1_ct>" : "<sprite name=helper_weapon1>";
}
inline const char* TEXT_SPRITE_HELPER_WEAPON2() {
  return IsInChallengeMode() ? "<sprite name=helper_weapon2_ct>" : "<sprite name=helper_weapon2>";
}
inline const char* TEXT_SPRITE_SHARD() {
  return IsInChallengeMode() ? "<sprite name=shard_ct>" : "<sprite name=shard>";
}
inline const char* TEXT_SPRITE_SEASONAL_RELIC() {
  // Both modes give the same icon, so the result does not depend on the query, although the query
  // is still called.
  return IsInChallengeMode() ? "<sprite name=seasonal_relic>" : "<sprite name=seasonal_relic>";
}
inline const char* TEXT_SPRITE_SEASONAL_RELIC_MULTIPLIER() {
  // One icon for both modes here too; its fixed value is
  // TEXT_SPRITE_SEASONAL_RELIC_MULTIPLIER_DEFAULT.
  return IsInChallengeMode() ? "<sprite name=seasonal_relic_multiplier>"
                             : "<sprite name=seasonal_relic_multiplier>";
}
inline const char* TEXT_SPRITE_CALENDAR() {
  // The same tag in both modes. Unlike the relic and currency icons, this one has no fixed
  // counterpart in the list below.
  return IsInChallengeMode() ? "<sprite name=calendar>" : "<sprite name=calendar>";
}
inline const char* TEXT_CLAN_MORALE() {
  // The name has no SPRITE part, but the result is an icon tag like the others, and it is the same
  // in both modes.
  return IsInChallengeMode() ? "<sprite name=clan_morale>" : "<sprite name=clan_morale>";
}
inline const char* TEXT_TEAM_TACTICS_CLAN_MORALE() {
  // A different icon from clan_morale, again the same in both modes.
  return IsInChallengeMode() ? "<sprite name=team_tactics_clan_morale>"
                             : "<sprite name=team_tactics_clan_morale>";
}

// Both sides of the switching tags as fixed values.
inline constexpr char TEXT_SPRITE_RELIC_DEFAULT[] = "<sprite name=relic>";
// The _DEFAULT constants repeat what the functions return outside challenge mode, and the _CT ones
// what they return inside it. They serve text that must show one side whatever the mode. The
// literals are written out twice, so renaming an icon means changing both the function and its
// constant here.
inline constexpr char TEXT_SPRITE_RELIC_CT[] = "<sprite name=relic_ct>";
// Has no _CT partner of its own, because the outlined relic turns into TEXT_SPRITE_RELIC_CT in
// challenge mode.
inline constexpr char TEXT_SPRITE_RELIC_OUTLINE_DEFAULT[] = "<sprite name=relic_outline>";
// Seasonal relics have one icon for both modes, so a single constant covers them.
inline constexpr char TEXT_SPRITE_SEASONAL_RELIC_DEFAULT[] = "<sprite name=seasonal_relic>";
inline constexpr char TEXT_SPRITE_SEASONAL_RELIC_MULTIPLIER_DEFAULT[] =
    "<sprite name=seasonal_relic_multiplier>";
inline constexpr char TEXT_SPRITE_DIAMOND_DEFAULT[] = "<sprite name=diamond>";
// A sprite name has to match the sprite asset exactly, so a change here needs the same change in
// the asset.
inline constexpr char TEXT_SPRITE_DIAMOND_CT[] = "<sprite name=diamond_ct>";
inline constexpr char TEXT_SPRITE_GOLD_EGG_DEFAULT[] = "<sprite name=gold_egg>";
inline constexpr char TEXT_SPRITE_GOLD_EGG_CT[] = "<sprite name=gold_egg_ct>";
inline constexpr char TEXT_SPRITE_EGG_DEFAULT[] = "<sprite name=egg>";
inline constexpr char TEXT_SPRITE_EGG_CT[] = "<sprite name=egg_ct>";
inline constexpr char TEXT_SPRITE_WEAPON_DEFAULT[] = "<sprite name=weapon>";
inline constexpr char TEXT_SPRITE_WEAPON_CT[] = "<sprite name=weapon_ct>";
inline constexpr char TEXT_SPRITE_HELPER_WEAPON1_DEFAULT[] = "<sprite name=helper_weapon1>";
inline constexpr char TEXT_SPRITE_HELPER_WEAPON1_CT[] = "<sprite name=helper_weapon1_ct>";
inline constexpr char TEXT_SPRITE_HELPER_WEAPON2_DEFAULT[] = "<sprite name=helper_weapon2>";
inline constexpr char TEXT_SPRITE_HELPER_WEAPON2_CT[] = "<sprite name=helper_weapon2_ct>";
inline constexpr char TEXT_SPRITE_SKILL_POINT_DEFAULT[] = "<sprite name=skill_point>";
inline constexpr char TEXT_SPRITE_SKILL_POINT_CT[] = "<sprite name=skill_point_ct>";
inline constexpr char TEXT_SPRITE_SHARD_DEFAULT[] = "<sprite name=shard>";
inline constexpr char TEXT_SPRITE_SHARD_CT[] = "<sprite name=shard_ct>";
inline constexpr char TEXT_SPRITE_FORTUNE_SCROLL_DEFAULT[] = "<sprite name=fortune_scroll>";
inline constexpr char TEXT_SPRITE_FORTUNE_SCROLL_CT[] = "<sprite name=fortune_scroll_ct>";
inline constexpr char TEXT_SPRITE_HERO_SCROLL_DEFAULT[] = "<sprite name=hero_scroll>";
inline constexpr char TEXT_SPRITE_HERO_SCROLL_CT[] = "<sprite name=hero_scroll_ct>";
inline constexpr char TEXT_SPRITE_COIN_DEFAULT[] = "<sprite name=coin>";
inline constexpr char TEXT_SPRITE_COIN_CT[] = "<sprite name=coin_ct>";

// Fixed icon tags.
inline constexpr char TEXT_SPRITE_CHEST[] = "<sprite name=chest>";
// These tags never consult the challenge query, so they look the same in both modes. Being
// constant arrays, they can also be used where a function result cannot, such as in other
// compile-time constants.
inline constexpr char TEXT_SPRITE_POTION[] = "<sprite name=potion>";
inline constexpr char TEXT_SPRITE_MONSTER[] = "<sprite name=monster>";
inline constexpr char TEXT_SPRITE_CROWN[] = "<sprite name=crown>";
inline constexpr char TEXT_SPRITE_EQUIPMENT[] = "<sprite name=equipment>";
inline constexpr char TEXT_SPRITE_PET[] = "<sprite name=pet>";
inline constexpr char TEXT_SPRITE_ENDGAME_PET[] = "<sprite name=endgame_pet>";
inline constexpr char TEXT_SPRITE_PET_TYPE_DAMAGE[] = "<sprite name=pet_type_damage>";
inline constexpr char TEXT_SPRITE_PET_TYPE_SUPPORT[] = "<sprite name=pet_type_support>";
inline constexpr char TEXT_SPRITE_HELPER_MANA[] = "<sprite name=helper_mana>";
inline constexpr char TEXT_SPRITE_PERK[] = "<sprite name=perk>";
inline constexpr char TEXT_SPRITE_MELEE[] = "<sprite name=melee>";
inline constexpr char TEXT_SPRITE_ARROW[] = "<sprite name=arrow>";
inline constexpr char TEXT_SPRITE_RANGED[] = "<sprite name=ranged>";
inline constexpr char TEXT_SPRITE_SPELL[] = "<sprite name=spell>";
// The leader, master and knight tags use the bare rank name, while the captain's sprite is
// rank_captain. The tag text decides which sprite is shown, so copy it and do not derive it from
// the constant's name.
inline constexpr char TEXT_SPRITE_RANK_LEADER[] = "<sprite name=leader>";
inline constexpr char TEXT_SPRITE_RANK_MASTER[] = "<sprite name=master>";
inline constexpr char TEXT_SPRITE_RANK_KNIGHT[] = "<sprite name=knight>";
inline constexpr char TEXT_SPRITE_RANK_CAPTAIN[] = "<sprite name=rank_captain>";
inline constexpr char TEXT_SPRITE_WARNING[] = "<sprite name=warning>";
inline constexpr char TEXT_SPRITE_GORAK_POINT[] = "<sprite name=gorak_point>";
inline constexpr char TEXT_SPRITE_HEART[] = "<sprite name=heart>";
inline constexpr char TEXT_SPRITE_GOLD_HEART[] = "<sprite name=gold_heart>";
inline constexpr char TEXT_SPRITE_CHECK[] = "<sprite name=check>";
inline constexpr char TEXT_SPRITE_CHECK_WHITE[] = "<sprite name=check_white>";
inline constexpr char TEXT_SPRITE_CHEST_TOKEN[] = "<sprite name=chest_token>";
inline constexpr char TEXT_SPRITE_ARROW2[] = "<sprite name=arrow2>";
// The constant writes ARROWASCEND1 as one word, but the sprite is arrow_ascend1. The three ascend
// arrows are separate sprites that differ only in the final number.
inline constexpr char TEXT_SPRITE_ARROWASCEND1[] = "<sprite name=arrow_ascend1>";
inline constexpr char TEXT_SPRITE_ARROWASCEND2[] = "<sprite name=arrow_ascend2>";
inline constexpr char TEXT_SPRITE_ARROWASCEND3[] = "<sprite name=arrow_ascend3>";
// The small and big diamonds are fixed sprites. Only TEXT_SPRITE_DIAMOND() switches to a challenge
// version, so text that mixes them can show both styles at once in challenge mode.
inline constexpr char TEXT_SPRITE_DIAMOND_SMALL[] = "<sprite name=diamond_small>";
inline constexpr char TEXT_SPRITE_DIAMOND_BIG[] = "<sprite name=diamond_big>";
inline constexpr char TEXT_SPRITE_GROUND[] = "<sprite name=ground>";
inline constexpr char TEXT_SPRITE_FLYING[] = "<sprite name=flying>";
inline constexpr char TEXT_SPRITE_GORAK_SOUL[] = "<sprite name=gorak_soul>";
inline constexpr char TEXT_SPRITE_RAID_CARD[] = "<sprite name=raid_card>";
inline constexpr char TEXT_SPRITE_CARD_CURRENCY[] = "<sprite name=card_currency>";
inline constexpr char TEXT_SPRITE_RAID_WILDCARD[] = "<sprite name=raid_wildcard>";
inline constexpr char TEXT_SPRITE_CHALLENGE_CURRENCY[] = "<sprite name=challenge_currency>";
inline constexpr char TEXT_SPRITE_CHALLENGE_POINTS[] = "<sprite name=challenge_points>";
inline constexpr char TEXT_SPRITE_ENCHANT[] = "<sprite name=enchant>";
inline constexpr char TEXT_SPRITE_HOLIDAY_CURRENCY[] = "<sprite name=holiday_currency>";
// Separate from holiday_currency above: the two constants name different sprites and cannot stand
// in for each other.
inline constexpr char TEXT_SPRITE_GENERIC_HOLIDAY_CURRENCY[] =
    "<sprite name=generic_holiday_currency>";
inline constexpr char TEXT_SPRITE_VIDEO[] = "<sprite name=video>";
// The coloured video icons are separate sprites, not one sprite with a tint, so choosing a state
// means choosing another constant.
inline constexpr char TEXT_SPRITE_VIDEO_ORANGE[] = "<sprite name=video_orange>";
inline constexpr char TEXT_SPRITE_VIDEO_GREEN[] = "<sprite name=video_green>";
inline constexpr char TEXT_SPRITE_VIDEO_GRAY[] = "<sprite name=video_gray>";
inline constexpr char TEXT_SPRITE_VIP[] = "<sprite name=vip>";
inline constexpr char TEXT_SPRITE_VIP_POINTS[] = "<sprite name=vip_points>";
inline constexpr char TEXT_SPRITE_CORRECT_CHECK[] = "<sprite name=correct_check>";
inline constexpr char TEXT_SPRITE_INCORRECT_RED_X[] = "<sprite name=incorrect_red_x>";
inline constexpr char TEXT_SPRITE_ATTEMPT_TOKEN[] = "<sprite name=attempt_token>";
inline constexpr char TEXT_SPRITE_SEASON_PASS[] = "<sprite name=season_pass>";
inline constexpr char TEXT_SPRITE_RAID_KEY[] = "<sprite name=raid_key>";
inline constexpr char TEXT_SPRITE_GREEN_PLUS[] = "<sprite name=green_plus>";
inline constexpr char TEXT_SPRITE_GREEN_UP_ARROW[] = "<sprite name=green_up_arrow>";
// The sprite behind this name is perkstack_arrow; green_up_arrow above is a different one.
inline constexpr char TEXT_SPRITE_UP_ARROW[] = "<sprite name=perkstack_arrow>";
inline constexpr char TEXT_SPRITE_FAST_FORWARD[] = "<sprite name=fast_forward>";
// This sprite name is one word, whitearrow, without the underscore that white_lock has.
inline constexpr char TEXT_SPRITE_WHITE_ARROW[] = "<sprite name=whitearrow>";
inline constexpr char TEXT_SPRITE_PRICE[] = "<sprite name=price>";
inline constexpr char TEXT_SPRITE_ALERT[] = "<sprite name=alert>";
inline constexpr char TEXT_SPRITE_PLAYER_RAID_XP[] = "<sprite name=player_raid_xp>";
inline constexpr char TEXT_SPRITE_ADDITIVE_ADVANCED_START[] =
    "<sprite name=additive_advanced_start>";
// The sprite name is plural, skill_reset_tokens, although the constant is singular.
inline constexpr char TEXT_SPRITE_SKILL_RESET_TOKEN[] = "<sprite name=skill_reset_tokens>";
inline constexpr char TEXT_SPRITE_WHITE_LOCK[] = "<sprite name=white_lock>";
inline constexpr char TEXT_SPRITE_EXPORT[] = "<sprite name=export_icon>";
// Both research icons drop the word points: the sprites are gorak_research and raid_card_research.
inline constexpr char TEXT_SPRITE_GORAK_RESEARCH_POINTS[] = "<sprite name=gorak_research>";
inline constexpr char TEXT_SPRITE_RAID_CARD_RESEARCH_POINTS[] = "<sprite name=raid_card_research>";

// Colour tags.
inline constexpr char COLORHEX_GREENCHECK[] = "<#A7E400>";
// The short form <#RRGGBB> gives two hex digits to each channel: 52 B8 F0 is red 82, green 184,
// blue 240. Each of these constants is only an opening tag, so the closing tag has to come from
// the text that uses it.
inline constexpr char COLORHEX_LEVEL[] = "<#52B8F0>";
inline constexpr char COLORHEX_RARE[] = "<#5F8EED>";
inline constexpr char COLORHEX_LEGENDARY[] = "<#F9D224>";
inline constexpr char COLORHEX_MYTHIC[] = "<#FF9326>";
inline constexpr char COLORHEX_UNIQUE[] = "<#44C7FF>";
inline constexpr char COLORHEX_EVENT[] = "<#8559C0>";
inline constexpr char COLORHEX_EVENTRARE[] = "<#D63BDF>";
inline constexpr char COLORHEX_ORANGE[] = "<#F18829>";
inline constexpr char COLORHEX_WHITE[] = "<#FFFFFF>";
inline constexpr char COLORHEX_GRAYTEXT[] = "<#B7B7B7>";
inline constexpr char COLORHEX_LIGHTPURPLE[] = "<#B5B5D5>";
inline constexpr char COLORHEX_GRAY58[] = "<#959595>";
inline constexpr char COLORHEX_ASCENSION[] = "<#15DEE5>";
inline constexpr char COLORHEX_MANA[] = "<#34f5ff>";
inline constexpr char COLORHEX_LEADERBOARD_DESCRIPTION[] = "<#54B2E4>";
inline constexpr char COLORHEX_LEADERBOARD_SUPER_DESCRIPTION[] = "<#FFD027>";
inline constexpr char COLORHEX_LEADERBOARD_CT_SUPER_DESCRIPTION[] = "<#C972FF>";
inline constexpr char COLORHEX_CLANDUNGEONPANEL_TIMER[] = "<#ACFF30>";
// The three skill tiers repeat the rarity colours: basic equals COLORHEX_RARE, special
// COLORHEX_LEGENDARY and ultimate COLORHEX_MYTHIC. They are separate literals, so changing a
// rarity colour leaves the skill tier as it was.
inline constexpr char COLORHEX_BASIC_SKILL[] = "<#5F8EED>";
inline constexpr char COLORHEX_SPECIAL_SKILL[] = "<#F9D224>";
inline constexpr char COLORHEX_ULTIMATE_SKILL[] = "<#FF9326>";
inline constexpr char COLORHEX_TAB_BG_INACTIVE[] = "<#524D4C>";
// The same colour as COLORHEX_UI_BG_BLUE_0, written out again, so the active tab stops matching
// that background if only one of them changes.
inline constexpr char COLORHEX_TAB_BG_ACTIVE[] = "<#2A2A36>";
inline constexpr char COLORHEX_TAB_TEXT_INACTIVE[] = "<#8E8A87>";
inline constexpr char COLORHEX_TAB_TEXT_ACTIVE[] = "<#FFFFFF>";
// Pet quests have ten steps, a plain and a PLUS colour for each of five rarities, and they do not
// follow the general rarity tags throughout: rare is 90A8FF here but 5F8EED in COLORHEX_RARE.
inline constexpr char COLORHEX_PET_QUEST_RARITY_COMMON[] = "<#D5D5D9>";
inline constexpr char COLORHEX_PET_QUEST_RARITY_COMMONPLUS[] = "<#E3CAFF>";
inline constexpr char COLORHEX_PET_QUEST_RARITY_UNCOMMON[] = "<#DA8FFF>";
inline constexpr char COLORHEX_PET_QUEST_RARITY_UNCOMMONPLUS[] = "<#A98FFF>";
inline constexpr char COLORHEX_PET_QUEST_RARITY_RARE[] = "<#90A8FF>";
inline constexpr char COLORHEX_PET_QUEST_RARITY_RAREPLUS[] = "<#90E1FF>";
inline constexpr char COLORHEX_PET_QUEST_RARITY_LEGENDARY[] = "<#C9DA3E>";
// LEGENDARYPLUS, not LEGENDARY, carries the general legendary colour F9D224; the plain step is the
// greener C9DA3E.
inline constexpr char COLORHEX_PET_QUEST_RARITY_LEGENDARYPLUS[] = "<#F9D224>";
inline constexpr char COLORHEX_PET_QUEST_RARITY_MYTHIC[] = "<#FF9326>";
inline constexpr char COLORHEX_PET_QUEST_RARITY_MYTHICPLUS[] = "<#FE5D3E>";
inline constexpr char COLORHEX_TEXT_CYAN[] = "<#42D1E3>";
inline constexpr char COLORHEX_TEXT_RED[] = "<#F45734>";
inline constexpr char COLORHEX_TEXT_RED_02[] = "<#D9645E>";
inline constexpr char COLORHEX_TEXT_GRAY_A5[] = "<#A5A5B2>";
// Equal to COLORHEX_CLANDUNGEONPANEL_TIMER, and to COLORHEX_PERK_GREEN apart from the tag form.
inline constexpr char COLORHEX_TEXT_GREEN[] = "<#ACFF30>";
inline constexpr char COLORHEX_TEXT_LIGHT_BLUE[] = "<#00BEF0>";
inline constexpr char COLORHEX_GRAY_31[] = "<#79798B>";
inline constexpr char COLORHEX_GRAY_51[] = "<#898997>";
inline constexpr char COLORHEX_GRAY_63[] = "<#A4A4B1>";
inline constexpr char COLORHEX_GRAY_84[] = "<#D5D5D9>";
inline constexpr char COLORHEX_BLUE_13[] = "<#21212F>";
inline constexpr char COLORHEX_BLUE_18[] = "<#2E2E3B>";
inline constexpr char COLORHEX_BLUE_20[] = "<#323240>";
inline constexpr char COLORHEX_BLUE_23[] = "<#3A3A4C>";
inline constexpr char COLORHEX_BLUE_31[] = "<#4F4F66>";
inline constexpr char COLORHEX_BLACK_12[] = "<#1E1E1E>";
// The four UI background blues grow lighter with their number: the red channel goes 2A, 3A, 46,
// 57, which is 42, 58, 70, 87.
inline constexpr char COLORHEX_UI_BG_BLUE_0[] = "<#2A2A36>";
inline constexpr char COLORHEX_UI_BG_BLUE_1[] = "<#3A3A4C>";
inline constexpr char COLORHEX_UI_BG_BLUE_2[] = "<#46465B>";
inline constexpr char COLORHEX_UI_BG_BLUE_3[] = "<#57576E>";
// Eight digits add an alpha channel: B3 is 179, and 179 / 255 is about 0.70. The six-digit tags
// carry no alpha of their own.
inline constexpr char COLORHEX_WHITE_ALPHA_70[] = "<#FFFFFFB3>";
// One step of blue below COLORHEX_UI_BG_BLUE_0: 35 against 36 in the last channel. They are two
// values, not one shared colour.
inline constexpr char COLORHEX_UI_SPRITE_OUTLINE[] = "<#2A2A35>";
inline constexpr char COLORHEX_RAID_HEALTH_BODY[] = "<#0CBED3>";
inline constexpr char COLORHEX_RAID_HEALTH_ARMOR[] = "<#DDDDF2>";
inline constexpr char COLORHEX_RAID_HEALTH_ENCHANT[] = "<#C7016D>";
inline constexpr char COLORHEX_RAID_HEALTH_ENCHANT_BURST_DAMAGE[] = "<#B03C24>";
inline constexpr char COLORHEX_RAID_HEALTH_ENCHANT_AFFLICTED_DAMAGE[] = "<#8F58AF>";
inline constexpr char COLORHEX_RAID_HEALTH_ENCHANT_BODY_DAMAGE[] = "<#E7A600>";
// The health bars and their labels have separate colours: the body bar is 0CBED3 with white text,
// and the armour bar DDDDF2 with the darker 8182A0.
inline constexpr char COLORHEX_RAID_HEALTH_BODY_TEXT[] = "<#FFFFFF>";
inline constexpr char COLORHEX_RAID_HEALTH_ARMOR_TEXT[] = "<#8182A0>";
inline constexpr char COLORHEX_RAID_CARD_BAR[] = "<#4AA0C1>";
inline constexpr char COLORHEX_RAID_CARD_BAR_FULL[] = "<#FF9325>";
inline constexpr char COLORHEX_RAID_BURST[] = "<#FF6D3E>";
inline constexpr char COLORHEX_RAID_AFFLICTION[] = "<#00A5F4>";
inline constexpr char COLORHEX_RAID_SUPPORT[] = "<#5CC453>";
// COLORHEX_LEVEL with an explicit alpha of FF, which is fully opaque.
inline constexpr char COLORHEX_ARTIFACT_COST[] = "<#52B8F0FF>";
inline constexpr char COLORHEX_ENCHANTMENT_TITLE[] = "<#EDC947>";
inline constexpr char COLORHEX_ENCHANTMENT_STAT[] = "<#C0B179>";
inline constexpr char COLORHEX_ENCHANTMENT_DESC_GRAY[] = "<#888896>";
inline constexpr char COLORHEX_ENCHANTMENT_COUNT_TEAL[] = "<#86D3CC>";
inline constexpr char COLORHEX_LIST_ITEM_GRAY[] = "<#323240>";
inline constexpr char COLORHEX_LIST_ITEM_LIGHT_GRAY[] = "<#414155>";
inline constexpr char COLORHEX_PRESTIGE_WEEKEND_GOLD[] = "<#DAA022>";
inline constexpr char COLORHEX_PRESTIGE_WEEKEND_CYAN[] = "<#45BEC6>";
inline constexpr char COLORHEX_PRESTIGE_WEEKEND_RELICS_AMOUNT[] = "<#8DECFF>";
inline constexpr char COLORHEX_PRESTIGE_WEEKEND_TOTAL_RELICS[] = "<#35DDFF>";
inline constexpr char COLORHEX_PET_QUEST_REQ_LEVEL[] = "<#8889A4>";
inline constexpr char COLORHEX_PET_QUEST_RED_TEXT[] = "<#F27D73>";
// The same orange as COLORHEX_ORANGE, in the long form <color=#RRGGBB>. From here on the tags use
// that form, so code that cuts the digits out of a tag cannot assume one fixed offset for all of
// them.
inline constexpr char COLORHEX_RICHTEXT_ORANGE[] = "<color=#F18829>";
inline constexpr char COLORHEX_CLAN_CHAT_HIGHLIGHT[] = "<color=#EECA48>";
inline constexpr char COLORHEX_PERK_GREEN[] = "<color=#ACFF30>";
inline constexpr char COLORHEX_PERK_DESCRIPTION_BLUE[] = "<color=#2CC6FF>";
inline constexpr char COLORHEX_PERK_CONFIRMATION[] = "<color=#BEFB5C>";
inline constexpr char COLORHEX_RAID_BONUS_PER_TICKET[] = "<color=#39A5E5>";
inline constexpr char COLORHEX_PRESTIGE_ADVANCED_START_YELLOW[] = "<color=#F5D009>";
inline constexpr char COLORHEX_PRESTIGE_ADVANCED_START_GREEN[] = "<color=#96d53a>";
// The same colour as COLORHEX_TEXT_CYAN; hex digits mean the same in lower and upper case.
inline constexpr char COLORHEX_PRESTIGE_ADVANCED_START_CYAN[] = "<color=#42d1e3>";
inline constexpr char COLORHEX_CLAN_LOYALTY_NEXT_LEVEL[] = "<color=#FFD646>";
inline constexpr char COLORHEX_GREY_TEXT[] = "<color=#A7A7B4>";
// The COLOR_ names in this group are text tags, while the COLOR_ names further down are
// platform::Color values. The type, not the prefix, tells which one a constant is.
inline constexpr char COLOR_EQUIPMENT_SET_BONUS_ACTIVE[] = "<color=#7FE401>";
inline constexpr char COLOR_SOLO_RAID_REWARD_INCREASE[] = "<color=#ffd641>";
inline constexpr char COLOR_SKILL_RESET_TOKEN_OVERFLOW[] = "<color=#00B3DB>";
inline constexpr char COLOR_BLUE_OPTIONS_PANEL[] = "<color=#09C8FF>";
inline constexpr char COLORHEX_BLUE_FAIRY_PANEL[] = "<color=#43AAEC>";
inline constexpr char COLOR_YELLOW_TEXT[] = "<color=#F5D009>";
inline constexpr char COLOR_GREEN_TEXT[] = "<color=#01FE84>";
inline constexpr char PRESTIGE_ALERT_RED_TEXT[] = "<color=#EB5D5D>";
// Unlike its neighbours this is a whole pattern with a placeholder and its closing tag. It has to
// go through a formatter and not be put in front of the text: filling it with 05:00 gives
// <color=#BBFF00>05:00</color>.
inline constexpr char DAILY_REWARDS_TIMER_COLOR[] = "<color=#BBFF00>{0}</color>";
inline constexpr char ALCHEMY_EVENT_TEXT_DARK[] = "<color=#505050>";
inline constexpr char COLORHEX_AD_CHEST_GREEN[] = "<color=#7FC018>";
inline constexpr char COLORHEX_GRAY[] = "<color=#BBBBBB>";
// White with an alpha of 99, which is 153, and 153 / 255 is exactly 0.6.
inline constexpr char COLOR_TEXT_60_ALPHA[] = "<color=#FFFFFF99>";
inline constexpr char COLORHEX_BLUE_GORAK_RESEARCH_UPGRADE[] = "<color=#02F3FF>";
inline constexpr char COLORHEX_PINK_RAID_CARD_RESEARCH_UPGRADE[] = "<color=#B050E6>";

// Colours (channels 0..1).
inline constexpr platform::Color COLOR_GREENCHECK{0.498f, 0.8941f, 0.0f, 1.0f};
// Multiplying by 255 gives 84, 184, 250, or 54B8FA, close to the tag COLORHEX_LEVEL (52B8F0) but
// not equal. The tags and these colours are set separately, so a pair with matching names need not
// show the same colour.
inline constexpr platform::Color COLOR_LEVEL{0.3294f, 0.7216f, 0.9804f, 1.0f};
inline constexpr platform::Color COLOR_RARE{0.3725f, 0.5569f, 0.9686f, 1.0f};
// 0.9765, 0.8235 and 0.1412 times 255 round to 249, 210 and 36, which is F9D224, the same colour
// as COLORHEX_LEGENDARY.
inline constexpr platform::Color COLOR_LEGENDARY{0.9765f, 0.8235f, 0.1412f, 1.0f};
// Dividing by 255.0f keeps the fraction; 68 / 255 in integers would be 0. The result equals the
// tag COLORHEX_UNIQUE, since 44 C7 FF is 68, 199, 255.
inline constexpr platform::Color COLOR_UNIQUE{68 / 255.0f, 199 / 255.0f, 255 / 255.0f,
                                              255 / 255.0f};
inline constexpr platform::Color COLOR_MYTHIC{1.0f, 0.5765f, 0.149f, 1.0f};
inline constexpr platform::Color COLOR_EVENT{0.5216f, 0.349f, 0.7529f, 1.0f};
inline constexpr platform::Color COLOR_EVENTRARE{0.8392157f, 0.23137255f, 0.8745098f, 1.0f};
// About FFA431 in hex, a lighter orange than the F18829 of COLORHEX_ORANGE.
inline constexpr platform::Color COLOR_ORANGE{1.0f, 0.6431f, 0.1922f, 1.0f};
// The four DARK colours are their base colours times 0.8 with alpha left at 1: 0.3725 * 0.8 =
// 0.298 for the red of COLOR_RARE. Changing a base colour does not update its dark version.
inline constexpr platform::Color COLOR_RAREDARK{0.298f, 0.44552f, 0.77488f, 1.0f};
inline constexpr platform::Color COLOR_LEGENDARYDARK{0.7812f, 0.6588f, 0.11296f, 1.0f};
inline constexpr platform::Color COLOR_MYTHICDARK{0.8f, 0.4612f, 0.119200006f, 1.0f};
inline constexpr platform::Color COLOR_EVENTDARK{0.41728002f, 0.27920002f, 0.60232f, 1.0f};
inline constexpr platform::Color COLOR_GRAYTEXT{0.7333f, 0.7333f, 0.7333f, 1.0f};
// All three channels are equal at 79 / 255, so this shows as a neutral grey; COLOR_DARKBLUEGRAY
// below does have more blue.
inline constexpr platform::Color COLOR_BLUEGRAY{0.3098f, 0.3098f, 0.3098f, 1.0f};
inline constexpr platform::Color COLOR_DARKBLUEGRAY{0.1764706f, 0.1764706f, 0.22745098f, 1.0f};
inline constexpr platform::Color COLOR_LOCKEDTEXT{0.4667f, 0.4667f, 0.4862f, 1.0f};
// Three of the debuff colours repeat earlier ones: frozen equals COLOR_LEVEL, burned COLOR_ORANGE
// and poisoned COLOR_EVENT. Only decayed has values of its own.
inline constexpr platform::Color COLOR_RAID_DEBUFF_FROZEN{0.3294f, 0.7216f, 0.9804f, 1.0f};
inline constexpr platform::Color COLOR_RAID_DEBUFF_BURNED{1.0f, 0.6431f, 0.1922f, 1.0f};
inline constexpr platform::Color COLOR_RAID_DEBUFF_POISONED{0.5216f, 0.349f, 0.7529f, 1.0f};
inline constexpr platform::Color COLOR_RAID_DEBUFF_DECAYED{0.67f, 1.0f, 0.19f, 1.0f};
// An alpha of 0.8 leaves a fifth of what lies behind visible under normal blending.
inline constexpr platform::Color ACTIVE_SKILL_BLOCKED_COLOUR{0.1882353f, 0.09019608f, 0.0f, 0.8f};
inline constexpr platform::Color GLOBAL_RAID_ACTIVITY_FEED_TEXT_COLOR{0.6509804f, 0.6431373f,
                                                                      0.8745098f, 1.0f};
inline constexpr platform::Color COLOR_MASTER_TIER_PLATINUM{0.69803923f, 0.6901961f, 1.0f, 1.0f};
inline constexpr platform::Color COLOR_MASTER_TIER_GOLD{1.0f, 0.79607844f, 0.0f, 1.0f};
inline constexpr platform::Color COLOR_MASTER_TIER_SILVER{0.83137256f, 0.9529412f, 1.0f, 1.0f};
inline constexpr platform::Color COLOR_MASTER_TIER_BRONZE{1.0f, 0.5803922f, 0.34509805f, 1.0f};
inline constexpr platform::Color COLOR_MASTER_TIER_PARTICIPANT{0.7607843f, 0.7607843f, 0.7607843f,
                                                               1.0f};
// The UNHIGHLIGHTED tiers are darker colours with alpha still at 1, so the dimming does not depend
// on the background. The factor varies by channel: platinum goes from 178, 176, 255 to 82, 81,
// 130, so no single multiplier turns one set into the other.
inline constexpr platform::Color COLOR_MASTER_TIER_PLATINUM_UNHIGHLIGHTED{0.32156864f, 0.31764707f,
                                                                          0.50980395f, 1.0f};
inline constexpr platform::Color COLOR_MASTER_TIER_GOLD_UNHIGHLIGHTED{0.45882353f, 0.39607844f,
                                                                      0.20784314f, 1.0f};
inline constexpr platform::Color COLOR_MASTER_TIER_SILVER_UNHIGHLIGHTED{0.40784314f, 0.44313726f,
                                                                        0.50980395f, 1.0f};
inline constexpr platform::Color COLOR_MASTER_TIER_BRONZE_UNHIGHLIGHTED{0.45882353f, 0.34509805f,
                                                                        0.27058825f, 1.0f};
inline constexpr platform::Color COLOR_MASTER_TIER_PARTICIPANT_UNHIGHLIGHTED{0.3882353f, 0.3882353f,
                                                                             0.43529412f, 1.0f};
inline constexpr platform::Color COLOR_UNKNOWN_TEXT{0.15294118f, 0.15294118f, 0.21960784f, 1.0f};
inline constexpr platform::Color COLOR_VIP_ACTIVE_BADGE_BORDER{255 / 255.0f, 209 / 255.0f,
                                                               0 / 255.0f, 255 / 255.0f};
inline constexpr platform::Color COLOR_VIP_ACTIVE_BADGE_BACKGROUND{255 / 255.0f, 184 / 255.0f,
                                                                   0 / 255.0f, 255 / 255.0f};
inline constexpr platform::Color COLOR_VIP_ACTIVE_MARK_BORDER{255 / 255.0f, 237 / 255.0f,
                                                              0 / 255.0f, 255 / 255.0f};
// The mark's background is the badge's border colour, 255, 209, 0. Each constant holds its own
// copy, so the two have to be changed together to stay alike.
inline constexpr platform::Color COLOR_VIP_ACTIVE_MARK_BACKGROUND{255 / 255.0f, 209 / 255.0f,
                                                                  0 / 255.0f, 255 / 255.0f};
inline constexpr platform::Color COLOR_VIP_DISABLE_BADGE_BORDER{128 / 255.0f, 128 / 255.0f,
                                                                149 / 255.0f, 255 / 255.0f};
inline constexpr platform::Color COLOR_VIP_DISABLE_BADGE_BACKGROUND{99 / 255.0f, 99 / 255.0f,
                                                                    127 / 255.0f, 255 / 255.0f};
inline constexpr platform::Color COLOR_VIP_DISABLE_MARK_BORDER{216 / 255.0f, 216 / 255.0f,
                                                               227 / 255.0f, 255 / 255.0f};
inline constexpr platform::Color COLOR_VIP_DISABLE_MARK_BACKGROUND{156 / 255.0f, 156 / 255.0f,
                                                                   172 / 255.0f, 255 / 255.0f};
inline constexpr platform::Color COLOR_VIP_BENEFIT_TEXT_ACTIVE{255 / 255.0f, 255 / 255.0f,
                                                               255 / 255.0f, 255 / 255.0f};
// The same grey as COLOR_VIP_DISABLE_MARK_BACKGROUND.
inline constexpr platform::Color COLOR_VIP_BENEFIT_TEXT_DISABLE{156 / 255.0f, 156 / 255.0f,
                                                                172 / 255.0f, 255 / 255.0f};
inline constexpr platform::Color COLOR_VIP_BENEFIT_ICON_ACTIVE{255 / 255.0f, 255 / 255.0f,
                                                               255 / 255.0f, 255 / 255.0f};
// The disabled icon keeps white in its channels and drops alpha to 128 / 255, about 0.5. Used as a
// multiplying tint, that leaves the icon's own colours alone and only fades it, whereas the
// disabled text changes to a grey at full alpha.
inline constexpr platform::Color COLOR_VIP_BENEFIT_ICON_DISABLE{255 / 255.0f, 255 / 255.0f,
                                                                255 / 255.0f, 128 / 255.0f};
// The same yellow as COLOR_VIP_ACTIVE_MARK_BORDER; the disabled text likewise equals
// COLOR_VIP_DISABLE_MARK_BORDER.
inline constexpr platform::Color COLOR_VIP_BADGE_TEXT_ACTIVE{255 / 255.0f, 237 / 255.0f, 0 / 255.0f,
                                                             255 / 255.0f};
inline constexpr platform::Color COLOR_VIP_BADGE_TEXT_DISABLED{216 / 255.0f, 216 / 255.0f,
                                                               227 / 255.0f, 255 / 255.0f};
// 238, 202, 72 is EECA48, the colour of the tag COLORHEX_CLAN_CHAT_HIGHLIGHT.
inline constexpr platform::Color COLOR_VIP_TEXT_MAX{238 / 255.0f, 202 / 255.0f, 72 / 255.0f,
                                                    255 / 255.0f};
inline constexpr platform::Color COLOR_DAILY_REWARD_GREY{153 / 255.0f, 153 / 255.0f, 159 / 255.0f,
                                                         255 / 255.0f};
inline constexpr platform::Color COLOR_DAILY_REWARD_GREY_2{193 / 255.0f, 193 / 255.0f, 198 / 255.0f,
                                                           255 / 255.0f};
// The first two daily reward greys lean slightly to blue, while this one has less blue than red
// and green: 179 against 184.
inline constexpr platform::Color COLOR_DAILY_REWARD_GREY_3{184 / 255.0f, 184 / 255.0f, 179 / 255.0f,
                                                           255 / 255.0f};
// 128 / 255 is about 0.502, the nearest 8-bit step above one half.
inline constexpr platform::Color COLOR_ALPHA_50{255 / 255.0f, 255 / 255.0f, 255 / 255.0f,
                                                128 / 255.0f};

// The game-data documents that the server may replace, in update order.
inline constexpr std::array<std::string_view, 96> SERVER_INFO_FILES = {
    "AchievementInfo",
    "ActiveSkillInfo",
    "ActiveSkillMultiCastInfo",
    "AdChestInfo",
    "ArtifactInfo",
    "AvatarInfo",
    "AvatarFrameInfo",
    "ArtifactCostInfo",
    "ArtifactCostInfo_A",
    "BackgroundCycleInfo",
    "BackgroundInfo",
    "BonusInfo",
    "BuildGuideInfo",
    "ClanScrollInfo",
    "ChallengeTournamentArtifactPools",
    "ChallengeTournamentProgressionRewardInfo",
    "ChallengeTournamentRewardInfo",
    "ChallengeTournamentStartingInfo",
    "C_EquipmentInfo",
    "C_EquipmentEnhancementScalingInfo",
    "DailyAchievementInfo",
    "DailyRewardsInfo",
    "EndgamePetInfo",
    "EndgameSeasonRewardInfo",
    "EndgameSeasonArtifactCostInfo",
    "EndgameSeasonArtifactInfo",
    "EquipmentSetInfo",
    "FairyRewardTableInfo",
    "HelperImprovementsInfo",
    "HelperInfo",
    "HelperSkillInfo",
    "HolidayEventBombGameLevelInfo",
    "HolidayEventBombGameRewardInfo",
    "HolidayEventCurrencyAmounts",
    "HolidayEventTypeInfo",
    "HolidayEventGlobalRaidLevelInfo",
    "HolidayEventGlobalRaidRewardInfo",
    "HolidayEventGlobalRaidSoloContributionRewards",
    "HolidayEventGlobalRaidTargetZoneInfo",
    "HolidayEventGlobalRaidPartDestroyOrder",
    "LocalizationUpdateInfo",
    "MinigameEventQuestInfo",
    "MinigameClanPrestigeGameRewardInfo",
    "MinigameSoloPrestigeGameRewardInfo",
    "PanelVariantInfo",
    "PassiveSkillInfo",
    "PerkInfo",
    "PetInfo",
    "PetQuestLevelInfo",
    "PlayerImprovementsInfo",
    "PlayerTitleInfo",
    "ProfileBackgroundInfo",
    "TournamentRewardInfo",
    "QTEInfo",
    "RaidAreaInfo",
    "RaidCardLevelRewardInfo",
    "RaidEnemyInfo",
    "RaidEnemyEnchantmentInfo",
    "RaidFastCompletionBonusStagesInfo",
    "RaidLevelInfo",
    "RaidLoyaltyInfo",
    "RaidMasterTierFastCompletionBonusStagesInfo",
    "RaidMasterTierLevelInfo",
    "RaidMasterTierRewardInfo",
    "RaidPlayerInfo",
    "RaidResearchInfo",
    "RaidSkillCardCostInfo",
    "RaidSkillInfo",
    "RaidTicketBoostInfo",
    "SeasonRankingsInfo",
    "ServerVarsInfo",
    "ServerVarOverride",
    "SkillTreeInfo2.0",
    "ShopBundleInfo",
    "ShopDisplayInfo",
    "SoloRaidLevelInfo",
    "SoloRaidFarmingLevelInfo",
    "StickerInfo",
    "SuperChallengeTournamentRewardInfo",
    "SuperTournamentRewardInfo",
    "SupportInfo",
    "SummonLevelGorakCardRateInfo",
    "GorakCardInfo",
    "GorakCardUpgradeCostInfo",
    "GorakResearchInfo",
    "GorakSummonBannerInfo",
    "GorakSummonLevelCost",
    "GorakScalingInfo",
    "GorakScalingInfo_A",
    "GorakScalingInfo_B",
    "GorakScalingInfo_C",
    "TutorialEventInfo",
    "TutorialEventInfo_A",
    "TutorialEventInfo_B",
    "UpdateInfo",
    "VideoFairySpawnInfo",
};

// Addresses.
inline constexpr char SUPPORT_PAGE_URL[] = "https://www.skyrend-game.example/support";
// None of the addresses here ends in a slash, so a path added to one has to bring its own.
inline constexpr char PRIVACY_POLICY_URL[] = "https://www.skyrend-game.example/privacy";
inline constexpr char TERMS_OF_SERVICE_URL[] = "https://www.skyrend-game.example/tos";
inline constexpr char MERCH_STORE_URL[] = "https://store.skyrend-game.example";
// The default game server: the local server on its default port.
inline constexpr char SERVER_URL[] = "http://127.0.0.1:8780";
// Kept as text so that the trailing zero survives; a number would print as 1 in many formats.
inline constexpr char SERVER_API_VERSION[] = "1.0";

// Where recycled objects are parked, and a position far outside every view.
inline constexpr platform::Vector3 POS_OFF_SCREEN{-1000.0f, 0.0f, 0.0f};
// A different point from POS_OFF_SCREEN: x is +1000 instead of -1000, and y and z are moved as
// well. A test for one position does not recognise an object placed at the other.
inline constexpr platform::Vector3 POSITION_OFF_SCREEN{1000.0f, 1000.0f, 1000.0f};

// Stored preferences of the document update: 1 once synchronised, and the last sync date-time
// in its 64-bit form as decimal text.
inline constexpr char INFO_DOC_SYNCED_SAVE_STRING[] = "infoDocSaveString";
// Both strings are keys of data already stored on devices. Renaming one leaves the old value
// unread under its former name, and a lookup under the new name finds nothing.
inline constexpr char INFO_DOC_LAST_SYNCED_DATE[] = "infoDocLastSyncDate";

// Numbers, scene positions and drawing depths (larger is further back).
inline constexpr int DISPLAY_NAME_LENGTH_MIN = 2;
// Must not fall below DISPLAY_NAME_LENGTH_MIN, or no name length would fit the range.
inline constexpr int DISPLAY_NAME_LENGTH_MAX = 16;
inline constexpr int NOTIFICATION_COUNT = 3;
inline constexpr int LAYER_DEFAULT = 0;
inline constexpr int LAYER_HUD = 8;
inline constexpr int SCREEN_TARGET_PIXELS = 1080;
// With SCREEN_TARGET_PIXELS, 1080 / 100 is 10.8 units. Both constants are int, so one side has to
// be converted to float first, or the division gives 10.
inline constexpr int PIXELS_PER_UNIT = 100;
// A ratio of 3 to 4: 1080 by 1440 meets it exactly.
inline constexpr float MAX_ASPECT_RATIO = 0.75f;
// An int, so dividing by it drops the remainder: 12 / 5 gives 2, with 2 left over.
inline constexpr int STAGES_PER_WORLD = 5;
inline constexpr int TUTORIAL_PET_STAGE = 8;
inline constexpr int EQUIPMENT_EQUIPPED_COUNT = 5;
// 24 * 60 * 60. As an int, a product with a day count overflows 32 bits above 24,855 days, so
// longer spans need a 64-bit operand.
inline constexpr int SECONDS_PER_DAY = 86400;
inline constexpr int ASSET_BUNDLE_ALIVE_TIME = 10;
inline constexpr float ORTHO_DEFAULT = 9.598594665527344f;
// A squared distance, to be compared with dx * dx + dy * dy without a square root: an offset of
// (1, 1) gives 2, a real distance of about 1.41. Comparing it with a plain distance would widen
// the reach.
inline constexpr int SWIPE_COLLECT_SQR_DIST = 2;
inline constexpr int SWIPE_DAGGER_SQR_DIST = 1;
inline constexpr float RAID_DAMAGETEXT_LARGE_OFFSET_Y = 0.4f;
inline constexpr float RAID_DAMAGETEXT_LARGE_TEXTSIZE = 1.4f;
inline constexpr float FAIRY_X = 6.0f;
inline constexpr float FAIRY_Y = 7.5f;
inline constexpr float CLANSHIP_Y = 5.36f;
inline constexpr float HUD_Y = 100.0f;
// Despite its name this is a fraction and not a number out of 100: applied to a height of 1000 it
// gives 461.9.
inline constexpr float STAGE_GROUND_Y_PERCENTAGE = 0.4619f;
// The opposite of HUD_Y, which puts the two 200 units apart vertically.
inline constexpr float CLAN_DUNGEON_Y = -100.0f;
inline constexpr float DOOM_BACK_Z = 18.5f;
// Larger than the depths of monsters (4), helpers (2) and the player (-10), so the background lies
// behind them; DOOM_BACK_Z at 18.5 lies further back still.
inline constexpr float BACKGROUND_Z = 10.0f;
// A distance between depths and not a depth itself. One step towards the viewer from PANEL_BASE_Z
// is -60 - 5 = -65, the value of NOTIFICATION_Z.
inline constexpr float PANEL_DELTA_Z = 5.0f;
inline constexpr float MONSTER_Z = 4.0f;
inline constexpr float HELPER_Z = 2.0f;
// In front of the helpers at 2 but just behind the clan ship at -4, a gap of only 0.3, so a small
// change to either can swap their order.
inline constexpr float HELPER_FIRE_Z = -3.7f;
inline constexpr float CLAN_SHIP_Z = -4.0f;
inline constexpr float FAIRY_Z = -5.0f;
inline constexpr float CLAN_SHIP_CRATE_Z = -8.9f;
// Only 0.1 in front of the clan ship's crate at -8.9.
inline constexpr float EQUIPMENT_DROP_Z = -9.0f;
inline constexpr float HELPER_QTE_ORB = -9.5f;
inline constexpr float PLAYER_Z = -10.0f;
// Shares -10 with PLAYER_Z and CLAN_RAID_TAPPABLE_Z, so depth alone does not decide which of the
// three is drawn on top.
inline constexpr float DOOM_FRONT_Z = -10.0f;
inline constexpr float CLAN_RAID_TAPPABLE_Z = -10.0f;
inline constexpr float DAGGER_Z = -10.5f;
// An offset to add to DAGGER_Z, negative and so towards the viewer. Five steps take -10.5 to
// -11.0, which is PET_Z, so a longer row would reach past the pet.
inline constexpr float DAGGER_Z_SPREAD = -0.1f;
inline constexpr float PET_Z = -11.0f;
inline constexpr float GOBLIN_Z = -12.0f;
inline constexpr float COIN_DROP_Z = -16.0f;
// The same depth as COIN_DROP_Z, so the order between the two has to come from something else.
inline constexpr float HELPER_BUBBLE = -16.0f;
// The ground is nearer than the player, pets and dropped coins (-16), but behind flying coins
// (-21). Moving it changes which of these it covers.
inline constexpr float GROUND_Z = -20.0f;
inline constexpr float COIN_FLY_Z = -21.0f;
inline constexpr float TAP_PS_Z = -22.0f;
inline constexpr float CLAN_DUNGEON_Z = -25.0f;
inline constexpr float COIN_HUD_Z = -26.0f;
// One unit in front of COIN_HUD_Z, so the text stays readable over what is drawn there; the
// monster damage text follows one unit nearer.
inline constexpr float COIN_TEXT_Z = -27.0f;
inline constexpr float MONSTER_DAMAGE_TEXT_Z = -28.0f;
inline constexpr float CLAN_RAID_SKILL_Z = -32.0f;
inline constexpr float CLAN_RAID_TEXT_Z = -35.0f;
// Every scene depth above is larger than this, the nearest being CLAN_RAID_TEXT_Z at -35, so
// panels cover the scene. A new scene depth has to stay above -60 to keep that.
inline constexpr float PANEL_BASE_Z = -60.0f;
inline constexpr float NOTIFICATION_Z = -65.0f;
// Three panel steps from the base reach -60 - 15 = -75, still behind this; a fourth, at -80, would
// pass in front of it.
inline constexpr float CURRENCY_COUNTER_Z = -76.0f;
inline constexpr float SWIPE_Z = -85.0f;
// The smallest depth in the list, and so the one nearest the viewer.
inline constexpr float RAID_CARD_UPGRADE_BANNER_Z = -91.0f;

// Paths, file names, asset bundles and sprite names.
inline constexpr char GAME_DATA_PATH[] = "gamedata/";
inline constexpr char BOSS_INFO_DOC_PATH[] = "Documents/";
// Already includes the Documents folder and has no file extension, so joining it to
// BOSS_INFO_DOC_PATH would name the folder twice.
inline constexpr char HELPER_LAYOUT[] = "Documents/HelperLayout";
inline constexpr char PLAYER_LAYOUT[] = "Documents/PlayerLayout";
inline constexpr char RAID_ENEMY_LAYOUT[] = "Documents/RaidEnemyLayout";
// Folder paths such as this end in a slash and the extensions start with a dot, so folder, name
// and extension join without separators: "HelpersPNGs/" + "a" + ".png" gives HelpersPNGs/a.png.
inline constexpr char HELPERS_PNGS[] = "HelpersPNGs/";
inline constexpr char PLAYER_PNGS[] = "PlayerPNGs/";
inline constexpr char EXT_PNG[] = ".png";
inline constexpr char EXT_BYTES[] = ".bytes";
inline constexpr char EXT_TXT[] = ".txt";
// Neither this root nor the platform folders below contain a slash, so a path such as
// AssetBundles/Android needs one added between them.
inline constexpr char ASSET_BUNDLE_PATH_ROOT[] = "AssetBundles";
inline constexpr char ASSET_BUNDLE_PATH_ANDROID[] = "Android";
inline constexpr char ASSET_BUNDLE_PATH_IOS[] = "iOS";
inline constexpr char ASSET_BUNDLE_PATH_OSX[] = "OSX";
inline constexpr char ASSET_BUNDLE_PATH_WINDOWS[] = "Windows";
inline constexpr char ASSET_BUNDLE_PATH_MODIFIED[] = "Modified";
inline constexpr char ASSET_BUNDLE_AUDIO[] = "audio";
inline constexpr char ASSET_BUNDLE_LWF[] = "lwf";
// The value reads buttonDisable, while the next one reads buttonDisabledBig. Sprites are looked up
// by this text, so it has to stay as the asset spells it.
inline constexpr char BUTTON_DISABLED[] = "buttonDisable-9slice";
inline constexpr char BUTTON_DISABLED_BIG_9SLICE[] = "buttonDisabledBig-9slice";
// The name says 9SLICE but the value has no -9slice ending, so a sprite's kind cannot be told from
// its string alone.
inline constexpr char BUTTON_DISABLED_BROWN_9SLICE[] = "buttonDisabledBrown";
inline constexpr char BUTTON_DISABLED_BROWN_BIG_9SLICE[] = "buttonDisabledBrownBig-9slice";
inline constexpr char BUTTON_GREEN[] = "buttonGreen";
inline constexpr char BUTTON_GREEN_SMALL[] = "buttonGreenSmall";
inline constexpr char BUTTON_GREEN_BIG[] = "buttonGreenBig";
inline constexpr char BUTTON_GREEN_BIG_9SLICE[] = "buttonGreenBig-9slice";
inline constexpr char BUTTON_BLUE_SMALL[] = "buttonBlueSmall";
inline constexpr char BUTTON_BLUE_SMALL_9SLICE[] = "buttonBlueSmall-9slice";
inline constexpr char BUTTON_BLUE_9SLICE[] = "buttonBlue-9slice";
inline constexpr char BUTTON_BLUE_BIG[] = "buttonBlueBig";
inline constexpr char BUTTON_BLUE_BIG_9SLICE[] = "buttonBlueBig-9slice";
inline constexpr char BUTTON_ORANGE_SMALL[] = "buttonOrangeSmall";
inline constexpr char BUTTON_ORANGE_BIG_9SLICE[] = "buttonOrangeBig-9slice";
inline constexpr char BUTTON_ORANGE_2[] = "buttonOrange2";
// The reverse case: the value ends in -9slice, which the constant's name does not mention.
inline constexpr char BUTTON_LIGHT_PURPLE_SMALL[] = "buttonLightPurple-9slice";
inline constexpr char BUTTON_PURPLE_BIG[] = "ButtonPurpleBig";
// The two grey sprites put the colour first, grayButton, where most others start with button, so
// building a name from a colour and a size would miss them.
inline constexpr char BUTTON_GRAY_BIG[] = "grayButtonBig";
inline constexpr char BUTTON_GRAY_SMALL[] = "grayButtonSmall";
inline constexpr char BUTTON_SUPER_AT[] = "SuperButton";
inline constexpr char BUTTON_RED[] = "buttonRed";
inline constexpr char BUTTON_PURPLISH_GRAY[] = "buttonPurplishGrey";
inline constexpr char BUTTON_GRAY_ENABLED[] = "buttonGrayEnabled";
inline constexpr char BUTTON_LIGHT_GRAY_DISABLED[] = "buttonLightGrayDisabled";
inline constexpr char BUTTON_TEAL_BIG[] = "buttonTealBig";
// A bare sprite name and not a text tag. It does not follow the challenge query as
// TEXT_SPRITE_COIN() does: the code that uses it has to choose between this and coinIconCT itself.
inline constexpr char COIN_REGULAR_SPRITE[] = "coinIcon";
inline constexpr char COIN_CHALLENGE_TOURNAMENT_SPRITE[] = "coinIconCT";
inline constexpr char COIN_RADEDUVOZE_SPRITE[] = "coinIconRadeduvoze";
inline constexpr char COIN_SPECIAL_BASE_SPRITE[] = "DropCoins";
// An asset bundle name like ASSET_BUNDLE_AUDIO and ASSET_BUNDLE_LWF above, not a sprite.
inline constexpr char ASSET_BUNDLE_PREFABS[] = "prefabs";

}  // namespace ZVConst
