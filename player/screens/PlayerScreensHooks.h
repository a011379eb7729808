#pragma once
// What the player's screens (the player tab, the sword master row, the statistics panel, the HUD
// statistics strip and the calculator) read of the subsystems above them. Each owner fills its
// slots while it lives; every default is the game without that owner: stage 1 with nothing
// killed, no heroes, no skill or perk running, no pets, no clan, no prestige yet, no season, no
// achievements or announcements (their counters stay hidden), and a tap that goes nowhere.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "player/bonus/BonusType.h"

struct PlayerScreensHooks : HookSlots<PlayerScreensHooks> {
  using Action = std::function<void()>;
  using Connect = std::function<platform::Connection(Action)>;
  static platform::Connection NoEvent(Action) { return {}; }

  // ---- the battle's stage logic controller ----
  std::function<int()> currentStage = [] { return 1; };
  std::function<int()> enemyKillCount = [] { return 0; };
  std::function<int()> monstersPerStage = [] { return 10; };
  // Whether the battle has a current stage logic (the splash-skip rows need one).
  std::function<bool()> hasStageLogic = [] { return false; };
  // The skip counts of the current stage logic for a damage type (its DamageType value).
  std::function<int(int damageType)> gorakSkip = [](int) { return 0; };
  std::function<int(int damageType)> stageSkip = [](int) { return 0; };
  // Every hit dealt to a monster: (damage, DamageType value).
  std::function<platform::Connection(std::function<void(const ZVDouble&, int)>)>
      connectDamageDealtToMonster =
          [](std::function<void(const ZVDouble&, int)>) { return platform::Connection{}; };
  Connect connectStageChanged = NoEvent;

  // ---- the sword master's attacks on the battlefield ----
  // One tap on the current monster, as a battlefield tap at the world origin.
  Action playerTap = [] {};
  std::function<ZVDouble()> heavenlyStrikeDPS = [] { return ZVDouble(); };
  std::function<ZVDouble()> heavenlyStrikeDamage = [] { return ZVDouble(); };
  std::function<ZVDouble()> shadowCloneDPS = [] { return ZVDouble(); };
  std::function<ZVDouble()> cachedShadowCloneDamage = [] { return ZVDouble(); };
  std::function<ZVDouble()> daggerDamage = [] { return ZVDouble(); };
  std::function<ZVDouble()> goldGunDamage = [] { return ZVDouble(); };

  // ---- heroes ----
  // All heroes' DPS with their attack rate and enhancements, not converted.
  std::function<ZVDouble()> helperDPS = [] { return ZVDouble(); };
  std::function<int()> totalHelperLevels = [] { return 0; };
  // The inspired heroes' weakening multiplier for a DamageType value (Tap or Helper).
  std::function<double(int damageType)> enhancedWeakenMultiplier = [](int) { return 1.0; };

  // ---- skills and perks ----
  std::function<bool()> isCritBoostActive = [] { return false; };
  std::function<bool()> isHelperBoostActive = [] { return false; };
  std::function<bool()> isDoomActive = [] { return false; };
  std::function<int()> burstDamageSkillLevel = [] { return 0; };
  // Any skill's status or level, a perk, a pet's damage or the gold gun's mode changed.
  Connect connectCombatStatsChanged = NoEvent;

  // ---- pets and the clan ----
  std::function<int()> totalPetLevels = [] { return 0; };
  std::function<ZVDouble()> petDPS = [] { return ZVDouble(); };
  std::function<ZVDouble()> petDamage = [] { return ZVDouble(); };
  std::function<bool()> startedGivingPets = [] { return false; };
  std::function<bool()> hasClan = [] { return false; };
  std::function<ZVDouble()> clanShipDPS = [] { return ZVDouble(); };
  std::function<ZVDouble()> clanShipAttackDamage = [] { return ZVDouble(); };

  // ---- equipment ----
  // The primary bonus of the equipped Slash item; none when nothing is equipped there.
  std::function<std::optional<BonusType>()> slashPrimaryBonus = [] {
    return std::optional<BonusType>();
  };
  Connect connectEquipmentBonusRefreshed = NoEvent;

