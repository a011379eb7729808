#pragma once
// What the skills ask of the subsystems above them (the skill tree, pets, clans, ads, the
// challenge tournament, the shop, the screens and effects). Each owner fills its slots while it
// lives; the defaults are the game without that owner: no talents, one pet or none, no clan, no
// tournament, and effects that do nothing. The load chain, the stage, the prestige moments, the
// talents' state and the achievements are shared facts (foundation/LoadChain.h, GameEvents.h,
// GameFacts.h).
#include <functional>
#include <string>
#include <string_view>

#include "foundation/HookSlots.h"
#include "platform/core/Event.h"
#include "ui/UiAudio.h"

struct SkillHooks : HookSlots<SkillHooks> {
  using Action = std::function<void()>;
  using Connect = std::function<platform::Connection(Action)>;
  static platform::Connection NoEvent(Action) { return {}; }

  // The first load since the program started (running skills end then).
  SKYREND_SLOT(startup, isFirstGameLoad, std::function<bool()>) = [] { return true; };

  // Rewarded videos starting and closing (any placement).
  SKYREND_SLOT(fairies, connectRewardedVideoStarted, Connect) = NoEvent;
  SKYREND_SLOT(fairies, connectRewardedVideoClosed, Connect) = NoEvent;
  // The video perk's ad is skipped (VIP level or season pass).
  SKYREND_SLOT(shop, canSkipVideoAllDamageAd, std::function<bool()>) = [] { return false; };

  // Skill tree: the reset and a talent change (by name).
  SKYREND_SLOT(skilltree, connectSkillTreeReset, Connect) = NoEvent;
  SKYREND_SLOT(skilltree, connectSkillTreeSkillChanged,
               std::function<platform::Connection(std::function<void(const std::string&)>)>) =
      [](std::function<void(const std::string&)>) { return platform::Connection{}; };

  // Pets and clans.
  SKYREND_SLOT(pets, unlockedPetCount, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(pets, totalPetLevels, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(pets, connectTotalPetLevelsChanged, Connect) = NoEvent;
  SKYREND_SLOT(pets, connectPetsSynced, Connect) = NoEvent;
  SKYREND_SLOT(clan, isInClan, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(clan, connectClanJoinedOrLeft, Connect) = NoEvent;
  // The prestige record: the highest stage a prestige was made at, and the stage a run starts.
  SKYREND_SLOT(prestige, maxPrestigeStageCount, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(prestige, prestigeStartingStage, std::function<int()>) = [] { return 1; };

  // Account totals the passive skills level from, beyond the player model's own.
  SKYREND_SLOT(raid, raidCardsSpentServer, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(raid, connectRaidCardLevelUp, Connect) = NoEvent;
  SKYREND_SLOT(tournaments, challengePassiveStartingLevel,
               std::function<int(std::string_view passiveSkill)>) = [](std::string_view) {
    return 0;
  };
  SKYREND_SLOT(tournaments, connectChallengeInfoUpdated, Connect) = NoEvent;
  SKYREND_SLOT(shop, isAutoLevelPassiveSkillUnlocked, std::function<bool()>) = [] {
    return false;
  };
  // The dialog that explains silent march the first time it can be taken.
  SKYREND_SLOT(skills, openSilentMarchExplanation, Action) = [] {};

  // The periodic player sync, asked for again after a reply the client cannot trust.
  SKYREND_SLOT(startup, requestPlayerResync, Action) = [] {};
  // The account's cached player profile is out of date (a clan crate was sent).
  SKYREND_SLOT(startup, markProfileCacheInvalid, Action) = [] {};

  // Analytics of a cast.
  SKYREND_SLOT(telemetry, logActiveSkill, std::function<void(std::string_view skill)>) =
      [](std::string_view) {};
  // The data-warehouse records of a skill: a first cast from its button, and the levels one
  // purchase took it from and to.
  SKYREND_SLOT(telemetry, sendActiveSkillUse, std::function<void(std::string_view skill)>) =
      [](std::string_view) {};
  SKYREND_SLOT(telemetry, queueActiveSkillLevelUp,
               std::function<void(std::string_view skill, int from, int to)>) =
      [](std::string_view, int, int) {};
  // Analytics of the diamonds a perk cost: the amount and the perk's name.
  SKYREND_SLOT(telemetry, logPerkDiamondsSpent, std::function<void(int cost, std::string_view perk)>) =
      [](int, std::string_view) {};

  // What using a perk sets off elsewhere: the make-it-rain fairies, a crate on the clan ship and
  // the crate avatars.
  SKYREND_SLOT(fairies, spawnMakeItRainFairies, Action) = [] {};
  SKYREND_SLOT(clan, addClanCrate, Action) = [] {};
  SKYREND_SLOT(profile, unlockCrateAvatars, Action) = [] {};
};

// An interface or effect sound of the skills, by name ("FireSwordStart", "MakeItRain").
inline void PlaySkillSound(std::string_view sound) {
  UiAudio::Get().playSound(std::string(sound), "SoundEffects", 1.0f);
}
