/*
 * Keeps a kind's effect stacks as a queue of remaining boss counts, oldest at the front, and
 * raises EffectEndChangedDelegate when stacks are added, dropped, cleared or loaded. Defeats
 * append to the back, boss defeats age all entries together, and a prestige or a skill tree reset
 * clears or trims the queue. Chance, conditions, stack limit and length come from other methods of
 * the class, and the queue logic here works with whatever they return.
 */
#include "battle/specials/SpecialGorakScript.h"

#include <cmath>
#include <limits>
#include <random>

#include "battle/specials/SpecialGorakHooks.h"
#include "foundation/GameEvents.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"

namespace {

constexpr char kLog[] = "SpecialGorak";

// Converting a double outside the int range is undefined in C++, so the ends are clamped first:
// 3e9 becomes 2147483647, and NaN becomes 0.
int Saturate(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(value);
}

}  // namespace

// Differs from TruncateToInt only below zero: -1.5 gives -2 here and -1 there.
int SpecialGorakScript::FloorToInt(double value) {
  return Saturate(std::floor(value));
}

int SpecialGorakScript::TruncateToInt(double value) {
  return Saturate(std::trunc(value));
}

// The fallback applies only when there is no bonus model at all, not when the bonus has no source.
ZVDouble SpecialGorakScript::Bonus(BonusType type, double fallback) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonus(type) : ZVDouble(fallback);
}

int SpecialGorakScript::SeasonalMaxStage() {
  return GameFacts::Get().seasonalMaxStageReached();
}

void SpecialGorakScript::Awake() {
  SpecialGorakHooks& hooks = SpecialGorakHooks::Get();
  connections_.push_back(GameEvents::Prestige().Connect([this] { PrestigeHandler(); }));
  connections_.push_back(hooks.connectSkillTreeReset([this] { SkillTreeResetHandler(); }));
}

void SpecialGorakScript::OnDestroy() {
  connections_.clear();
}

bool SpecialGorakScript::RollSpawnMonster() const {
  float roll = std::uniform_real_distribution<float>(0.0f, 1.0f)(ZVTool::SharedRandom());
  // The strict comparison means a chance of 0 never spawns, even on a roll of exactly 0. The
  // conditions are checked only after the roll has passed.
  return roll < GetSpawnChance() && CanSpawnGorak();
}

void SpecialGorakScript::PerformDefeatAction(int numberActivations) {
  // Each new stack goes to the back and, past the limit, pushes one old stack out of the front.
  // So a queue already over its limit keeps its length and one at or below it grows to the
  // limit; the result is the tail of the old stacks followed by the new ones. Counted rather
  // than looped, since offline progress can pass large counts.
  const int maxStacks = std::max(0, MaxStackCount());
  const long long oldSize = static_cast<long long>(effectEndQueue.size());
  const long long added = std::max(0, numberActivations);
  const long long finalSize =
      oldSize >= maxStacks ? oldSize : std::min<long long>(oldSize + added, maxStacks);
  const int length = StageEffectLength();
  if (added >= finalSize) {
    effectEndQueue.assign(static_cast<size_t>(finalSize), length);
  } else {
    // With a limit of 3, a queue of {4, 9} and two new stacks of 10, the final size is 3 and one
    // old stack stays, so the 4 is erased and the result is {9, 10, 10}.
    const long long keepOld = finalSize - added;
    effectEndQueue.erase(effectEndQueue.begin(),
                         effectEndQueue.begin() + static_cast<std::ptrdiff_t>(oldSize - keepOld));
    effectEndQueue.insert(effectEndQueue.end(), static_cast<size_t>(added), length);
  }
  EffectEndChangedDelegate.Invoke();
}

void SpecialGorakScript::UpdateEffectEnd() {
  if (effectEndQueue.empty()) return;
  bool dropped = false;
  std::deque<int> aged;
  for (int entry : effectEndQueue) {
    // Compared before subtracting: a stored minimum would overflow.
    if (entry > 1) {
      aged.push_back(entry - 1);
    } else {
      dropped = true;
    }
  }
  // The new queue is in place before the event, so listeners that ask for the stacks see the aged
  // ones.
  effectEndQueue = std::move(aged);
  if (dropped) EffectEndChangedDelegate.Invoke();
}

void SpecialGorakScript::ClearEffectsQueue() {
  effectEndQueue.clear();
  EffectEndChangedDelegate.Invoke();
}

void SpecialGorakScript::PrestigeHandler() {
  ClearEffectsQueue();
}

void SpecialGorakScript::SkillTreeResetHandler() {
  const size_t maxStacks = static_cast<size_t>(std::max(0, MaxStackCount()));
  // Returning here keeps a reset that trims nothing from raising an event.
  if (effectEndQueue.size() <= maxStacks) return;
  while (effectEndQueue.size() > maxStacks) effectEndQueue.pop_front();
  EffectEndChangedDelegate.Invoke();
}

platform::Json SpecialGorakScript::GetSaveDict() const {
  platform::Json dict = platform::Json::object();
  platform::Json queue = platform::Json::array();
  for (int entry : effectEndQueue) queue.push_back(entry);
  dict["effectEndQueue"] = std::move(queue);
  return dict;
}

void SpecialGorakScript::LoadSaveDict(const platform::Json& dict) {
  // Without the key the current stacks stay and no event is raised.
  if (!dict.is_object() || !dict.contains("effectEndQueue")) return;
  const platform::Json& stored = dict["effectEndQueue"];
  std::deque<int> queue;
  bool valid = stored.is_array();
  if (valid) {
    for (const platform::Json& entry : stored) {
      if (!entry.is_number_integer()) {
        valid = false;
        break;
      }
      // Read wide and then clamped, so a stored 5000000000 becomes the largest int instead of
      // wrapping.
      auto value = entry.get<long long>();
      queue.push_back(Saturate(static_cast<double>(value)));
    }
  }
  if (!valid) {
    platform::LogError(kLog, std::string(EnumName(AssociatedMonsterClass())) +
                                 ": effectEndQueue is not a list of whole numbers; no stacks");
    // Entries read before the bad one are thrown away too: a queue loads whole or not at all.
    queue.clear();
  }
  effectEndQueue = std::move(queue);
  EffectEndChangedDelegate.Invoke();
}
