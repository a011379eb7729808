#pragma once
// What the sword master asks of the battle parts beside him and of the subsystems above the
// battle. Each owner fills its slots while it lives; the defaults are the battle without that
// owner: hits go straight to the monster model, gold is credited at once, every tap is accepted,
// no skill, perk or talent runs, nothing is equipped and there is no clan. Stage changes and
// unlocked talents are the game's shared event and fact (GameEvents, GameFacts).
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

namespace platform {
class GameObject;
}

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
  SKYREND_SLOT(battle, attackMonster,
               std::function<void(const ZVDouble&, DamageType)>);  // null: the monster model
  SKYREND_SLOT(battle, queueMonsterAttack,
               std::function<void(const ZVDouble&, DamageType, bool highPriority)>);
  SKYREND_SLOT(battle, tryQueueMonsterAttack,
               std::function<void(const ZVDouble&, DamageType, BonusType slashBonus)>);
  SKYREND_SLOT(battle, connectMonsterSpawn,
               ConnectWith<const MonsterInfo*>) = NoEventWith<const MonsterInfo*>;
  SKYREND_SLOT(battle, connectMonsterDeathMoment,
               ConnectWith<const MonsterInfo*>) = NoEventWith<const MonsterInfo*>;

  // Touch input: the global tap limiter, the pooled tap particle, swipe hits reported.
  SKYREND_SLOT(battle, incrementTapCount, std::function<bool()>) = [] { return true; };
  SKYREND_SLOT(presentation, playTapParticle,
               std::function<void(const platform::Vector3&)>) = [](const platform::Vector3&) {};
  SKYREND_SLOT(battle, connectSwipeAttacked,
               ConnectWith<platform::Vector3>) = NoEventWith<platform::Vector3>;

  // Random draws in [0, 1); the battle's shared generator when the battle fills it.
  SKYREND_SLOT(battle, uniform01, std::function<float()>);  // null: the controller's own

  // Active skills: a skill's state (none: unknown), its document duration, its multi-cast row,
  // whether it is on the skill buttons, the skills the model runs, the status event, the clone
  // attack rate, the account switch and the twilight fairy's gloom stacks.
  SKYREND_SLOT(skills, skillRecord,
               std::function<std::optional<ActiveSkillRecord>(ActiveSkillID)>) = [](ActiveSkillID) {
    return std::optional<ActiveSkillRecord>();
  };
  SKYREND_SLOT(skills, skillDuration, std::function<float(ActiveSkillID)>) = [](ActiveSkillID) {
    return 0.0f;
  };
  SKYREND_SLOT(skills, skillMultiCast, std::function<const ActiveSkillMultiCast*(ActiveSkillID)>) =
      [](ActiveSkillID) -> const ActiveSkillMultiCast* { return nullptr; };
  SKYREND_SLOT(skills, isActiveSkillButtonSkill,
               std::function<bool(ActiveSkillID)>) = [](ActiveSkillID skill) {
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
  SKYREND_SLOT(skills, currentActiveSkills, std::function<std::vector<ActiveSkillID>()>) = [] {
    return std::vector<ActiveSkillID>();
  };
  SKYREND_SLOT(skills, connectSkillStatusChanged, ConnectWith<ActiveSkillID, SkillStatus, bool>) =
      NoEventWith<ActiveSkillID, SkillStatus, bool>;
  SKYREND_SLOT(tournaments, isAccountSwitching, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(skills, gloomStacks, std::function<int()>) = [] { return 0; };
  // The heavenly strike's stacked effect of a multi-cast: hide every level; show levels 1..n.
  SKYREND_SLOT(skills, hideBurstStackedPS, Action) = [] {};
  SKYREND_SLOT(skills, activeBurstStackedPS, std::function<void(int stackLevel)>) = [](int) {};
  // A worn aura just placed: the skills give it what makes it step aside while the heavenly
  // strike runs and through the prestige. Without them it simply stays.
  SKYREND_SLOT(skills, dressAura, std::function<void(platform::GameObject* aura, EquipmentID look)>) =
      [](platform::GameObject*, EquipmentID) {};

  // Perks and talents.
  SKYREND_SLOT(skills, isPerkActive, std::function<bool(PerkID)>) = [](PerkID) { return false; };
  SKYREND_SLOT(skilltree, talentLevel, std::function<int(TalentID)>) = [](TalentID) { return 0; };
  SKYREND_SLOT(skilltree, connectSkillTreeChanged, ConnectWith<TalentID>) = NoEventWith<TalentID>;
  SKYREND_SLOT(skills, isForbiddenContractActive, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(skills, isRoyalContractActive, std::function<bool()>) = [] { return false; };
  // The gold gun runs in its Magnum Opus mode.
  SKYREND_SLOT(skills, isMagnumOpusMode, std::function<bool()>) = [] { return false; };

  // Coins: fly gold straight to the counter, or drop it as coins. Without the queues the gold
  // is credited at once.
  SKYREND_SLOT(battle, flyCoins,
               std::function<void(const ZVDouble& gold, const platform::Vector3& from, int items,
                                  SwordMasterCoinSource)>);  // null: credit at once
  SKYREND_SLOT(battle, dropCoins,
               std::function<void(const ZVDouble& gold, const platform::Vector3& at, int items,
                                  SwordMasterCoinSource)>);  // null: credit at once
  SKYREND_SLOT(battle, spawnMegaCoin, std::function<void(const ZVDouble& amount, int coins)>) =
      [](const ZVDouble&, int) {};

  // Monster controller: the Hand of Midas pot.
  SKYREND_SLOT(battle, midasPotEnter, Action) = [] {};
  SKYREND_SLOT(battle, midasPotExit, Action) = [] {};
  SKYREND_SLOT(battle, midasPotShatter, Action) = [] {};
  SKYREND_SLOT(battle, hasMidasPot, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(battle, midasPotPosition, std::function<platform::Vector3()>) = [] {
    return platform::Vector3{0, 1.5f, 0};
  };
  // The treasure-monster effect of the special monsters.
  SKYREND_SLOT(battle, isRadeduvozeEffectActive, std::function<bool()>) = [] { return false; };

  // Heroes, pets, achievements, camera.
  SKYREND_SLOT(pets, connectPetChanged, Connect) = NoEvent;
  SKYREND_SLOT(equipment, connectEquipmentBonusRefreshed, Connect) = NoEvent;
  SKYREND_SLOT(pets, incrementPetTapCount, Action) = [] {};
  SKYREND_SLOT(achievements, addCriticalCount, Action) = [] {};
  SKYREND_SLOT(presentation, shakeCamera,
               std::function<void(float intensity, float decay, bool force)>) = [](float, float,
                                                                                   bool) {};
  // A raid fight made or cleaned up.
  SKYREND_SLOT(raid, connectClanDungeonExistence, ConnectWith<bool>) = NoEventWith<bool>;

  // Equipment: the item in a slot, and the backpack and look events.
  SKYREND_SLOT(equipment, equippedItem,
               std::function<std::optional<EquippedItem>(EquipmentCategory)>) =
      [](EquipmentCategory) { return std::optional<EquippedItem>(); };
  SKYREND_SLOT(equipment, connectUpdatedBackpack,
               ConnectWith<EquipmentAction, const EquippedItem*>) =
      NoEventWith<EquipmentAction, const EquippedItem*>;
  SKYREND_SLOT(equipment, connectUpdatedLook, ConnectWith<EquipmentCategory, EquipmentID>) =
      NoEventWith<EquipmentCategory, EquipmentID>;

  // Sounds: a one-shot with a pitch, a loop that gives a handle, and a fade of a handle.
  SKYREND_SLOT(
      presentation, playSound,
      std::function<void(const char* sound, float volume, float pitch)>);  // null: platform
  SKYREND_SLOT(presentation, playLoopSound,
               std::function<int(const char* sound, float volume)>);  // null: platform
  // A one-shot kept by a handle, so that a fade of it may cut it short (0: none kept).
  SKYREND_SLOT(presentation, playHeldSound,
               std::function<int(const char* sound, float volume)>);  // null: not kept
  SKYREND_SLOT(presentation, fadeOutSound,
               std::function<void(int handle, float seconds)>) = [](int, float) {};

  // Clan and challenge tournaments: members in the player's clan (0: none), whether the
  // player's own member record exists, the challenge mode; the summoned clanmate, the ship's
  // explosive shot and the quick-time events.
  SKYREND_SLOT(clan, clanMemberCount, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(clan, hasClanPlayerRecord, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(tournaments, isChallengeMode, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(clan, showClanPlayer, std::function<void(float attacksPerSecond)>) = [](float) {};
  SKYREND_SLOT(clan, clanShipShot, Action) = [] {};
  SKYREND_SLOT(battle, connectQTEReady, ConnectWith<QTEType>) = NoEventWith<QTEType>;
  SKYREND_SLOT(battle, connectQTEExpired, ConnectWith<QTEType>) = NoEventWith<QTEType>;
  SKYREND_SLOT(battle, qteFinished, std::function<void(QTEType)>) = [](QTEType) {};
};
