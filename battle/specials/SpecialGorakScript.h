#pragma once
// One special monster kind. Defeating one adds a stack to the kind's stage effect; each stack
// lasts a number of boss defeats and the kind holds at most MaxStackCount of them. The stage
// logic rolls the kinds when an ordinary monster may be special, calls PerformDefeatAction when
// one dies and UpdateEffectEnd at every boss defeat.
#include <deque>
#include <string>
#include <vector>

#include "battle/monsters/MonsterTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/net/JsonFwd.h"
#include "player/bonus/BonusType.h"

class SpecialGorakScript : public platform::Component {
 public:
  // One entry per stack: the boss defeats it still lasts; the oldest stack at the front.
  std::deque<int> effectEndQueue;
  // Fired whenever stacks are added, expired, cleared, trimmed or loaded.
  platform::Event<> EffectEndChangedDelegate;
  // The template shown where a monster of this kind dies; empty for none.
  std::string defeatPS;

  int NumOfStacks() const { return static_cast<int>(effectEndQueue.size()); }
  int NextEffectEnd() const { return effectEndQueue.empty() ? 0 : effectEndQueue.front(); }
  bool IsEffectActive() const { return !effectEndQueue.empty() && effectEndQueue.front() > 0; }

  virtual MonsterClass AssociatedMonsterClass() const = 0;
  virtual MonsterType AssociatedMonsterType() const = 0;
  virtual int MaxStackCount() const = 0;
  // In boss defeats.
  virtual int StageEffectLength() const = 0;
  virtual bool CanSpawnGorak() const = 0;
  virtual float GetSpawnChance() const = 0;

  // One uniform draw in [0, 1]: true when it is below the chance and the kind may spawn.
  bool RollSpawnMonster() const;
  virtual void PerformDefeatAction(int numberActivations);
  // Ages every stack by one boss defeat.
  void UpdateEffectEnd();
  void ClearEffectsQueue();
  virtual void PrestigeHandler();
  virtual void SkillTreeResetHandler();

  virtual platform::Json GetSaveDict() const;
  virtual void LoadSaveDict(const platform::Json& dict);

  // The bonus total of a type, or the fallback without a bonus engine; and the same as float.
  static ZVDouble Bonus(BonusType type, double fallback);
  static float BonusF(BonusType type, double fallback) {
    return static_cast<float>(Bonus(type, fallback));
  }
  // Rounds down and saturates at the int limits (NaN gives 0).
  static int FloorToInt(double value);
  // Truncates toward zero and saturates at the int limits (NaN gives 0).
  static int TruncateToInt(double value);
  // The player's best stage this season.
  static int SeasonalMaxStage();
  // The bonus SpecialGorakStackDurationMult as float.
  static float StackDurationMult() { return BonusF(BonusType::SpecialGorakStackDurationMult, 1); }

 protected:
  void Awake() override;
  void OnDestroy() override;
  // Subscriptions a kind adds to the base ones; they go at destruction with the rest.
  std::vector<platform::Connection> connections_;
};
