#pragma once
// What the sword master asks of the battle parts beside him and of the subsystems above the
// battle. Each owner fills its slots while it lives; the defaults are the battle without that
// owner: hits go straight to the monster model, gold is credited at once, every tap is accepted,
// no skill, perk or talent runs, nothing is equipped and there is no clan.
#include <functional>
#include <optional>
#include <vector>

#include "battle/specials/QTEInfo.h"
#include "battle/stage/DamageType.h"
#include "battle/swordmaster/SwordMasterIds.h"
#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"
#include "player/bonus/BonusType.h"

struct MonsterInfo;

// The part of an active skill's state the sword master reads.
struct ActiveSkillRecord {
  SkillStatus status = SkillStatus::None;
  float activeTimer = 0;  // seconds left while active
  float cooldown = 0;     // seconds
  int MultiCastStack = 0;
  bool IsZeroCastFlag = false;  // set only while a new activation is announced
};

// A skill's multi-cast bonuses from its document row.
struct ActiveSkillMultiCast {
  BonusType MultiCastBonusTypeA = BonusType::None;
  BonusType MultiCastBonusTypeB = BonusType::None;
  std::vector<double> MultiCastBonusValueA;
  std::vector<double> MultiCastBonusValueB;
};

// An equipped item as the looks need it.
struct EquippedItem {
  EquipmentCategory Category = EquipmentCategory::None;
  EquipmentID Look = EquipmentID::None;
  BonusType PrimaryBonus = BonusType::None;
};

// Where a coin drop comes from.
enum class SwordMasterCoinSource { TapHOM, GoldPotHOM };

struct PlayerControllerHooks : HookSlots<PlayerControllerHooks> {
  using Action = std::function<void()>;
  using Connect = std::function<platform::Connection(Action)>;
  static platform::Connection NoEvent(Action) { return {}; }
  template <typename... Args>
  using ConnectWith = std::function<platform::Connection(std::function<void(Args...)>)>;
  template <typename... Args>
  static platform::Connection NoEventWith(std::function<void(Args...)>) {
    return {};
  }

  // Stage logic: the current logic's attack entry; a queued attack (high priority); a clone
  // attack that waits in the queue only when the equipped slash matches `slashBonus`. Without
  // the stage logic all three hit the monster model at once.
  std::function<void(const ZVDouble&, DamageType)> attackMonster;  // null: the monster model
  std::function<void(const ZVDouble&, DamageType, bool highPriority)> queueMonsterAttack;
  std::function<void(const ZVDouble&, DamageType, BonusType slashBonus)> tryQueueMonsterAttack;
  ConnectWith<const MonsterInfo*> connectMonsterSpawn = NoEventWith<const MonsterInfo*>;
  ConnectWith<const MonsterInfo*> connectMonsterDeathMoment = NoEventWith<const MonsterInfo*>;
  Connect connectStageChanged = NoEvent;

  // Touch input: the global tap limiter, the pooled tap particle, swipe hits reported.
  std::function<bool()> incrementTapCount = [] { return true; };
  std::function<void(const platform::Vector3&)> playTapParticle = [](const platform::Vector3&) {};
  ConnectWith<platform::Vector3> connectSwipeAttacked = NoEventWith<platform::Vector3>;

  // Random draws in [0, 1); the battle's shared generator when the battle fills it.
  std::function<float()> uniform01;  // null: the controller's own generator

  // Active skills: a skill's state (none: unknown), its document duration, its multi-cast row,
  // whether it is on the skill buttons, the skills the model runs, the status event, the clone
  // attack rate, the account switch and the twilight fairy's gloom stacks.
  std::function<std::optional<ActiveSkillRecord>(ActiveSkillID)> skillRecord = [](ActiveSkillID) {
    return std::optional<ActiveSkillRecord>();
  };
  std::function<float(ActiveSkillID)> skillDuration = [](ActiveSkillID) { return 0.0f; };
  std::function<const ActiveSkillMultiCast*(ActiveSkillID)> skillMultiCast =
      [](ActiveSkillID) -> const ActiveSkillMultiCast* { return nullptr; };
  std::function<bool(ActiveSkillID)> isActiveSkillButtonSkill = [](ActiveSkillID skill) {
    switch (skill) {
      case ActiveSkillID::TapBoost:
      case ActiveSkillID::HelperBoost:
      case ActiveSkillID::CritBoost:
      case ActiveSkillID::ShadowClone:
      case ActiveSkillID::BurstDamage:
      case ActiveSkillID::HandOfMidas: return true;
      default: return false;
    }
  };
  std::function<std::vector<ActiveSkillID>()> currentActiveSkills = [] {
    return std::vector<ActiveSkillID>();
  };
  ConnectWith<ActiveSkillID, SkillStatus, bool> connectSkillStatusChanged =
      NoEventWith<ActiveSkillID, SkillStatus, bool>;
  std::function<bool()> isAccountSwitching = [] { return false; };
  std::function<int()> gloomStacks = [] { return 0; };

