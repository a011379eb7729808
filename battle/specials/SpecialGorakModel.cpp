/*
 * Fills the hook slots through which the stage, monster, drop, player and screen code reach the
 * special kinds, and keeps one damage bonus in step with how many kinds are active. The answers
 * come from walking specialMonsters, whose order decides which kind gets the first spawn roll.
 * Changes arrive as events: Awake follows the bonus engine, Start follows each kind's stack
 * changes, and both lead to UpdateDamagePerActiveBonus. Saving and loading hand each kind its own
 * entry, found by class name.
 */
#include "battle/specials/SpecialGorakModel.h"

#include <cmath>

#include "battle/drops/DropsHooks.h"
#include "battle/monsters/MonsterModelHooks.h"
#include "battle/stage/StageLogicHooks.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "player/screens/PlayerScreensHooks.h"
#include "server/ServerVarsModel.h"


SKYREND_SAVE_PARTICIPANT(ISavableGlobal, SpecialGorakModel);
SKYREND_SERVER_SAVE_PARTICIPANT(SpecialGorakModel);

namespace {
constexpr char kLog[] = "SpecialGorak";
// Loading looks for exactly this key, so changing it makes existing saves load no stacks.
constexpr char kSaveKey[] = "specialMonsterDict";
}  // namespace

// Each lambda looks the model up when it is called, not when the slot is filled, and has a neutral
// answer for a null model: chance 0, false, Normal, None or an unchanged wave size. The fills are
// held in hookFills_ until OnDestroy.
SpecialGorakModel::SpecialGorakModel() {
  // The statistics panel's chance rows for the special classes.
  hookFills_.push_back(
      FillSlot(&PlayerScreensHooks::specialGorakSpawnChance, [](const std::string& monsterClass) {
        SpecialGorakModel* model = instance();
        const MonsterClass type =
            ParseEnum<MonsterClass>(monsterClass, true, false, MonsterClass::None);
        SpecialGorakScript* script =
            model && type != MonsterClass::None ? model->GetSpecialGorakScript(type) : nullptr;
        return script ? script->GetSpawnChance() : 0.0f;
      }));
  hookFills_.push_back(FillSlot(&MonsterModelHooks::isRadeduvozeEffectActive, [] {
    SpecialGorakModel* model = instance();
    return model != nullptr && model->IsMonsterEffectActive(MonsterClass::Radeduvoze);
  }));
  auto radeduvozeActive = [] {
    SpecialGorakModel* model = instance();
    return model != nullptr && model->IsMonsterEffectActive(MonsterClass::Radeduvoze);
  };
  hookFills_.push_back(FillSlot(&DropsHooks::isRadeduvozeEffectActive, radeduvozeActive));
  hookFills_.push_back(FillSlot(&PlayerControllerHooks::isRadeduvozeEffectActive, radeduvozeActive));
  hookFills_.push_back(
      FillSlot(&DropsHooks::connectRadeduvozeEffectEnd, [](std::function<void()> handler) {
        SpecialGorakModel* model = instance();
        SpecialGorakScript* kind =
            model ? model->GetSpecialGorakScript(MonsterClass::Radeduvoze) : nullptr;
        // Without the kind there is no event to follow, so the handler is dropped and the caller
        // gets an empty connection.
        return kind ? kind->EffectEndChangedDelegate.Connect(std::move(handler))
                    : platform::Connection();
      }));
  // The stage logic asks the kinds, in roll order, whether the next ordinary monster is special.
  hookFills_.push_back(FillSlot(&StageLogicHooks::rollSpecialMonster, [] {
    SpecialGorakModel* model = instance();
    if (model == nullptr) return MonsterClass::Normal;
    // The first success ends the walk, so a later kind only rolls when the earlier ones failed.
    // With two kinds that may both spawn at a chance of 0.1, the second appears in 0.9 x 0.1 =
    // 0.09 of the calls.
    for (const auto& handle : model->specialMonsters) {
      SpecialGorakScript* kind = handle.Get();
      if (kind != nullptr && kind->RollSpawnMonster()) return kind->AssociatedMonsterClass();
    }
    return MonsterClass::Normal;
  }));
  hookFills_.push_back(FillSlot(&StageLogicHooks::specialDefeatAction, [](MonsterClass killed) {
    SpecialGorakModel* model = instance();
    if (SpecialGorakScript* kind = model ? model->GetSpecialGorakScript(killed) : nullptr) {
      kind->PerformDefeatAction(1);
    }
  }));
  hookFills_.push_back(FillSlot(&StageLogicHooks::updateSpecialEffectEnds, [] {
    if (SpecialGorakModel* model = instance()) {
      for (const auto& handle : model->specialMonsters) {
        if (SpecialGorakScript* kind = handle.Get()) kind->UpdateEffectEnd();
      }
    }
  }));
  hookFills_.push_back(
      FillSlot(&MonsterModelHooks::specialMonsterLook, [](MonsterClass monsterClass) {
        SpecialGorakModel* model = instance();
        SpecialGorakScript* kind = model ? model->GetSpecialGorakScript(monsterClass) : nullptr;
        return kind ? kind->AssociatedMonsterType() : MonsterType::None;
      }));
  // An active MegaBomb effect thins the wave by a share per stack.
  hookFills_.push_back(FillSlot(&StageLogicHooks::specialWaveSize, [](int waveSize) {
    SpecialGorakModel* model = instance();
    SpecialGorakScript* bomb = model ? model->GetSpecialGorakScript(MonsterClass::MegaBomb) : nullptr;
    if (bomb == nullptr || !bomb->IsEffectActive()) return waveSize;
    // The server value is the share that stays, not the share removed. At 0.5 with two stacks,
    // 0.25 of the wave is left: 10 monsters give 2.5, rounded down to 2.
    float share = std::pow(ServerVarsModel::megaBombMonsterGorakRemovalPercent,
                           static_cast<float>(bomb->NumOfStacks()));
    return static_cast<int>(std::floor(share * static_cast<float>(waveSize)));
  }));
}

