/*
 * Turns a lord's target plan into effects on the figure and into a damage factor for hits. Attach
 * puts the component on the fight's object and wires three ways in: a new lord restarts the plan,
 * a destroyed part ends its zone, and the fight's TargetHitMultiplier asks back about a hit.
 * Update walks actions_ with next_ against the clock, and Fire plays an action as a warning circle
 * or as a marker recorded in live_. HitMultiplier reads live_, so the bonus follows the markers
 * and not the plan.
 */
#include "raid/modes/global/GlobalRaidTargetZones.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "raid/fight/RaidFight.h"
#include "raid/RaidEnemyTargetParts.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidEnemyPartButton.h"
#include "raid/battle/RaidEnemyScript.h"
#include "raid/modes/global/GlobalRaidTarget.h"
#include "raid/modes/global/GlobalRaidTargetHighlight.h"

namespace {
constexpr const char* kLog = "raid";
}  // namespace

GlobalRaidTargetZones* GlobalRaidTargetZones::Attach(RaidFight& fight) {
  // A fight that closed as it was made (no first lord) gets none.
  if (fight.Type() != RaidType::Global || RaidFight::Current() != &fight)
    return nullptr;
  // A second call for the same fight gives back the first component, so the delegates are not
  // connected twice and a running plan is not restarted.
  if (auto* zones = fight.gameObject()->GetComponent<GlobalRaidTargetZones>()) return zones;
  auto* zones = fight.gameObject()->AddComponent<GlobalRaidTargetZones>();
  zones->fight_ = &fight;
  GlobalRaidTargetQueue::Ensure(*fight.gameObject());
  GlobalRaidTargetHighlightQueue::Ensure(*fight.gameObject());
  zones->connections_.push_back(fight.GorakLordChangedDelegate.Connect(
      [zones](GorakLordInfo& lord) { zones->StartPlan(lord); }));
  zones->connections_.push_back(fight.GorakPartMomentOfDestructionEvent.Connect(
      [zones](RaidEnemyPart part) { zones->OnPartDestroyed(part); }));
  fight.TargetHitMultiplier = [zones](RaidEnemyPart part) { return zones->HitMultiplier(part); };
  // A lord set before the connection above was made did not reach StartPlan, so its plan is
  // started here.
  if (const GorakLordInfo* lord = fight.GorakLord()) zones->StartPlan(*lord);
  return zones;
}

void GlobalRaidTargetZones::StartPlan(const GorakLordInfo& lord) {
  // StopAll ends the old markers but leaves actions_ and next_ alone. Both are reset before the
  // early returns, which then leave an empty plan that fires nothing.
  StopAll();
  actions_.clear();
  next_ = 0;
  GlobalRaidModel* model = GlobalRaidModel::instance();
  if (!model || !model->UseTargeting()) return;
  GlobalRaidTargetSequenceInfo* plan = model->GetTargetSequenceInfo(lord);
  if (!plan) return;
  plan->SortActionsList();
  actions_ = plan->ActionList;
}

void GlobalRaidTargetZones::Update() {
  const RaidFight* fight = fight_.Get();
  if (!fight) return;
  // Actions whose time has passed fire at once, one after another.
  while (next_ < actions_.size() && fight->IsMonsterAttackable() &&
         fight->TimeRemaining() <= actions_[next_].Timestamp) {
    // The index moves on before Fire runs, so an action that cannot play still counts as fired and
    // is not tried again. With actions at 30 and 29 and 10 seconds left, both fire in this frame.
    Fire(actions_[next_++]);
  }
}

