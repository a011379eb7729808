#pragma once
// What the skills ask of the subsystems above them (the load chain, the skill tree, pets, clans,
// ads, the challenge tournament, the screens and effects). Each owner fills its slots while it
// lives; the defaults are the game without that owner: no events, no talents, one pet or none,
// no clan, no tournament, and effects that do nothing.
#include <functional>
#include <string>
#include <string_view>

#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "player/model/PlayerModel.h"

struct SkillHooks : HookSlots<SkillHooks> {
  using Action = std::function<void()>;
  using Connect = std::function<platform::Connection(Action)>;
  static platform::Connection NoEvent(Action) { return {}; }

  // The load chain: the save file has been read; the seconds spent away.
  Connect connectSaveFileLoaded = NoEvent;
  std::function<platform::Connection(std::function<void(float)>)> connectGameResume =
      [](std::function<void(float)>) { return platform::Connection{}; };
  std::function<bool()> isFirstGameLoad = [] { return true; };

  // Rewarded videos starting and closing (any placement).
  Connect connectRewardedVideoStarted = NoEvent;
  Connect connectRewardedVideoClosed = NoEvent;
  // The video perk's ad is skipped (VIP level or season pass).
  std::function<bool()> canSkipVideoAllDamageAd = [] { return false; };

  // Skill tree: talents by name ("None" needs none), the reset and a talent change.
  std::function<bool(std::string_view talent)> isTalentUnlocked = [](std::string_view) {
    return false;
  };
  Connect connectSkillTreeReset = NoEvent;
  std::function<platform::Connection(std::function<void(const std::string&)>)>
      connectSkillTreeSkillChanged =
          [](std::function<void(const std::string&)>) { return platform::Connection{}; };

  // Pets, clans and the prestige record.
  std::function<int()> unlockedPetCount = [] { return 0; };
  std::function<int()> totalPetLevels = [] { return 0; };
  Connect connectTotalPetLevelsChanged = NoEvent;
  Connect connectPetsSynced = NoEvent;
  std::function<bool()> isInClan = [] { return false; };
  Connect connectClanJoinedOrLeft = NoEvent;
  std::function<int()> maxPrestigeStageCount = [] { return 0; };
  std::function<int()> prestigeStartingStage = [] { return 1; };

  // Account totals the passive skills level from, beyond the player model's own.
  std::function<int()> raidCardsSpentServer = [] { return 0; };
  std::function<int()> totalHelperMasteries = [] { return 0; };
  Connect connectRaidCardLevelUp = NoEvent;
  std::function<int(std::string_view passiveSkill)> challengePassiveStartingLevel =
      [](std::string_view) { return 0; };
  Connect connectChallengeInfoUpdated = NoEvent;
  std::function<bool()> isDoingAccountSwitch = [] { return false; };
  std::function<bool()> isAutoLevelPassiveSkillUnlocked = [] { return false; };
  Connect connectStageChanged = NoEvent;
  Action openSilentMarchExplanation = [] {};

  // The largest gold a source pays at a stage, as the player model weighs its sources.
  std::function<ZVDouble(int stage)> largestGoldSourceAmount = [](int stage) {
    return PlayerModel::GetLargestGoldSourceAmount(stage);
  };

  // The periodic player sync, asked for again after a reply the client cannot trust.
  Action requestPlayerResync = [] {};

  // Sounds by name ("FireSwordStart", "MakeItRain") and analytics of a cast.
  std::function<void(std::string_view sound)> playSound = [](std::string_view) {};
  std::function<void(std::string_view skill)> logActiveSkill = [](std::string_view) {};

  // What using a perk sets off elsewhere: the make-it-rain fairies, the doom animation (true
  // when it already runs; `dealHit` marks the doom hit), closing the open tab, a crate on the
  // clan ship, the perk achievement and the crate avatars.
  Action spawnMakeItRainFairies = [] {};
  std::function<bool()> isDoomAnimationRunning = [] { return false; };
  std::function<void(bool dealHit)> startDoomAnimation = [](bool) {};
  Action closeMenuTab = [] {};
  Action addClanCrate = [] {};
  Action addPerkAchievement = [] {};
  Action unlockCrateAvatars = [] {};
};
