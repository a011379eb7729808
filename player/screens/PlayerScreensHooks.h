#pragma once
// What the player's screens (the player tab, the sword master row, the statistics panel, the HUD
// statistics strip and the calculator) read of the subsystems above them. Each owner fills its
// slots while it lives; every default is the game without that owner: nothing killed, no
// heroes, no skill or perk running, no pets, no clan, no prestige yet, no season, no achievements
// or announcements (their counters stay hidden), and a tap that goes nowhere. The current stage,
// its change, the prestige count and the season are asked and heard directly
// (foundation/GameFacts.h, foundation/GameEvents.h).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "player/bonus/BonusType.h"

struct PlayerScreensHooks : HookSlots<PlayerScreensHooks> {
  using Action = std::function<void()>;
  using Connect = std::function<platform::Connection(Action)>;
  static platform::Connection NoEvent(Action) { return {}; }

  // ---- the battle's stage logic controller (the stage itself is GameFacts) ----
  SKYREND_SLOT(battle, enemyKillCount, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(battle, monstersPerStage, std::function<int()>) = [] { return 10; };
  // Whether the battle has a current stage logic (the splash-skip rows need one).
  SKYREND_SLOT(battle, hasStageLogic, std::function<bool()>) = [] { return false; };
  // The skip counts of the current stage logic for a damage type (its DamageType value).
  SKYREND_SLOT(battle, gorakSkip, std::function<int(int damageType)>) = [](int) { return 0; };
  SKYREND_SLOT(battle, stageSkip, std::function<int(int damageType)>) = [](int) { return 0; };
  // Every hit dealt to a monster: (damage, DamageType value).
  SKYREND_SLOT(battle, connectDamageDealtToMonster,
               std::function<platform::Connection(std::function<void(const ZVDouble&, int)>)>) =
      [](std::function<void(const ZVDouble&, int)>) { return platform::Connection{}; };

  // ---- the sword master's attacks on the battlefield ----
  // One tap on the current monster, as a battlefield tap at the world origin.
  SKYREND_SLOT(battle, playerTap, Action) = [] {};
  SKYREND_SLOT(battle, heavenlyStrikeDPS, std::function<ZVDouble()>) = [] { return ZVDouble(); };
  SKYREND_SLOT(battle, heavenlyStrikeDamage, std::function<ZVDouble()>) = [] {
    return ZVDouble();
  };
  SKYREND_SLOT(battle, shadowCloneDPS, std::function<ZVDouble()>) = [] { return ZVDouble(); };
  SKYREND_SLOT(battle, cachedShadowCloneDamage, std::function<ZVDouble()>) = [] {
    return ZVDouble();
  };
  SKYREND_SLOT(battle, daggerDamage, std::function<ZVDouble()>) = [] { return ZVDouble(); };
  SKYREND_SLOT(battle, goldGunDamage, std::function<ZVDouble()>) = [] { return ZVDouble(); };

  // ---- heroes ----
  // All heroes' DPS with their attack rate and enhancements, not converted.
  SKYREND_SLOT(heroes, helperDPS, std::function<ZVDouble()>) = [] { return ZVDouble(); };
  SKYREND_SLOT(heroes, totalHelperLevels, std::function<int()>) = [] { return 0; };
  // The inspired heroes' weakening multiplier for a DamageType value (Tap or Helper).
  SKYREND_SLOT(heroes, enhancedWeakenMultiplier, std::function<double(int damageType)>) =
      [](int) { return 1.0; };

  // ---- skills and perks ----
  SKYREND_SLOT(skills, isCritBoostActive, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(skills, isHelperBoostActive, std::function<bool()>) = [] { return false; };
  // The Doom perk.
  SKYREND_SLOT(skills, isDoomActive, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(skills, burstDamageSkillLevel, std::function<int()>) = [] { return 0; };
  // Any skill's status or level, a perk or the gold gun's mode changed.
  SKYREND_SLOT(skills, connectCombatStatsChanged, Connect) = NoEvent;
  // What new active skills and newly unlocked spells add to the player tab's count, and its
  // change.
  SKYREND_SLOT(skills, newSkillsAndSpells, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(skills, connectNewSkillsOrSpellsChanged, Connect) = NoEvent;

  // ---- pets and the clan ----
  SKYREND_SLOT(pets, totalPetLevels, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(pets, petDPS, std::function<ZVDouble()>) = [] { return ZVDouble(); };
  SKYREND_SLOT(pets, petDamage, std::function<ZVDouble()>) = [] { return ZVDouble(); };
  SKYREND_SLOT(pets, startedGivingPets, std::function<bool()>) = [] { return false; };
  // A pet's damage changed.
  SKYREND_SLOT(pets, connectPetDamageChanged, Connect) = NoEvent;
  SKYREND_SLOT(clan, hasClan, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(clan, clanShipDPS, std::function<ZVDouble()>) = [] { return ZVDouble(); };
  SKYREND_SLOT(clan, clanShipAttackDamage, std::function<ZVDouble()>) = [] { return ZVDouble(); };

  // ---- equipment ----
  // The primary bonus of the equipped Slash item; none when nothing is equipped there.
  SKYREND_SLOT(equipment, slashPrimaryBonus, std::function<std::optional<BonusType>()>) = [] {
    return std::optional<BonusType>();
  };
  SKYREND_SLOT(equipment, connectEquipmentBonusRefreshed, Connect) = NoEvent;

  // ---- prestige, artifacts and the time away (the prestige count is GameFacts) ----
  SKYREND_SLOT(prestige, hasPrestigedBefore, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(prestige, relicsFromPrestige, std::function<ZVDouble()>) = [] { return ZVDouble(); };
  SKYREND_SLOT(prestige, seasonalRelicsFromPrestige, std::function<ZVDouble()>) = [] {
    return ZVDouble();
  };
  SKYREND_SLOT(prestige, additiveRelicMultiplier, std::function<double()>) = [] { return 0.0; };
  SKYREND_SLOT(prestige, nextPrestigeStartingStage, std::function<int()>) = [] { return 1; };
  SKYREND_SLOT(artifacts, lifetimeRelics, std::function<ZVDouble()>) = [] { return ZVDouble(); };
  // The relic counter sparkles when an artifact can be bought or enchanted (seasonal or not).
  SKYREND_SLOT(artifacts, artifactAffordable, std::function<bool(bool seasonal)>) = [](bool) {
    return false;
  };
  SKYREND_SLOT(artifacts, connectArtifactsChanged,
               std::function<platform::Connection(std::function<void(bool seasonal)>)>) =
      [](std::function<void(bool)>) { return platform::Connection{}; };
  SKYREND_SLOT(prestige, inactiveMaxStage, std::function<double()>) = [] { return 0.0; };
  SKYREND_SLOT(prestige, sneakCount, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(prestige, secondsToMaxStageOnSilentMarch, std::function<double(int fromStage)>) =
      [](int) { return 0.0; };
  // The stage an active tournament reported; none outside one.
  SKYREND_SLOT(tournaments, tournamentProgressReported, std::function<std::optional<double>()>) =
      [] { return std::optional<double>(); };

  // ---- achievements and the collections ----
  // The progress of an achievement type by name ("CollectGold", "TapCount", ...) as a big number
  // (gold outgrows a double); none when the achievement model has no such entry.
  SKYREND_SLOT(achievements, achievementProgress,
               std::function<std::optional<ZVDouble>(const std::string& type)>) =
      [](const std::string&) { return std::optional<ZVDouble>(); };
  SKYREND_SLOT(achievements, dailyAchievementCollectedCount, std::function<double()>) = [] {
    return 0.0;
  };
  SKYREND_SLOT(tome, gorakSummonLevel, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(tome, gorakCardsLevel, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(tome, gorakSoulsCollected, std::function<int()>) = [] { return 0; };
  // The spawn chance of a special Gorak class ("Hayst", "Kratos").
  SKYREND_SLOT(battle, specialGorakSpawnChance,
               std::function<float(const std::string& monsterClass)>) =
      [](const std::string&) { return 0.0f; };
  // The player's season badges that count (non-participant badges and badges without a bonus
  // record left out), in list order.
  struct SeasonBadge {
    int rank = 0;
    std::string rankLocName;  // the rank's "SEASON_RANK_NAME_" suffix
    std::string bonusId;
    BonusType bonusType = BonusType::None;
  };
  SKYREND_SLOT(events, seasonBadges, std::function<std::vector<SeasonBadge>()>) = [] {
    return std::vector<SeasonBadge>();
  };

  // ---- the achievements and announcements buttons of the player tab ----
  // Opens the achievement panel at a tab (-1 for its default one), or the announcements.
  SKYREND_SLOT(achievements, openAchievementPanel, std::function<void(int tab)>) = [](int) {};
  SKYREND_SLOT(telemetry, openAnnouncementPanel, Action) = [] {};
  SKYREND_SLOT(achievements, hasUnlockedDailyAchievements, std::function<bool()>) = [] {
    return false;
  };
  SKYREND_SLOT(achievements, hasNewDailyAchievements, std::function<bool()>) = [] {
    return false;
  };
  SKYREND_SLOT(achievements, milestoneNotifications, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(achievements, collectableDailyAchievements, std::function<int()>) = [] {
    return 0;
  };
  SKYREND_SLOT(achievements, collectableProgressionAchievements, std::function<int()>) = [] {
    return 0;
  };
  SKYREND_SLOT(telemetry, announcementNotifications, std::function<int()>) = [] { return 0; };
  // Any achievement or daily achievement updated, or the new-daily flag changed.
  SKYREND_SLOT(achievements, connectAchievementsUpdated, Connect) = NoEvent;
  // The player joined, left or changed clan.
  SKYREND_SLOT(clan, connectClanChanged, Connect) = NoEvent;
  SKYREND_SLOT(telemetry, connectAnnouncementInfoUpdated, Connect) = NoEvent;

  // ---- the account and the profile ----
  SKYREND_SLOT(startup, displayName, std::function<std::string()>) = [] { return std::string(); };
  SKYREND_SLOT(profile, playerTitle, std::function<std::string()>) = [] { return std::string(); };
  // Any unseen avatar, frame, profile background or title.
  SKYREND_SLOT(profile, hasNewCosmetics, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(profile, connectCosmeticsChanged, Connect) = NoEvent;
  // The display name changed; the profile (name, title, looks) was edited.
  SKYREND_SLOT(startup, connectProfileChanged, Connect) = NoEvent;
  SKYREND_SLOT(startup, connectProfileEdited, Connect) = NoEvent;
  SKYREND_SLOT(profile, openOwnProfile, Action) = [] {};
  // The sword master row's portrait: the current avatar (its AvatarID as a number) and its
  // increment count, the sprite named for an avatar (empty keeps the row's own picture), the
  // equipped frame (0 for none) and its drawing, and their changes. Without the profile there
  // is one plain portrait and no frame.
  SKYREND_SLOT(profile, currentAvatar, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(profile, currentAvatarIncrementCount, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(profile, avatarSpriteString, std::function<std::string(int avatar)>) = [](int) {
    return std::string();
  };
  SKYREND_SLOT(profile, equippedAvatarFrame, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(profile, setAvatarFrameSprite, std::function<void(platform::Sprite*, int frame)>) =
      [](platform::Sprite* sprite, int frame) {
        if (sprite) sprite->gameObject()->SetActive(frame != 0);
      };
  SKYREND_SLOT(profile, connectAvatarChanged,
               std::function<platform::Connection(std::function<void(int avatar)>)>) =
      [](std::function<void(int)>) { return platform::Connection{}; };
  SKYREND_SLOT(profile, connectAvatarIncrementCountChanged,
               std::function<platform::Connection(std::function<void(int avatar, int count)>)>) =
      [](std::function<void(int, int)>) { return platform::Connection{}; };
  SKYREND_SLOT(profile, connectEquippedAvatarFrameChanged,
               std::function<platform::Connection(std::function<void(int frame)>)>) =
      [](std::function<void(int)>) { return platform::Connection{}; };

  // ---- the skill tree ----
  // The unlock cost of the cheapest talent of the parsed active list (ids from 0); none when
  // there is no such talent.
  SKYREND_SLOT(skilltree, cheapestTalentCost, std::function<std::optional<int>()>) = [] {
    return std::optional<int>();
  };
  SKYREND_SLOT(tutorials, isSkillPointTutorialActive, std::function<bool()>) = [] {
    return false;
  };
  // Opens the skill-tree panel with no talent selected.
  SKYREND_SLOT(skilltree, openSkillTree, Action) = [] {};

  // ---- the player tab's other counters ----
  // What, outside a challenge tournament, new cosmetics, milestones, announcements, achievements
  // and the deck builder add to the player tab's notification count (the skill-tree marker is
  // the tab's own, the new skills and spells are above), and their change.
  SKYREND_SLOT(profile, playerTabNotifications, std::function<int()>) = [] { return 0; };
  // The deck button's share of that count: 1 while its new or notification icon shows.
  SKYREND_SLOT(raid, deckBuilderNotifications, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(profile, connectPlayerTabNotificationsChanged, Connect) = NoEvent;
};