void GlobalRaidTargetZones::Fire(const GlobalRaidTargetSequenceInfo::TargetAction& action) {
  RaidFight* fight = fight_.Get();
  RaidEnemyScript* figure = fight ? fight->EnemyDisplay() : nullptr;
  platform::Transform* spot = figure ? figure->TargetSpawnPoint(action.Target) : nullptr;
  if (!spot) return;  // the zone has no place on this figure
  using Type = GlobalRaidTargetSequenceInfo::TargetActionType;
  if (action.ActionType == Type::Warning) {
    GlobalRaidTargetQueue* pool = GlobalRaidTargetQueue::instance;
    if (GlobalRaidTarget* circle = pool ? pool->GetInstance() : nullptr)
      circle->InitAndPlay(spot, action.Duration);
    return;
  }
  GlobalRaidTargetHighlightQueue* pool = GlobalRaidTargetHighlightQueue::instance;
  GlobalRaidTargetHighlight* highlight = pool ? pool->GetInstance() : nullptr;
  if (!highlight) return;
  const RaidEnemyTargetPart zone = action.Target;
  // Recorded before InitAndPlay, so the end handler finds the marker in the list however soon it
  // runs.
  live_[zone].push_back(highlight);
  highlight->InitAndPlay(
      spot, action.Duration, zone, [this, zone](GlobalRaidTargetHighlight* ended) {
        auto it = live_.find(zone);
        if (it == live_.end()) return;
        std::erase_if(it->second, [ended](const auto& h) { return h.Get() == ended || !h.Get(); });
      });
}

bool GlobalRaidTargetZones::IsZoneLive(RaidEnemyTargetPart zone) const {
  auto it = live_.find(zone);
  if (it == live_.end()) return false;
  // A stopped marker's object can live on in its pool, so a handle that resolves is not enough;
  // the marker must also be playing.
  return std::any_of(it->second.begin(), it->second.end(), [](const auto& h) {
    const GlobalRaidTargetHighlight* highlight = h.Get();
    return highlight && highlight->IsActive();
  });
}

double GlobalRaidTargetZones::HitMultiplier(RaidEnemyPart part) const {
  const RaidEnemyTargetPart zone = GetTargetPart(part);
  if (zone == RaidEnemyTargetPart::None || !IsZoneLive(zone)) return 1.0;
  const GlobalRaidModel* model = GlobalRaidModel::instance();
  const double bonus = model ? model->GetDamageMultiplier() : 1.0;
  if (!std::isfinite(bonus) || bonus <= 0) {
    platform::LogError(kLog, "The global raid's target bonus is not a positive number; 1 is used");
    return 1.0;
  }
  return bonus;
}

void GlobalRaidTargetZones::StopZone(RaidEnemyTargetPart zone) {
  auto it = live_.find(zone);
  if (it == live_.end()) return;
  // Taken out first: a stop raises no end event, but the list is not walked while it changes.
  const std::vector<platform::Handle<GlobalRaidTargetHighlight>> stopping = std::move(it->second);
  live_.erase(it);
  for (const auto& h : stopping) {
    if (GlobalRaidTargetHighlight* highlight = h.Get()) highlight->StopAndRecycle(false);
  }
}

void GlobalRaidTargetZones::StopAll() {
  while (!live_.empty()) StopZone(live_.begin()->first);
}

void GlobalRaidTargetZones::OnPartDestroyed(RaidEnemyPart part) {
  const RaidFight* fight = fight_.Get();
  const GorakLordInfo* lord = fight ? fight->GorakLord() : nullptr;
  const RaidEnemyPartInfo* info = lord ? lord->FindPart(part) : nullptr;
  // Other layers at the same position map to the zone too, but losing one of them leaves its
  // markers playing.
  if (!info || info->PartType != RaidEnemyPartType::Body) return;
  const RaidEnemyTargetPart zone = GetTargetPart(part);
  if (zone != RaidEnemyTargetPart::None) StopZone(zone);
}

void GlobalRaidTargetZones::OnDestroy() {
  // Cut before the markers stop, so no lord change can start a new plan during the teardown.
  connections_.clear();
  StopAll();
  // The callback holds a bare pointer to this component, so it must not outlive it.
  if (RaidFight* fight = fight_.Get()) fight->TargetHitMultiplier = nullptr;
}
