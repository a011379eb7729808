#pragma once
// Puts the monsters on the battlefield and animates them: chooses the look from the stage's
// window of its theme's monsters, makes a family of up to five bodies, plays the entrance, the
// idle bob, the damaged ripple through the family, the stun and the death fade, and calls the
// stage logic back when the death has played. A look that cannot be shown gives way to the
// default look, so a spawn request always ends with a monster on screen. Main thread only.
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "battle/monsters/MonsterTypes.h"
#include "battle/stage/DamageType.h"
#include "foundation/HookSlots.h"
#include "platform/gfx/Color.h"
#include "foundation/ZVDouble.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

namespace platform {
class GameObject;
class Sprite;
}

class MonsterController : public Singleton<MonsterController> {
 public:
  static constexpr int kSlotCount = 5;
  // Shown when a look cannot be: every battle has this one.
  static constexpr MonsterType kDefaultLook = MonsterType::Animal;

  // Builds one body of a look under the container; null when the look cannot be built. Tests
  // put their own here.
  using BodyLoader = std::function<platform::GameObject*(MonsterType, platform::GameObject*)>;

  MonsterController();

  BodyLoader bodyLoader;
  platform::Handle<platform::GameObject> monsterContainer;
  float delayIncre = 0.1f;
  platform::Event<bool> MonsterStunnedDelegate;

  struct Look {
    MonsterType type = MonsterType::None;
    int id = 1;
  };

  const MonsterInfo* SpawnMonster(int stageLevel, MonsterClass monsterClass);
  const MonsterInfo* SpawnBoss(int stageLevel, MonsterClass monsterClass);
  const MonsterInfo* SpawnDungeonBoss(int stageLevel);
  // The pet introduction: its screen first, then, once the player ends it, its boss alone at a
  // fixed small scale. Gives none: the boss is not there yet.
  const MonsterInfo* SpawnTutorialBoss();
  static constexpr float kTutorialBossScale = 0.185f;
  const MonsterInfo* SpawnMonster(MonsterType monsterType, int id, MonsterClass monsterClass,
                                  int monsterCount, int monsterCountVisual, float overrideScale);

  void LoadMonsterByStageLevel(int stageLevel);
  bool LoadMonster(MonsterType monsterType);
  bool IsLoaded(MonsterType monsterType) const;
  void RemoveMonsters();
  void ClearMonsters();
  int GetMonsterDiversity(int stageLevel) const;
  float GetMonsterScaling(int stageLevel) const;
  const std::vector<Look>& currentMonsterList() const { return currentMonsterList_; }
  Look stageBossInfo() const { return stageBossInfo_; }

  void PlayDeathAnimation(std::function<void()> callback);
  void ClearDeathAnimationCallback();
  bool IsPlayingDeath() const { return dying_; }
  void TryDamagedAnimation(DamageType damageType);
  static bool AnimatesDamage(DamageType damageType);
  void StunMonster();
  // A damage number above the monster in the style of its kind of hit; none below 1.
  void ShowDamageText(const ZVDouble& damage, DamageType damageType);
  void ShowDamageText(const ZVDouble& damage, DamageType damageType, float x, float y, float z);
  void MonsterDeathMomentHandler();

  bool isStunned() const { return isStunned_; }
  float CurrentMonsterScale() const { return currentMonsterScale_; }
  // Tints every sprite of the monster on screen; nothing while it dies (the kill's flash owns
  // its colour then), when none is shown or while tinting is switched off.
  void SetCurrentMonsterColor(const platform::Color& colour);
  void EnableSettingMonsterColor(bool enable) { settingMonsterColorEnabled = enable; }
  bool settingMonsterColorEnabled = true;
  // The bodies of the monster on screen, main slot first.
  std::vector<platform::GameObject*> VisibleBodies() const;
  // The first of them, or none; asked by every projectile every frame, so it builds no list.
  platform::GameObject* FirstVisibleBody() const;

  // The Hand of Midas pots, shown in turn on the monster while the skill runs; three are made
  // when the scene supplies none.
  std::vector<platform::Handle<platform::GameObject>> midasPotList;
  void PlayMidasPotEnter();
  void PlayMidasPotShatter();
  void PlayMidasPotExit();
  platform::GameObject* currentMidasPot() const { return currentMidasPot_.Get(); }
  // 2 for a treasure-effect monster that is no boss, 3 for a boss, 1 otherwise.
  static int MidasPotType();
  // A body's idle: a slow bob in place of the idle clip, until the body is hidden.
  static void StartIdle(platform::GameObject* body, float delay);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  platform::GameObject* Body(int slot, MonsterType type) const;
  SlotFill damageTextFill_;
  void PlayHit(platform::GameObject* body);
  void EndStun();
  void InitMidasPots();
  platform::Routine TutorialDeath(std::function<void()> callback, unsigned generation);
  void RestorePlayerState();

  std::array<std::map<MonsterType, platform::Handle<platform::GameObject>>, kSlotCount> bodies_;
  std::vector<Look> currentMonsterList_;
  Look stageBossInfo_;
  int previousTheme_ = -1;
  bool isFirstLoad_ = true;
  float currentMonsterScale_ = 1;
  std::vector<platform::Handle<platform::GameObject>> shown_;
  std::vector<float> bodyScales_;

  // The damaged ripple: bodies of the family react one step after another.
  bool isPlayingDamaged_ = false;
  bool secondLevelPlayed_ = false;
  float damagedTimer_ = 0;
  std::vector<platform::Handle<platform::GameObject>> rippleBodies_;

  bool isStunned_ = false;
  float stunnedTime_ = 0;

  bool dying_ = false;
  // Bumped by every death and prestige: a fade that finds another number calls nobody.
  unsigned deathGeneration_ = 0;
  // The latest death's callback, kept here so the fade's own callback stays small enough to
  // need no allocation; only the latest death's fade calls it.
  std::function<void()> deathCallback_;
  // The bodies' sprites as a colour change walks them, kept between calls.
  std::vector<platform::Sprite*> spriteScratch_;
  std::vector<LWFSprite*> spawnSprites_;  // a spawn's bodies, kept between spawns
  platform::Connection deathMomentConnection_;
  platform::Connection prestigeConnection_;

  // Where the sword master stood before the pet introduction's boss sent him off screen.
  platform::Vector3 originalPlayerPosition_;

  std::deque<platform::Handle<platform::GameObject>> midasPotQueue_;
  platform::Handle<platform::GameObject> currentMidasPot_;
  std::vector<SlotFill> potFills_;
};
