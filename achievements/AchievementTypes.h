/*
 * Each list macro pairs a member name with a fixed number, and ZV_ENUM turns the list into an enum
 * whose entries can be looked up by name. ParseExactEnum walks that table to turn text from a
 * document into a member, as the login calendar does with its reward types. None is -1 in the
 * daily list but 0 in the milestone list, so a zero means KillGorak in the first and no objective
 * in the second.
 */
#pragma once
// The achievement enumerations. Their member names are save-key prefixes, icon names, text ids
// and, for the daily and milestone types, the names the server sends and receives.
#include "foundation/EnumNames.h"

// Renaming a member changes the keys built from it: the synced tiers hold "HelperDPStier", which
// is HelperDPS followed by "tier", so a new name would no longer find the value stored under the
// old one.
#define ACHIEVEMENT_TYPE_MEMBERS(X)                                                          \
  X(MonsterKill, 0) X(BossKill, 1) X(Radeduvoze, 2) X(CollectGold, 3) X(ReachStage, 4)       \
  X(CollectRelics, 5) X(OwnArtifacts, 6) X(HelperDPS, 7) X(TapCount, 8) X(PrestigeCount, 9)  \
  X(HelperLevels, 10) X(FairyCount, 11) X(CriticalCount, 12) X(JumpAttackCount, 13)          \
  X(ParticipatedTournament, 14) X(PetLevel, 15) X(EquipmentCollected, 16)                    \
  X(TotalSkillPoints, 17) X(Glowkin, 18) X(UnlockHeroes, 19) X(Weapons, 20) X(Perk, 21)      \
  X(ChestTokens, 22)
ZV_ENUM(AchievementType, ACHIEVEMENT_TYPE_MEMBERS)

#define ACHIEVEMENT_STATUS_MEMBERS(X) \
  X(Unavailable, 0) X(InProgress, 1) X(ToBeCollected, 2) X(Completed, 3)
ZV_ENUM(AchievementStatus, ACHIEVEMENT_STATUS_MEMBERS)

#define DAILY_ACHIEVEMENT_TYPE_MEMBERS(X)                                                    \
  X(None, -1) X(KillGorak, 0) X(KillGorakBoss, 1) X(KillRadeduvoze, 2) X(Tap, 3)             \
  X(FairyReward, 4) X(Pet, 5) X(PetLightning, 6) X(ActiveSkill, 7) X(CriticalStrike, 8)      \
  X(DiamondFairies, 9) X(ClanQuest, 10) X(PetLevels, 11) X(CollectedEquipment, 12)           \
  X(UniqueArtifacts, 13) X(ClickFairies, 14) X(Prestiges, 15) X(ClanDungeonPanel, 16)        \
  X(SoldEquipment, 17) X(WatchVideos, 18) X(SoloRaidAttacks, 19) X(PerkFairy, 20)            \
  X(DailyEquipment, 21)
ZV_ENUM(DailyAchievementType, DAILY_ACHIEVEMENT_TYPE_MEMBERS)

#define MILESTONE_OBJECTIVE_TYPE_MEMBERS(X)                                                  \
  X(None, 0) X(CollectXEggs, 1) X(CollectXEquipment, 2) X(CollectXCraftingShards, 3)         \
  X(CollectXHeroWeapons, 4) X(CollectXSkillPoints, 5) X(CollectXWildcards, 6)                \
  X(UsePerk_ManaPotion, 7) X(UsePerk_DoubleDamage, 8) X(UsePerk_PowerOfSwipe, 9)             \
  X(UsePerk_Doom, 10) X(UsePerk_MakeItRain, 11) X(UsePerk_ClanMakeItRain, 12)                \
  X(PrestigeXTimes, 13) X(OwnXTotalArtifacts, 14) X(BeInAClan, 15) X(ReachStageX, 16)        \
  X(TapXFairies, 17) X(KillXGoraks, 18) X(KillXBosses, 19) X(TapXTimes, 20)                  \
  X(GetXCriticalHits, 21) X(UseBurstDamageXTimes, 22)
ZV_ENUM(MilestoneObjectiveType, MILESTONE_OBJECTIVE_TYPE_MEMBERS)

#define DAILY_REWARD_PRIZE_TYPE_MEMBERS(X)                                                   \
  X(MONSTER_GOLD, 0) X(DIAMONDS, 1) X(EQUIPMENT, 2) X(EGG, 3) X(PERK, 4) X(HELPER_WEAPON, 5) \
  X(MAKE_IT_RAIN, 6) X(SKILL_POINT, 7) X(CHEST_TOKEN, 8) X(EQUIPMENT_SHARDS, 9)              \
  X(SKILL_RESET_TOKEN, 10)
ZV_ENUM(DailyRewardPrizeType, DAILY_REWARD_PRIZE_TYPE_MEMBERS)

#define DAILY_REWARD_STATE_MEMBERS(X) \
  X(CAN_COLLECT_TODAY, 0) X(COLLECTED_TODAY, 1) X(MISSED_COLLECT_RESET, 2) X(ERROR, 3)
ZV_ENUM(DailyRewardState, DAILY_REWARD_STATE_MEMBERS)

// A member by its exact name (case matters, as the server and the saves spell them).
template <NamedEnum E>
bool ParseExactEnum(std::string_view text, E& out) {
  // The null pointer is never read; its type alone selects the table that belongs to E.
  for (const EnumEntry<E>& entry : ZvEnumTable(static_cast<E*>(nullptr)).entries) {
    // Whole-string comparison: "TapCount" matches, while "tapcount" or "TapCount " does not.
    if (entry.name == text) {
      out = entry.value;
      return true;
    }
  }
  // On failure `out` is left untouched, so the caller keeps the value it started with; a
  // DailyRewardInfo with an unknown reward type stays at its DIAMONDS default.
  return false;
}