  // Perks and talents.
  std::function<bool(PerkID)> isPerkActive = [](PerkID) { return false; };
  std::function<bool(TalentID)> isTalentUnlocked = [](TalentID) { return false; };
  std::function<int(TalentID)> talentLevel = [](TalentID) { return 0; };
  ConnectWith<TalentID> connectSkillTreeChanged = NoEventWith<TalentID>;
  std::function<bool()> isForbiddenContractActive = [] { return false; };
  std::function<bool()> isRoyalContractActive = [] { return false; };
  // The gold gun runs in its Magnum Opus mode.
  std::function<bool()> isMagnumOpusMode = [] { return false; };

  // Coins: fly gold straight to the counter, or drop it as coins. Without the queues the gold
  // is credited at once.
  std::function<void(const ZVDouble& gold, const platform::Vector3& from, int items,
                     SwordMasterCoinSource)>
      flyCoins;  // null: credit at once
  std::function<void(const ZVDouble& gold, const platform::Vector3& at, int items,
                     SwordMasterCoinSource)>
      dropCoins;  // null: credit at once
  std::function<void(const ZVDouble& amount, int coins)> spawnMegaCoin = [](const ZVDouble&, int) {
  };

  // Monster controller: the Hand of Midas pot.
  Action midasPotEnter = [] {};
  Action midasPotExit = [] {};
  Action midasPotShatter = [] {};
  std::function<bool()> hasMidasPot = [] { return false; };
  std::function<platform::Vector3()> midasPotPosition = [] {
    return platform::Vector3{0, 1.5f, 0};
  };
  // The treasure-monster effect of the special monsters.
  std::function<bool()> isRadeduvozeEffectActive = [] { return false; };

  // Heroes, pets, achievements, camera.
  Connect connectHelperDPSChanged = NoEvent;
  Connect connectPetChanged = NoEvent;
  Connect connectEquipmentBonusRefreshed = NoEvent;
  Action incrementPetTapCount = [] {};
  Action addCriticalCount = [] {};
  std::function<void(float intensity, float decay, bool force)> shakeCamera = [](float, float,
                                                                                 bool) {};
  // A raid fight made or cleaned up.
  ConnectWith<bool> connectClanDungeonExistence = NoEventWith<bool>;

  // Equipment: the item in a slot, and the backpack and look events.
  std::function<std::optional<EquippedItem>(EquipmentCategory)> equippedItem =
      [](EquipmentCategory) { return std::optional<EquippedItem>(); };
  ConnectWith<EquipmentAction, const EquippedItem*> connectUpdatedBackpack =
      NoEventWith<EquipmentAction, const EquippedItem*>;
  ConnectWith<EquipmentCategory, EquipmentID> connectUpdatedLook =
      NoEventWith<EquipmentCategory, EquipmentID>;

  // Sounds: a one-shot with a pitch, a loop that gives a handle, and a fade of that handle.
  std::function<void(const char* sound, float volume, float pitch)> playSound;  // null: platform
  std::function<int(const char* sound, float volume)> playLoopSound;            // null: platform
  std::function<void(int handle, float seconds)> fadeOutSound = [](int, float) {};

  // Clan and challenge tournaments: members in the player's clan (0: none), whether the
  // player's own member record exists, the challenge mode; the summoned clanmate, the ship's
  // explosive shot and the quick-time events.
  std::function<int()> clanMemberCount = [] { return 0; };
  std::function<bool()> hasClanPlayerRecord = [] { return false; };
  std::function<bool()> isChallengeMode = [] { return false; };
  std::function<void(float attacksPerSecond)> showClanPlayer = [](float) {};
  Action clanShipShot = [] {};
  ConnectWith<QTEType> connectQTEReady = NoEventWith<QTEType>;
  ConnectWith<QTEType> connectQTEExpired = NoEventWith<QTEType>;
  std::function<void(QTEType)> qteFinished = [](QTEType) {};
};