  // ---- prestige, artifacts and the time away ----
  std::function<int()> prestigeCount = [] { return 0; };
  std::function<bool()> hasPrestigedBefore = [] { return false; };
  std::function<ZVDouble()> relicsFromPrestige = [] { return ZVDouble(); };
  std::function<ZVDouble()> seasonalRelicsFromPrestige = [] { return ZVDouble(); };
  std::function<double()> additiveRelicMultiplier = [] { return 0.0; };
  std::function<int()> nextPrestigeStartingStage = [] { return 1; };
  std::function<ZVDouble()> lifetimeRelics = [] { return ZVDouble(); };
  // The relic counter sparkles when an artifact can be bought or enchanted (seasonal or not).
  std::function<bool(bool seasonal)> artifactAffordable = [](bool) { return false; };
  std::function<platform::Connection(std::function<void(bool seasonal)>)> connectArtifactsChanged =
      [](std::function<void(bool)>) { return platform::Connection{}; };
  std::function<bool()> isPlayerSeasonActive = [] { return false; };
  std::function<double()> inactiveMaxStage = [] { return 0.0; };
  std::function<int()> sneakCount = [] { return 0; };
  std::function<double(int fromStage)> secondsToMaxStageOnSilentMarch = [](int) { return 0.0; };
  // The stage an active tournament reported; none outside one.
  std::function<std::optional<double>()> tournamentProgressReported = [] {
    return std::optional<double>();
  };

  // ---- achievements and the collections ----
  // The progress of an achievement type by name ("CollectGold", "TapCount", ...); none when the
  // achievement model has no such entry.
  std::function<std::optional<ZVDouble>(const std::string& type)> achievementProgress =
      [](const std::string&) { return std::optional<ZVDouble>(); };
  std::function<double()> dailyAchievementCollectedCount = [] { return 0.0; };
  std::function<int()> gorakSummonLevel = [] { return 0; };
  std::function<int()> gorakCardsLevel = [] { return 0; };
  std::function<int()> gorakSoulsCollected = [] { return 0; };
  // The spawn chance of a special Gorak class ("Hayst", "Kratos").
  std::function<float(const std::string& monsterClass)> specialGorakSpawnChance =
      [](const std::string&) { return 0.0f; };
  // The player's season badges that count (non-participant badges and badges without a bonus
  // record left out), in list order.
  struct SeasonBadge {
    int rank = 0;
    std::string rankLocName;  // the rank's "SEASON_RANK_NAME_" suffix
    std::string bonusId;
    BonusType bonusType = BonusType::None;
  };
  std::function<std::vector<SeasonBadge>()> seasonBadges = [] {
    return std::vector<SeasonBadge>();
  };

  // ---- the achievements and announcements buttons of the player tab ----
  // Opens the achievement panel at a tab (-1 for its default one), or the announcements.
  std::function<void(int tab)> openAchievementPanel = [](int) {};
  Action openAnnouncementPanel = [] {};
  std::function<bool()> hasUnlockedDailyAchievements = [] { return false; };
  std::function<bool()> hasNewDailyAchievements = [] { return false; };
  std::function<int()> milestoneNotifications = [] { return 0; };
  std::function<int()> collectableDailyAchievements = [] { return 0; };
  std::function<int()> collectableProgressionAchievements = [] { return 0; };
  std::function<int()> announcementNotifications = [] { return 0; };
  // Any achievement or daily achievement updated, or the new-daily flag changed.
  Connect connectAchievementsUpdated = NoEvent;
  // The player joined, left or changed clan.
  Connect connectClanChanged = NoEvent;
  Connect connectAnnouncementInfoUpdated = NoEvent;

  // ---- the profile ----
  std::function<std::string()> displayName = [] { return std::string(); };
  std::function<std::string()> playerTitle = [] { return std::string(); };
  // Any unseen avatar, frame, profile background or title.
  std::function<bool()> hasNewCosmetics = [] { return false; };
  Connect connectCosmeticsChanged = NoEvent;
  // The display name changed; the profile (name, title, looks) was edited.
  Connect connectProfileChanged = NoEvent;
  Connect connectProfileEdited = NoEvent;
  Action openOwnProfile = [] {};

  // ---- the skill tree ----
  // The unlock cost of the cheapest talent of the parsed active list (ids from 0); none when
  // there is no such talent.
  std::function<std::optional<int>()> cheapestTalentCost = [] { return std::optional<int>(); };
  std::function<bool()> isSkillPointTutorialActive = [] { return false; };
  // Opens the skill-tree panel with no talent selected.
  Action openSkillTree = [] {};

  // ---- the player tab's other counters ----
  // What new skills and spells, cosmetics, milestones, announcements, achievements and the deck
  // builder add to the player tab's notification count (the skill-tree marker is the tab's own).
  std::function<int()> playerTabNotifications = [] { return 0; };
  Connect connectPlayerTabNotificationsChanged = NoEvent;
};