void SpecialGorakModel::Awake() {
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect([this](BonusType type, ZVDouble) {
      // AllDamage updates are passed by, and that is the type UpdateDamagePerActiveBonus itself
      // modifies.
      if (type == BonusType::DamagePerSpecialGorakActive) UpdateDamagePerActiveBonus();
    }));
  }
}

// The scene fills specialMonsters after it has added this component, so the list may still be
// empty in Awake; the kinds are followed here instead.
void SpecialGorakModel::Start() {
  for (SpecialGorakScript* kind : SpecialMonsters()) {
    connections_.push_back(
        kind->EffectEndChangedDelegate.Connect([this] { UpdateDamagePerActiveBonus(); }));
  }
}

// The connected handlers capture this, so they must be gone before the object is.
void SpecialGorakModel::OnDestroy() {
  connections_.clear();
  hookFills_.clear();
}

// Builds a new vector on each call and leaves out handles whose object no longer exists, so
// callers need no null check.
std::vector<SpecialGorakScript*> SpecialGorakModel::SpecialMonsters() const {
  std::vector<SpecialGorakScript*> live;
  for (const auto& handle : specialMonsters) {
    if (SpecialGorakScript* kind = handle.Get()) live.push_back(kind);
  }
  return live;
}

SpecialGorakScript* SpecialGorakModel::GetSpecialGorakScript(MonsterClass monsterClass) const {
  // Walks the handles in place: this runs for every coin dropped, so it must not allocate.
  for (const auto& handle : specialMonsters) {
    SpecialGorakScript* kind = handle.Get();
    if (kind != nullptr && kind->AssociatedMonsterClass() == monsterClass) return kind;
  }
  return nullptr;
}

bool SpecialGorakModel::IsMonsterEffectActive(MonsterClass monsterClass) const {
  SpecialGorakScript* kind = GetSpecialGorakScript(monsterClass);
  return kind != nullptr && kind->IsEffectActive();
}

// Counts kinds, not stacks: a kind holding three running stacks adds 1.
int SpecialGorakModel::GetNumActiveSpecialGoraks() const {
  int active = 0;
  for (const auto& handle : specialMonsters) {
    SpecialGorakScript* kind = handle.Get();
    active += kind != nullptr && kind->IsEffectActive() ? 1 : 0;
  }
  return active;
}

// Posts under one fixed id, so a new value takes the place of the last one. At 3 per kind, four
// active kinds give 3^4 = 81; with none active the power is 3^0 = 1, which leaves the damage
// unchanged. Nothing is posted while no source gives the per-kind bonus.
void SpecialGorakModel::UpdateDamagePerActiveBonus() {
  BonusModel* bonuses = BonusModel::instance();
  if (bonuses == nullptr || !bonuses->HasBonus(BonusType::DamagePerSpecialGorakActive)) return;
  ZVDouble perKind = bonuses->GetBonus(BonusType::DamagePerSpecialGorakActive);
  bonuses->ModifyBonus(BonusType::AllDamage, ZVDouble::Pow(perKind, GetNumActiveSpecialGoraks()),
                       DAMAGE_PER_SPECIAL_GORAK_ACTIVE_BONUS_ID, true);
}

// Entries are keyed by class name rather than position, so the roll order can change without
// mixing up saved stacks. Renaming an enum value would cut its kind off from older saves.
void SpecialGorakModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  platform::Json kinds = platform::Json::object();
  for (SpecialGorakScript* kind : SpecialMonsters()) {
    kinds[std::string(ZVTool::GetEnumString(kind->AssociatedMonsterClass()))] =
        kind->GetSaveDict();
  }
  writeToThis[kSaveKey] = std::move(kinds);
}

void SpecialGorakModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  const platform::Json& all = readFromThis.AsJson();
  auto stored = all.find(kSaveKey);
  if (stored == all.end()) return;
  if (!stored->is_object()) {
    platform::LogError(kLog, std::string(kSaveKey) + " is not a dictionary; no stacks loaded");
    return;
  }
  // Driven by the live kinds, not by the stored names: an unknown name is never looked at, and a
  // kind without an entry keeps the stacks it has.
  for (SpecialGorakScript* kind : SpecialMonsters()) {
    auto entry = stored->find(std::string(ZVTool::GetEnumString(kind->AssociatedMonsterClass())));
    if (entry != stored->end()) kind->LoadSaveDict(*entry);
  }
  // A load before the kinds' events are followed still posts the bonus that follows them.
  UpdateDamagePerActiveBonus();
}
